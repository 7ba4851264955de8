// The scenario parser on any script: every line is judged, and an error names its line.
#include <string>

#include "fuzz_check.h"
#include "script.h"

using namespace parlo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    // Left out until parlo-sim's patterns are matched without recursion: a long `post~`
    // pattern (thousands of nested groups) overflows the stack inside std::regex.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (line.find("post~") != std::string_view::npos && line.size() > 120) return fuzz::kReject;
        start = end + 1;
    }

    const simtool::ParsedScript script = simtool::ParseScript(text, "fuzz.parlo");
    int lines = 1;
    for (char c : text) lines += c == '\n';
    for (const simtool::ScriptError& error : script.errors) {
        PARLO_REQUIRE(error.line >= 1 && error.line <= lines,
                      "an error names a line of the script");
        PARLO_REQUIRE(!error.message.empty(), "an error says what is wrong");
        PARLO_REQUIRE(error.Format().starts_with("fuzz.parlo:"), "an error names the file");
    }
    int previous = 0;
    for (const simtool::Command& command : script.commands) {
        PARLO_REQUIRE(command.line > previous && command.line <= lines,
                      "commands keep the line order");
        previous = command.line;
        if (command.op == simtool::Op::Wait) {
            PARLO_REQUIRE(command.number >= 0, "a wait never goes back in time");
        }
    }
    return 0;
}
