/*
 * Exercises ChatReader, which reads the newest line of a room's display window into a ChatLine of
 * speaker and text and returns whether a line came since the room's last read. Two ReadMethods are
 * covered: Line, which takes the display's last line, and WholeText, which takes the whole text
 * and uses what follows the last CR LF. The tests check splitting at the first '>' with one
 * character skipped, and "enters." lines that become welcome lines when join is set. They check
 * counting by characters rather than bytes, when the display is cleared, and which windows are
 * followed. Any failed read must leave the passed ChatLine as it was.
 */
#include <gtest/gtest.h>

#include "platform/sim/sim_world.h"
#include "zone/chat_reader.h"

namespace parlo {
namespace {

struct ReaderTest : ::testing::Test {
    sim::SimWorld world;
    WindowLocator locator{world.desktop};
    ChatReader reader{world.desktop, world.desktop, locator};
    // Seeded with kUnchanged's values, so a read that stores nothing shows up as equality with
    // kUnchanged.
    ChatLine current{"before", "unchanged"};

    WindowHandle Display(RoomKind kind) { return world.zone.FindRoom(kind)->display; }
    // Reads a display holding exactly `text` (lines separated by CR LF).
    ChatLine Read(std::string_view text, ReadMethod method, bool join = false,
                  RoomKind kind = RoomKind::CdRomLobby) {
        // Opens the room only on first use, so repeated Read calls in one test share the same
        // display and the reader's state for that room.
        if (!world.zone.FindRoom(kind)) world.zone.OpenRoom(kind);
        world.desktop.SetText(Display(kind), text);
        // Reset before each read so the result reflects this call alone.
        current = ChatLine{"before", "unchanged"};
        // The return value is dropped here; callers judge only by whether current changed.
        reader.ReadChatLine(kind, method, join, current);
        return current;
    }
};

// The value current holds before each read; a case expecting it means the read stored nothing.
const ChatLine kUnchanged{"before", "unchanged"};

// The reader tells a line that came since the room's last read, even one that reads as the line
// before it, by the display's size: its line count, or the length of its whole text. A display
// whose newest line is no spoken line, or one read for the first time, tells nothing.
TEST_F(ReaderTest, TellsALineThatCameSinceTheLastReadEvenOneThatReadsTheSame) {
    // Each method runs on its own room kind, so the two passes keep separate read state.
    for (const ReadMethod method : {ReadMethod::Line, ReadMethod::WholeText}) {
        SCOPED_TRACE(method == ReadMethod::Line ? "line" : "whole text");
        const RoomKind kind =
            method == ReadMethod::Line ? RoomKind::CdRomLobby : RoomKind::FreeLobby;
        world.zone.OpenRoom(kind);
        const auto read = [&] { return reader.ReadChatLine(kind, method, false, current); };
        world.zone.Say(kind, "Ann", "!fortune");
        // The first read of a display only learns its size, so it reports nothing even though a
        // spoken line is there.
        EXPECT_FALSE(read()) << "the first read of a display";
        EXPECT_FALSE(read()) << "nothing came";
        world.zone.Say(kind, "Ann", "!fortune");
        // Same speaker and text as before, but the display grew since the last read, so it counts
        // as new.
        EXPECT_TRUE(read());
        EXPECT_EQ(current, (ChatLine{"Ann", "!fortune"}));
        EXPECT_FALSE(read());
        world.zone.Enters(kind, "Bob");
        // An entry line grows the display but is no spoken line while join is false, so the read
        // reports false.
        EXPECT_FALSE(read()) << "no spoken line came";
        world.zone.Say(kind, "Ann", "!fortune");
        EXPECT_TRUE(read());
    }
    // The whole text is cleared once long, after its newest line was read: any line after that
    // came since.
    const RoomKind kind = RoomKind::FreeLobby;
    // Sixty lines of 100 characters push the text well past 5000 characters, the size at which
    // WholeText clears the display.
    for (int i = 0; i < 60; ++i) world.zone.Say(kind, "Bob", std::string(100, 'x'));
    world.zone.Say(kind, "Ann", "!fortune");
    EXPECT_TRUE(reader.ReadChatLine(kind, ReadMethod::WholeText, false, current));
    // The display is emptied only after the newest line was stored.
    EXPECT_EQ(world.desktop.TextLength(Display(kind)), 0);
    world.zone.Say(kind, "Ann", "!fortune");
    // With the display emptied, the next line grows it from zero, so it reads as new.
    EXPECT_TRUE(reader.ReadChatLine(kind, ReadMethod::WholeText, false, current));
}

// Join lines are "<name> enters." with a name of 2 to 14 characters, stored with the fixed text
// ">>>WELCOME<<<". A '?' in the name is dropped, as "B? ob" shows. An empty name or empty text
// stores nothing.
TEST_F(ReaderTest, LineMethod) {
    struct Case {
        std::string display;
        bool join;
        ChatLine expected;
    } cases[] = {
        {"Welcome\r\nBob> hello", false, {"Bob", "hello"}},
        {"Bob>hello", false, {"Bob", "ello"}},  // the character after '>' is always skipped
        {"a>b> c", false, {"a", "> c"}},        // the first '>' ends the name
        {"Bob> ", false, kUnchanged},
        {"> hi", false, kUnchanged},
        {"no marker here", false, kUnchanged},
        {">", false, kUnchanged},
        {"", false, kUnchanged},
        {"Bob enters.", true, {"Bob", ">>>WELCOME<<<"}},
        {"B? ob enters.", true, {"B ob", ">>>WELCOME<<<"}},
        {"Bo enters.", true, {"Bo", ">>>WELCOME<<<"}},
        {"B enters.", true, kUnchanged},                 // a one-character name
        {"Abcdefghijklmn enters.", true, {"Abcdefghijklmn", ">>>WELCOME<<<"}},  // 14
        {"Abcdefghijklmno enters.", true, kUnchanged},   // 15
        {"Bob enters.", false, kUnchanged},              // no other bot gets join lines
        {"Bob leaves.", true, kUnchanged},
    };
    // All cases share one CdRomLobby display, and each replaces its whole text before the read.
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.display, ReadMethod::Line, c.join), c.expected) << c.display;
    }
}

