// parlo-sim running short scripts against the whole program: nothing a script does may crash
// the program or let an error escape it. Scripts are kept short in commands and in virtual time,
// so that one input never runs for long.
#include <ostream>
#include <streambuf>
#include <string>

#include "fuzz_check.h"
#include "runner.h"
#include "script.h"

using namespace parlo;

namespace {

constexpr std::size_t kMaxCommands = 80;
constexpr std::int64_t kMaxVirtualMs = 3 * 60 * 1000;

struct NullBuffer final : std::streambuf {
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const simtool::ParsedScript script = simtool::ParseScript(text, "fuzz.parlo");
    if (!script.errors.empty() || script.commands.size() > kMaxCommands) return fuzz::kReject;
    std::int64_t virtual_ms = 0;
    for (const simtool::Command& c : script.commands) {
        if (c.op == simtool::Op::Wait) virtual_ms += c.number;
    }
    if (virtual_ms > kMaxVirtualMs) return fuzz::kReject;

    NullBuffer buffer;
    std::ostream out(&buffer);
    simtool::Runner runner(out);
    for (const simtool::Command& c : script.commands) runner.Execute(c);
    for (const simtool::Failure& failure : runner.Failures()) {
        PARLO_REQUIRE(failure.kind != simtool::Failure::Kind::Error, "no error escapes the program");
    }
    return 0;
}
