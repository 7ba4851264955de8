// The version records of a program that runs on a thread of zone-sim: the script's, from the
// `os` line played last, or the system's while the script names none. Wine's own version stays
// as it is, so zone-sim's windows are not changed with it.
#pragma once

#include <mutex>
#include <optional>

#include "platform/system_info.h"
#include "platform/win32/win32_system_info.h"

namespace parlo::zonesim {

class ScriptedSystemInfo final : public SystemInfo {
  public:
    void Set(const OsVersionRecord& record) {
        const std::lock_guard lock(mutex_);
        record_ = record;
        fail_ = false;
    }
    // Both queries fail, as `os fail` says.
    void Fail() {
        const std::lock_guard lock(mutex_);
        fail_ = true;
    }

    std::optional<OsVersionRecord> BasicVersion() override { return Version(false); }
    std::optional<OsVersionRecord> ExtendedVersion() override { return Version(true); }
    // The code page is the system's: a script names a version, not a language.
    std::string Utf8FromAnsi(std::string_view bytes) override {
        return system_.Utf8FromAnsi(bytes);
    }

  private:
    std::optional<OsVersionRecord> Version(bool extended) {
        {
            const std::lock_guard lock(mutex_);
            if (fail_) return std::nullopt;
            if (record_) return record_;
        }
        return extended ? system_.ExtendedVersion() : system_.BasicVersion();
    }

    std::mutex mutex_;
    std::optional<OsVersionRecord> record_;
    bool fail_ = false;
    win32::Win32SystemInfo system_;
};

}  // namespace parlo::zonesim