// "Bob> " plus 400 'x's gives 405 characters, and the result keeps 249 of the 'x's: the 255
// copied, less the 5 of "Bob> ", less 1.
TEST_F(ReaderTest, LineMethodCutsLongLinesTo255) {
    const std::string text(400, 'x');
    const ChatLine line = Read("Bob> " + text, ReadMethod::Line);
    EXPECT_EQ(line.speaker, "Bob");
    // 255 characters copied, of which the last is taken as the paragraph mark.
    EXPECT_EQ(line.text, std::string(255 - 5 - 1, 'x'));
}

// Lengths and the one character after ">" count characters as the user sees them, whatever
// their script and however many bytes they take.
TEST_F(ReaderTest, CountsAndSkipsCharactersNotBytes) {
    // One emoji is a single character of four UTF-8 bytes, used to build names of exactly 14 and
    // 15 characters.
    const std::string emoji = "\U0001F600";
    std::string fourteen, fifteen;
    for (int i = 0; i < 14; ++i) fourteen += emoji;
    fifteen = fourteen + emoji;
    struct Case {
        std::string display;
        ReadMethod method;
        ChatLine expected;
    } cases[] = {
        {"\u0418\u0432\u0430\u043D> \u041F\u0440\u0438\u0432\u0435\u0442", ReadMethod::Line, {"\u0418\u0432\u0430\u043D", "\u041F\u0440\u0438\u0432\u0435\u0442"}},
        {"\u0418\u0432\u0430\u043D>\u041F\u0440\u0438", ReadMethod::Line, {"\u0418\u0432\u0430\u043D", "\u0440\u0438"}},
        {"\u5C71\u7530>\u6771\u4EAC\u90FD", ReadMethod::WholeText, {"\u5C71\u7530", "\u4EAC\u90FD"}},
        {"Ana> \U0001F600", ReadMethod::WholeText, {"Ana", "\U0001F600"}},
        {"Ana>\U0001F600", ReadMethod::WholeText, kUnchanged},
        {"\u0418\u0432\u0430\u043D enters.", ReadMethod::Line, {"\u0418\u0432\u0430\u043D", ">>>WELCOME<<<"}},
        {"Jose\u0301 enters.", ReadMethod::Line, {"Jose\u0301", ">>>WELCOME<<<"}},
        {fourteen + " enters.", ReadMethod::Line, {fourteen, ">>>WELCOME<<<"}},
        {fifteen + " enters.", ReadMethod::Line, kUnchanged},
        {"\u5C71 enters.", ReadMethod::Line, kUnchanged},                  // one character
        {"e\u0301 enters.", ReadMethod::Line, kUnchanged},                 // one, in two code points
        {"\u5C71\u7530 enters.", ReadMethod::Line, {"\u5C71\u7530", ">>>WELCOME<<<"}},
    };
    // join is true in every case, so "enters." lines are parsed as welcome lines. "Ana>" followed
    // by an emoji stores nothing, because the skipped character is the whole emoji and no text is
    // left. An accented letter made of a base and a combining mark counts as one character, both
    // in a name and in its length limit.
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.display, c.method, true), c.expected) << c.display;
    }
    std::string long_line;
    for (int i = 0; i < 400; ++i) long_line += emoji;
    // 249 emoji characters are kept, 996 bytes, the same cut as the ASCII case but counted in
    // characters.
    EXPECT_EQ(Read("Bob> " + long_line, ReadMethod::Line).text,
              long_line.substr(0, (255 - 5 - 1) * emoji.size()));
}

