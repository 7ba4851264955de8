// Parlo.ini: every window's settings written at a START that goes through and at Exit, and
// taken back when the windows of the next run are made, through the rules of the user's own
// clicks and typing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_harness.h"
#include "ui/settings_file.h"

namespace parlo {
namespace {

using testing::ProgramHarness;

struct NoteRecorder final : ProgramObserver {
    std::vector<std::string> notes;
    void OnFileNote(std::string_view file, int line, std::string_view note) override {
        notes.push_back(FormatFileNote(file, line, note));
    }
};

// What a settings window shows the user, the lists aside.
struct Shown {
    int option;
    std::vector<bool> ticks;
    std::string text1, text2;
    bool text1_enabled;
    bool operator==(const Shown&) const = default;
};

Shown ShownBy(const SettingsWindow& w) {
    Shown s{w.selected_option, {}, w.text1 ? w.text1->text : "", w.text2 ? w.text2->text : "",
            w.text1 && w.text1->enabled};
    for (const CheckBox& box : w.checks) s.ticks.push_back(box.ticked);
    return s;
}

std::string Settings(ProgramHarness& h) {
    const auto it = h.world.files.files.find(std::string(kSettingsFileName));
    return it == h.world.files.files.end() ? "" : it->second;
}

TEST(RememberedSettings, EveryWindowComesBackAsTheLastRunLeftIt) {
    ProgramHarness first;
    first.Start();
    first.Open(BotId::Greeting);
    std::vector<Shown> left;
    for (const auto& bot : first.P().Bots()) {
        const BotId id = bot->Id();
        SettingsWindow& w = bot->Window();
        if (w.has_room_options) first.P().SelectOption(id, 3);
        if (!w.checks.empty()) first.P().ClickCheck(id, w.HasCheckPair() ? 1 : 0);
        if (w.text1) first.P().TypeText(id, 0, w.text1->digits_only ? "42" : "Abc de ");
        if (w.text2) first.P().TypeText(id, 1, "a reply, with a comma ");
        left.push_back(ShownBy(w));
    }
    first.P().Exit();
    ASSERT_FALSE(Settings(first).empty());

    ProgramHarness second;
    second.world.files.files = first.world.files.files;
    NoteRecorder notes;
    second.P().SetObserver(&notes);
    second.Start();
    second.Open(BotId::Greeting);
    std::size_t i = 0;
    for (const auto& bot : second.P().Bots()) {
        EXPECT_EQ(ShownBy(bot->Window()), left[i++]) << bot->MenuCaption();
    }
    EXPECT_EQ(notes.notes, std::vector<std::string>{});
    second.P().SetObserver(nullptr);
}

// A Parlo.ini saved in the ANSI code page: the notes quote its names with their letters, never
// as the file's raw bytes, so the log stays UTF-8.
TEST(RememberedSettings, NotesOnAFileInTheCodePageQuoteItsLetters) {
    ProgramHarness h;
    h.world.files.files[std::string(kSettingsFileName)] =
        "[Caf\xE9]\r\nText1=x\r\n[JokeBOT]\r\nR\xF4le=1\r\n";
    NoteRecorder notes;
    h.P().SetObserver(&notes);
    h.Start();
    h.Open(BotId::Joke);
    EXPECT_EQ(notes.notes,
              (std::vector<std::string>{
                  "Parlo.ini line 1: no window is called [Caf\u00E9]: its settings are skipped",
                  "Parlo.ini line 4: [JokeBOT] R\u00F4le: the window has no such setting, line "
                  "skipped"}));
    h.P().SetObserver(nullptr);
}

// "12.5" pasted into JokeBOT's seconds (typed, it would be "125") starts the bot, and the next
// run's window shows it as START took it.
TEST(RememberedSettings, WhatStartTookComesBackAsItWas) {
    ProgramHarness first;
    first.OpenRoom(RoomKind::CdRomLobby);
    first.Start();
    first.Open(BotId::Joke);
    first.P().ClickCheck(BotId::Joke, 1);
    first.P().PasteText(BotId::Joke, 0, "12.5");
    first.Press(BotId::Joke);
    ASSERT_TRUE(first.Window(BotId::Joke).ShowsStop());
    EXPECT_NE(Settings(first).find("\r\nText1=12.5\r\n"), std::string::npos) << Settings(first);

    ProgramHarness second;
    second.world.files.files = first.world.files.files;
    NoteRecorder notes;
    second.P().SetObserver(&notes);
    second.Start();
    second.Open(BotId::Joke);
    EXPECT_EQ(second.Window(BotId::Joke).text1->text, "12.5");
    EXPECT_EQ(notes.notes, std::vector<std::string>{});
    second.P().SetObserver(nullptr);
}

TEST(RememberedSettings, WrittenAtAStartThatGoesThroughAndAtExitOnly) {
    ProgramHarness h;
    h.OpenRoom(RoomKind::CdRomLobby);
    h.Start();
    h.P().Exit();
    EXPECT_EQ(h.world.files.files.count(std::string(kSettingsFileName)), 0u)
        << "no window was made, so nothing is known to remember";

    ProgramHarness run;
    run.OpenRoom(RoomKind::CdRomLobby);
    run.Start();
    run.Open(BotId::Echo);
    run.P().ClickCheck(BotId::Echo, 1);
    run.P().TypeText(BotId::Echo, 0, "Al");
    run.Press(BotId::Echo);  // refused: the name is too short
    EXPECT_EQ(Settings(run), "");

    run.P().TypeText(BotId::Echo, 0, "Alf");
    run.Press(BotId::Echo);
    EXPECT_NE(Settings(run).find("[EchoBOT]\r\nRoom=CD-Rom Lobby\r\n; Echo EVERYONE\r\nCheck1=0\r\n"
                                 "; Echo SINGLE PERSON\r\nCheck2=1\r\nText1=Alf\r\n"),
              std::string::npos)
        << Settings(run);

    run.Open(BotId::Echo);
    run.Press(BotId::Echo);  // STOP writes nothing
    run.P().TypeText(BotId::Echo, 0, "Bert");
    EXPECT_NE(Settings(run).find("Text1=Alf\r\n"), std::string::npos);
    run.P().Exit();
    EXPECT_NE(Settings(run).find("Text1=Bert\r\n"), std::string::npos);
}

TEST(RememberedSettings, AFolderThatCannotBeWrittenLeavesTheRunAsItIs) {
    ProgramHarness h;
    NoteRecorder notes;
    h.P().SetObserver(&notes);
    h.world.files.fail_writes = true;
    h.OpenRoom(RoomKind::CdRomLobby);
    h.Start();
    h.TakePosts();
    EXPECT_EQ(h.PressFromMenu(BotId::Fortune),
              std::vector<std::string>{Banner("Parlo v1.0 -- FortuneBOT: On -- Command: !fortune")});
    EXPECT_TRUE(h.Window(BotId::Fortune).ShowsStop());
    EXPECT_EQ(notes.notes, std::vector<std::string>{
                               "Parlo.ini: cannot be written: the settings of this run are not "
                               "remembered"});
    h.P().SetObserver(nullptr);
}

// One window, one damaged line at a time: the control the line is about keeps its default,
// the good line beside it is taken, and the note says why.
TEST(SettingsFile, ADamagedValueCostsOnlyItsOwnControl) {
    struct Case {
        std::string line;
        Shown want;  // JokeBOT after the line and "Room=Free Lobby"
        std::string note;
    };
    const Shown defaults{2, {true, false}, "60", "", false};
    const std::vector<Case> cases = {
        {"Text1=45", {2, {true, false}, "45", "", false}, ""},
        // As pasted: the box's keys do not judge it, START does.
        {"Text1=045 ", {2, {true, false}, "045 ", "", false}, ""},
        {"Text1=4a", {2, {true, false}, "4a", "", false}, ""},
        {"Text1=12345", defaults, "does not fit its box (one line of at most 4 characters)"},
        {"Text1=1\r2", defaults, "does not fit its box"},
        {"Text1=", {2, {true, false}, "", "", false}, ""},
        {"Check2 = 1 ", {2, {false, true}, "60", "", true}, ""},
        {"check1=0", {2, {false, true}, "60", "", true}, ""},
        {"Check2=2", defaults, "must be 1 (ticked) or 0"},
        {"Check2=yes", defaults, "must be 1 (ticked) or 0"},
        {"Check3=1", defaults, "no such setting"},
        {"Text2=hello", defaults, "no such setting"},
        {"Text1" + std::string(10'000, '9'), defaults, "no \"=\""},
        {"Text1=" + std::string(10'000, '9'), defaults, "at most 4 characters"},
    };
    for (const Case& c : cases) {
        ProgramHarness h;
        h.world.files.files[std::string(kSettingsFileName)] =
            "\xEF\xBB\xBF[JokeBOT]\r\n" + c.line + "\r\nRoom=Free Lobby\r\n";
        NoteRecorder notes;
        h.P().SetObserver(&notes);
        h.Start();
        h.Open(BotId::Joke);
        EXPECT_EQ(ShownBy(h.Window(BotId::Joke)), c.want) << c.line.substr(0, 20);
        if (c.note.empty()) {
            EXPECT_EQ(notes.notes, std::vector<std::string>{}) << c.line.substr(0, 20);
        } else {
            ASSERT_EQ(notes.notes.size(), 1u) << c.line.substr(0, 20);
            EXPECT_NE(notes.notes[0].find(c.note), std::string::npos) << notes.notes[0];
            EXPECT_TRUE(notes.notes[0].starts_with("Parlo.ini line 2: ")) << notes.notes[0];
        }
        h.P().SetObserver(nullptr);
    }
}

// Text a user typed keeps every character through the file: blanks at either end, "=", ";".
TEST(SettingsFile, TextsKeepEveryCharacter) {
    SettingsWindow w;
    w.text1 = TextBox{"", "", 235};
    w.text2 = TextBox{"", ""};
    const std::vector<std::string> texts = {" a = b ; c ", "[not a section]", "#1", "\u00E9t\u00E9 \u0418\u0432\u0430\u043D \u6771\u4EAC \U0001F600 e\u0301"};
    for (const std::string& text : texts) {
        w.text1->text = text;
        w.text2->text = text + text;
        const std::vector<WindowSection> windows = {{"Bot", &w}};
        const std::string file = FormatSettings(windows);
        w.text1->text.clear();
        w.text2->text.clear();
        sim::SimSystemInfo system;
        EXPECT_TRUE(ApplySettings(FileText(file, system), windows).empty()) << file;
        EXPECT_EQ(w.text1->text, text);
        EXPECT_EQ(w.text2->text, text + text);
    }
}

}  // namespace
}  // namespace parlo
