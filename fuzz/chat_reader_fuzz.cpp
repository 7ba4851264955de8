// The chat reader on any text a room's chat display may hold, in all four room kinds, with
// both reading methods, with and without join lines.
#include <string>

#include "fuzz_check.h"
#include "platform/sim/sim_world.h"
#include "text/characters.h"
#include "zone/chat_reader.h"

using namespace parlo;

namespace {

const ChatLine kUntouched{"\x01untouched", "\x01untouched"};

// What a read may produce: nothing, a join line, or a spoken line.
void RequireSound(const ChatLine& line, ReadMethod method, bool join) {
    if (line == kUntouched) return;
    // A join line: the entry notice's name of 2 to 14 characters without its '?'.
    if (join && line.text == kJoinMarker && line.speaker.size() <= 14 &&
        line.speaker.find_first_of("?>") == std::string::npos) {
        return;
    }
    PARLO_REQUIRE(!line.speaker.empty() && !line.text.empty(),
                  "a spoken line has a speaker and text");
    PARLO_REQUIRE(line.speaker.find('>') == std::string::npos, "the first '>' ends the speaker");
    if (method == ReadMethod::WholeText) {
        PARLO_REQUIRE(line.speaker.find('\r') == std::string::npos &&
                          line.text.find('\r') == std::string::npos,
                      "the whole-text method reads one line");
    } else {
        // The line is cut to one buffer of characters, and the speaker and the text are two
        // pieces of it. (A piece may begin with a combining mark, which counts as a character
        // of its own there, so the '>' and the character after it are not counted.)
        PARLO_REQUIRE(CharacterCount(line.speaker) + CharacterCount(line.text) <=
                          ChatReader::kLineBufferChars,
                      "the line method reads at most one buffer");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte sets the scene: the room kind, and whether the room is in front.
    const std::uint8_t scene = data[0];
    const auto kind = static_cast<RoomKind>(scene & 3);
    const bool in_front = (scene & 4) == 0;
    const std::string text(fuzz::AsText(data + 1, size - 1));

    sim::SimWorld world;
    WindowLocator locator{world.desktop};
    ChatReader reader{world.desktop, world.desktop, locator};
    const WindowHandle display = world.zone.OpenRoom(kind).display;
    if (!in_front) world.desktop.Activate(world.desktop.CreateTopLevel("Notepad", "Untitled"));

    ChatLine by_method[2];
    for (const ReadMethod method : {ReadMethod::Line, ReadMethod::WholeText}) {
        for (const bool join : {false, true}) {
            world.desktop.SetText(display, text);  // the whole-text method may clear it
            ChatLine line = kUntouched;
            reader.ReadChatLine(kind, method, join, line);
            RequireSound(line, method, join);
            // Only the line method of the Free Lobby follows a window that was never in front.
            if (!in_front && kind != RoomKind::FreeLobby) {
                PARLO_REQUIRE(line == kUntouched, "a room never in front is not read");
            }
            if (join) by_method[method == ReadMethod::Line ? 0 : 1] = line;
        }
    }

    // Both methods read the same newest line when it is short and holds no lone CR or LF (the
    // simulated control breaks lines at CR LF only; the whole text treats any CR as a break).
    const std::size_t last_break = text.rfind("\r\n");
    const std::string_view newest = last_break == std::string::npos
                                        ? std::string_view(text)
                                        : std::string_view(text).substr(last_break + 2);
    if (newest.find_first_of("\r\n") == std::string_view::npos &&
        newest.size() < static_cast<std::size_t>(ChatReader::kLineBufferChars)) {
        PARLO_REQUIRE(by_method[0] == by_method[1], "the line and whole-text methods agree");
    }
    return 0;
}