// Under WholeText a text ending in CR LF has an empty newest line and stores nothing, and a text
// with no break is read whole. Parentheses and smileys in the spoken text come through unchanged.
TEST_F(ReaderTest, WholeTextMethod) {
    struct Case {
        std::string display;
        bool join;
        ChatLine expected;
    } cases[] = {
        {"Welcome\r\nAmy> hi\r\nBob> hello", false, {"Bob", "hello"}},
        {"Welcome\r\nBob> hello\r\n", false, kUnchanged},
        {"Bob> hi", false, {"Bob", "hi"}},  // no line break: the name is read whole
        {"x\r\nBob> hi :)", false, {"Bob", "hi :)"}},
        {"x\r\nBob> a) b c", false, {"Bob", "a) b c"}},
        {"x\r\nBob> see (1) and (2)", false, {"Bob", "see (1) and (2)"}},
        {"x\r\nBob> ", false, kUnchanged},
        {"x\r\n> hi", false, kUnchanged},
        {"x\r\nBob enters.", true, {"Bob", ">>>WELCOME<<<"}},
        {"Bob enters.", true, {"Bob", ">>>WELCOME<<<"}},
        {"x\r\nB? ob enters.", true, {"B ob", ">>>WELCOME<<<"}},
        {"x\r\nB enters.", true, kUnchanged},
        {"x\r\nBob enters.", false, kUnchanged},
        {"", false, kUnchanged},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.display, ReadMethod::WholeText, c.join), c.expected) << c.display;
    }
}

TEST_F(ReaderTest, WholeTextClearsALongDisplayOnlyAfterStoringALine) {
    // 4999 characters stay.
    Read(std::string(4993, 'x') + "\r\nB> h", ReadMethod::WholeText);
    // 4993 'x's, CR LF and "B> h" make 4999 characters; the line is stored, but the text is below
    // 5000 and is kept.
    EXPECT_EQ(world.desktop.TextLength(Display(RoomKind::CdRomLobby)), 4999);
    // 5000 characters stay while the newest line cannot be parsed.
    Read(std::string(4993, 'x') + "\r\nBob h", ReadMethod::WholeText);
    // 4993 + 2 + 5 = 5000 characters, but "Bob h" has no '>', so nothing is stored and so nothing
    // is cleared.
    EXPECT_EQ(world.desktop.TextLength(Display(RoomKind::CdRomLobby)), 5000);
    const ChatLine line = Read(std::string(4992, 'x') + "\r\nBo> hi", ReadMethod::WholeText);
    EXPECT_EQ(line, (ChatLine{"Bo", "hi"}));
    // 4992 + 2 + 6 = 5000 characters with a parsable newest line: the line is stored and the
    // display is then emptied.
    EXPECT_EQ(world.desktop.TextLength(Display(RoomKind::CdRomLobby)), 0);
}

