// The scenario parser on any script: every line is judged, and an error names its line.
#include <string>

#include "fuzz_check.h"
#include "script.h"

using namespace parlo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const simtool::ParsedScript script = simtool::ParseScript(text, "fuzz.parlo");
    int lines = 1;
    for (char c : text) lines += c == '\n';
    for (const simtool::ScriptError& error : script.errors) {
        PARLO_REQUIRE(error.line >= 1 && error.line <= lines,
                      "an error names a line of the script");
        PARLO_REQUIRE(!error.message.empty(), "an error says what is wrong");
        // A huge or binary word must not flood or drive the terminal.
        PARLO_REQUIRE(error.message.size() <= 1024, "an error message stays short");
        for (char c : error.message) {
            const auto b = static_cast<unsigned char>(c);
            PARLO_REQUIRE(b >= 0x20 && b != 0x7F, "an error message shows no control byte");
        }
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
