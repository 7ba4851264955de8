// Faults on demand in the simulated world: at a set rate, a platform call the program makes
// fails the way the real one can. Its own generator decides, so switching faults on or off
// never changes the program's random draws.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/file_store.h"

namespace parlo::sim {

enum class FaultKind {
    WindowGone,    // a call on a window finds it gone: no class, title, text, child or owner
    NoTopLevel,    // a lookup of a top-level window by class finds none
    Refused,       // the foreground or the focus is refused
    KeysRejected,  // a key sequence is rejected and nothing is typed
    WriteFailed,   // a file write stops part-way; the file keeps what it held
};
inline constexpr std::size_t kFaultKindCount = 5;

class SimFaults {
  public:
    static constexpr std::uint64_t kDefaultSeed = 11;

    // 0 switches faults off; 1 makes every call fail.
    void SetRate(double rate) { rate_ = rate; }
    double Rate() const { return rate_; }
    void Seed(std::uint64_t seed) { state_ = seed; }

    // Whether this call fails.
    bool Strike(FaultKind kind) {
        if (rate_ <= 0) return false;
        const double draw = static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
        if (draw >= rate_) return false;
        ++struck_[static_cast<std::size_t>(kind)];
        return true;
    }

    std::uint64_t Struck(FaultKind kind) const { return struck_[static_cast<std::size_t>(kind)]; }
    std::uint64_t StruckTotal() const {
        std::uint64_t total = 0;
        for (std::uint64_t n : struck_) total += n;
        return total;
    }
    // "12 windows gone, 3 lookups empty, ..." for a transcript.
    std::string Summary() const {
        static constexpr std::array<const char*, kFaultKindCount> kWhat = {
            "windows gone", "class lookups empty", "focus refused", "keys rejected",
            "writes failed"};
        std::string out;
        for (std::size_t i = 0; i < kFaultKindCount; ++i) {
            if (!out.empty()) out += ", ";
            out += std::to_string(struck_[i]) + " " + kWhat[i];
        }
        return out;
    }

  private:
    // SplitMix64: quick enough to ask at every platform call while faults are on.
    std::uint64_t NextBits() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    double rate_ = 0;
    std::uint64_t state_ = kDefaultSeed;
    std::array<std::uint64_t, kFaultKindCount> struck_{};
};

// A file store whose writes fail at the fault rate. A failed write reports failure and leaves
// the file as it was, as a write that stops part-way (a full disk) does.
class FaultyFileStore final : public FileStore {
  public:
    FaultyFileStore(FileStore& inner, SimFaults& faults) : inner_(inner), faults_(faults) {}

    std::optional<std::string> ReadAtMost(std::string_view name, std::size_t limit) override {
        return inner_.ReadAtMost(name, limit);
    }
    bool Replace(std::string_view name, std::string_view content) override {
        if (faults_.Strike(FaultKind::WriteFailed)) return false;
        return inner_.Replace(name, content);
    }
    bool Exists(std::string_view name) override { return inner_.Exists(name); }

  private:
    FileStore& inner_;
    SimFaults& faults_;
};

}  // namespace parlo::sim