// Every byte from 1 to 255 except '>' and CR follows a valid prefix, and none of them may stop the
// speaker from being read.
TEST_F(ReaderTest, OddBytesNeverBreakTheRead) {
    std::string bytes;
    for (int b = 1; b < 256; ++b) {
        if (b != '>' && b != '\r') bytes += static_cast<char>(b);
    }
    std::string with_nul = std::string("Bob> a") + '\0' + "b";
    for (ReadMethod method : {ReadMethod::Line, ReadMethod::WholeText}) {
        EXPECT_EQ(Read("Bob> " + bytes, method).speaker, "Bob");
        // The embedded NUL is kept: "a", NUL and "b" make three characters of text.
        EXPECT_EQ(Read(with_nul, method).text.size(), 3u);
        // With the first '>' at position 0 the speaker is empty, so nothing is stored and the
        // speaker is still "before".
        EXPECT_EQ(Read(">>>>", method).speaker, "before");
    }
}

TEST_F(ReaderTest, FollowsARoomWindowOnlyOnceItWasInFront) {
    const auto& first = world.zone.OpenRoom(RoomKind::FreeGameroom);
    world.desktop.SetText(first.display, "Amy> first");
    const WindowHandle other = world.desktop.CreateTopLevel("Notepad");
    world.desktop.Activate(other);
    reader.ReadChatLine(RoomKind::FreeGameroom, ReadMethod::Line, false, current);
    EXPECT_EQ(current, kUnchanged);  // never seen in front

    // Once the gameroom's window has been in front, the reader takes its line.
    world.desktop.Activate(first.top);
    reader.ReadChatLine(RoomKind::FreeGameroom, ReadMethod::Line, false, current);
    EXPECT_EQ(current.text, "first");

    // From then on it is read while Notepad holds the front, and under WholeText too.
    world.desktop.Activate(other);
    world.desktop.SetText(first.display, "Amy> second");
    reader.ReadChatLine(RoomKind::FreeGameroom, ReadMethod::WholeText, false, current);
    EXPECT_EQ(current.text, "second");  // followed in the background from then on
}

// For FreeLobby, WholeText ignores a window never seen in front, while Line reads the window it
// finds anyway.
TEST_F(ReaderTest, TheFreeLobbyLineMethodAlwaysFollowsTheWindowItFinds) {
    const auto& lobby = world.zone.OpenRoom(RoomKind::FreeLobby);
    world.desktop.SetText(lobby.display, "Amy> hi");
    world.desktop.Activate(world.desktop.CreateTopLevel("Notepad"));
    reader.ReadChatLine(RoomKind::FreeLobby, ReadMethod::WholeText, false, current);
    EXPECT_EQ(current, kUnchanged);
    reader.ReadChatLine(RoomKind::FreeLobby, ReadMethod::Line, false, current);
    EXPECT_EQ(current, (ChatLine{"Amy", "hi"}));
}

TEST_F(ReaderTest, AWindowThatVanishesLeavesTheLineAsItWas) {
    const auto& room = world.zone.OpenRoom(RoomKind::FreeLobby);
    world.desktop.SetText(room.display, "Amy> hi");
    reader.ReadChatLine(RoomKind::FreeLobby, ReadMethod::Line, false, current);
    // After CloseRoom neither method finds a window, and current keeps whatever it held.
    world.zone.CloseRoom(RoomKind::FreeLobby);
    current = kUnchanged;
    reader.ReadChatLine(RoomKind::FreeLobby, ReadMethod::Line, false, current);
    reader.ReadChatLine(RoomKind::FreeLobby, ReadMethod::WholeText, false, current);
    EXPECT_EQ(current, kUnchanged);
}

}  // namespace
}  // namespace parlo
