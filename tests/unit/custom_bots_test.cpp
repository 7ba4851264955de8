// CustomBOT A and B end to end: list files read when the windows load, the editing buttons,
// START with its checks and the saving of the lists, and the answers in a simulated room.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bots/all_bots.h"
#include "bots/list_file.h"
#include "program_harness.h"
#include "scripts.h"

namespace parlo {
namespace {

using testing::ProgramHarness;
using Posts = std::vector<std::string>;
using Rows = std::vector<std::string>;
using Disk = std::map<std::string, std::string>;

constexpr RoomKind kRoom = RoomKind::CdRomLobby;  // the default option
constexpr BotId kA = BotId::CustomA;
constexpr BotId kB = BotId::CustomB;
constexpr int kAdd = 0, kRemove = 1, kClear = 2;
// Every list file Parlo writes starts with the UTF-8 byte-order mark.
const std::string kMark = "\xEF\xBB\xBF";
// Texts in several scripts: Latin with accents, Greek, Cyrillic, CJK, an emoji, a letter with
// a combining accent, right-to-left.
const std::string kScripts[] = {"Caf\u00E9 \u2022 \u0141\u00F3d\u017A", "\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1",
                                "\u0418\u0432\u0430\u043D", "\u6771\u4EAC\u3067\u3059", "\U0001F600 ok",
                                "Jose\u0301", "\u05E9\u05DC\u05D5\u05DD"};

// A list file's entries as the simulated desktop reads them (code page 1252 where the file is
// not Unicode).
Rows Parse(std::string_view file) {
    sim::SimSystemInfo system;
    return ParseListFile(file, system);
}

std::string B(const std::string& words) {
    return "\u2022\u2022\u2022 " + words + " \u2022\u2022\u2022";
}

BotList CustomAndRelayBots(Program& p) {
    BotList bots;
    bots.push_back(MakeCustomBotA(p));
    bots.push_back(MakeCustomBotB(p));
    bots.push_back(MakeZmEchoBot(p));
    bots.push_back(MakeZmRedirectBot(p));
    return bots;
}

// A FileStore whose writes to chosen names, or chosen list-file writes (counted from 1), fail,
// over memory files. The remembered settings pass untouched and uncounted.
struct FlakyFiles final : FileStore {
    sim::MemoryFileStore memory;
    std::set<std::string> failing;
    std::set<int> failing_writes;
    int writes = 0;
    std::optional<std::string> ReadAtMost(std::string_view name, std::size_t limit) override {
        return memory.ReadAtMost(name, limit);
    }
    bool Exists(std::string_view name) override { return memory.Exists(name); }
    bool Replace(std::string_view name, std::string_view content) override {
        if (name == kSettingsFileName) return memory.Replace(name, content);
        ++writes;
        if (failing.count(std::string(name)) || failing_writes.count(writes)) return false;
        return memory.Replace(name, content);
    }
};

// What START says when a list file could not be written.
std::string Unsaved(std::string_view file) {
    return "The list could not be saved to " + std::string(file) +
           ".\r\nIt stays in the window for this run.";
}

struct CustomRoom {
    ProgramHarness h{CustomAndRelayBots};

    // `files` are on disk before the program starts; the first bot command loads the windows.
    // `unreadable` are there but cannot be read (another program holds them open).
    explicit CustomRoom(Disk files = {}, std::set<std::string> unreadable = {}) {
        h.world.files.files = std::move(files);
        h.world.files.unreadable = std::move(unreadable);
        Boot();
    }
    // The same world with another file store.
    explicit CustomRoom(FileStore& store) {
        Platform p = h.world.platform();
        h.program = std::make_unique<Program>(
            Platform{p.windows, p.input, p.timers, p.random, p.shell, store, p.system},
            CustomAndRelayBots);
        Boot();
    }
    void Boot() {
        h.Start();
        h.OpenRoom(kRoom);
        h.RunFor(1000);
        h.Open(kA);
        h.TakePosts();
    }

    Program& P() { return h.P(); }
    SettingsWindow& W(BotId bot) { return h.Window(bot); }
    Rows& Rows1(BotId bot) { return W(bot).list1->rows; }
    const std::vector<sim::SimShell::Message>& Messages() { return h.world.shell.messages; }
    Disk& Files() { return h.world.files.files; }

    void Type(BotId bot, std::string_view trigger, std::string_view answer) {
        P().TypeText(bot, 0, trigger);
        P().TypeText(bot, 1, answer);
    }
    void Add(BotId bot, std::string_view trigger, std::string_view answer) {
        Type(bot, trigger, answer);
        P().PressButton(bot, kAdd);
    }
    Posts Press(BotId bot) { return h.PressFromMenu(bot); }
    Posts Say(std::string_view name, std::string_view text) {
        return h.SayAndCollect(kRoom, name, text);
    }
    bool Timer4On() const { return h.world.timers.IsEnabled(TimerId::Timer4); }
};

// --- List files -------------------------------------------------------------------------

TEST(ListFile, EveryLineIsOneEntryTakenWhole) {
    const std::string long_line(100'000, 'x');
    struct Case {
        std::string content;
        Rows entries;
    } cases[] = {
        {"", {}},
        {"one\r\n", {"one"}},
        {"one\r\ntwo", {"one", "two"}},  // a last line without CR LF is an entry too
        {"one\ntwo\n", {"one", "two"}},  // bare LF line ends, as other editors write
        {"one\rtwo\r", {"one", "two"}},
        {"\r\n", {""}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"Yes, \"quoted\" ,  blanks  \r\n", {"Yes, \"quoted\" ,  blanks  "}},
        {"caf\xE9 \x01\x7F\x95\xFF\t!\r\n", {"caf\u00E9 \x01\x7F\u2022\u00FF\t!"}},
        {std::string("nul\0inside\r\n", 12), {std::string("nul\0inside", 10)}},
        {long_line + "\r\nshort", {long_line, "short"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parse(c.content), c.entries) << c.content.substr(0, 40);
    }
    EXPECT_EQ(FormatListFile({"a, b", "", "caf\u00E9"}), kMark + "a, b\r\n\r\ncaf\u00E9\r\n");
    EXPECT_EQ(FormatListFile({}), kMark);
}

// Files of earlier versions and of text editors are code-page text; Parlo's own are UTF-8
// with the mark. A list comes back from its file with every character.
TEST(ListFile, ReadsTheEncodingItWasWrittenIn) {
    struct Case {
        std::string content;
        Rows entries;
    } cases[] = {
        {kMark + "\u0418\u0432\u0430\u043D\r\n\u6771\u4EAC\r\n\U0001F600\r\n", {"\u0418\u0432\u0430\u043D", "\u6771\u4EAC", "\U0001F600"}},
        {"caf\u00E9\r\n", {"caf\u00E9"}},                      // UTF-8 without the mark
        {"caf\xE9\r\n\x80 \x95 \x9F\r\n", {"caf\u00E9", "\u20AC \u2022 \u0178"}},  // code page 1252
        {"ok\r\ncaf\xC3", {"ok", "caf\u00C3"}},                 // cut short: not UTF-8 after all
        {kMark + "\u0418 caf\xE9\r\n", {"\u0418 caf\u00E9"}},  // marked, then edited in the code page
        {kMark, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.content), c.entries) << c.content;
    const Rows scripts(std::begin(kScripts), std::end(kScripts));
    EXPECT_EQ(Parse(FormatListFile(scripts)), scripts);
}

TEST(ListFile, TheExactSearchIgnoresLetterCaseButNotTheRestOfTheText) {
    const Rows rows = {"hello", "caf\u00E9", "!list", "hello", "\u0438\u0432\u0430\u043D", "\u03C3\u03BF\u03C6\u03AF\u03B1"};
    struct Case {
        std::string candidate;
        int index;
    } cases[] = {
        {"hello", 0}, {"HeLLo", 0},   {"CAF\u00C9", 1}, {"!LIST", 2},
        {"\u0418\u0412\u0410\u041D", 4}, {"\u03A3\u039F\u03A6\u038A\u0391", 5},
        {"hell", -1}, {"hello ", -1}, {"", -1},       {"cafe", -1}, {"\u0418\u0412\u0410", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindStringExact(rows, c.candidate), c.index) << c.candidate;
    EXPECT_EQ(FindStringExact({""}, ""), 0);
}

// --- CustomBOT A ------------------------------------------------------------------------

TEST(CustomBotA, WindowLoadsWithItsDefaultsAndTheSavedAnswers) {
    CustomRoom r(Disk{{"LIST.log", "Hi, you!\r\ncaf\xE9\nlast"}});
    SettingsWindow& w = r.W(kA);
    EXPECT_EQ(w.caption, "CustomBOT A");
    EXPECT_EQ(w.text1->text, "!trigger");
    EXPECT_EQ(w.text1->max_length, 50);
    EXPECT_EQ(w.text2->text, "response");
    ASSERT_EQ(w.checks.size(), 1u);
    EXPECT_EQ(w.checks[0].caption, "  Include Responders Name");
    EXPECT_TRUE(w.checks[0].ticked);
    EXPECT_EQ(w.buttons[0].caption, "Add Response");
    EXPECT_EQ(w.buttons[1].caption, "Remove Selected Response");
    EXPECT_EQ(w.buttons[2].caption, "Clear Response List");
    EXPECT_EQ(w.list1->heading, "Random Responses");
    EXPECT_EQ(w.list1->rows, (Rows{"Hi, you!", "caf\u00E9", "last"}));
    EXPECT_EQ(w.selected_option, 0);
    EXPECT_TRUE(r.Messages().empty());
}

TEST(CustomBotA, AnswersOnlyALineThatIsTheTriggerInAnyLetterCase) {
    CustomRoom r(Disk{{"LIST.log", "the answer\r\n"}});
    ASSERT_EQ(r.Press(kA), (Posts{B("Parlo v1.0 - CustomBOT: On - Command: !trigger")}));
    struct Case {
        std::string text;
        bool answered;
    } cases[] = {
        {"!trigger", true}, {"!TRIGGER", true}, {"!trigger now", false},
        {"!trigge", false}, {"trigger", false}, {"!TriGGer", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.Say("Bob", c.text), c.answered ? Posts{"*** Bob: the answer ***"} : Posts{})
            << c.text;
    }
}

TEST(CustomBotA, DrawsEveryAnswerTheLastOneIncluded) {
    CustomRoom r(Disk{{"LIST.log", "first\r\nsecond\r\nthird\r\n"}});
    r.P().ClickCheck(kA, 0);  // without the speaker's name
    r.Press(kA);
    struct Case {
        double r;
        std::string answer;
    } cases[] = {{0.0, "first"}, {0.34, "second"}, {0.67, "third"}, {0.9999999999999999, "third"}};
    int n = 0;
    for (const auto& c : cases) {
        r.h.world.random.Queue(c.r);
        // A different line each time, so each is dispatched.
        const std::string text = (n++ % 2) ? "!TRIGGER" : "!trigger";
        EXPECT_EQ(r.Say("Bob", text), (Posts{"*** " + c.answer + " ***"})) << c.r;
    }
}

TEST(CustomBotA, StartRefusesAnEmptyTriggerOrAnEmptyListAndChangesNothing) {
    struct Case {
        std::string trigger;
        Rows answers;
        std::string message;
        std::string trigger_after;
    } cases[] = {
        {"", {"a"}, "Trigger Text is too short.", ""},
        {"!hi", {}, "Response List is empty.", "!hi"},
        {"", {}, "Trigger Text is too short.", ""},
        // The "~" is already a blank when the list is found empty.
        {"~", {}, "Response List is empty.", " "},
    };
    for (const auto& c : cases) {
        CustomRoom r;
        r.Rows1(kA) = c.answers;
        r.P().TypeText(kA, 0, c.trigger);
        EXPECT_EQ(r.Press(kA), Posts{}) << c.trigger;
        ASSERT_EQ(r.Messages().size(), 1u);
        EXPECT_EQ(r.Messages()[0].title, "Error:");
        EXPECT_EQ(r.Messages()[0].text, c.message);
        EXPECT_EQ(r.W(kA).text1->text, c.trigger_after);
        EXPECT_FALSE(r.W(kA).ShowsStop());
        EXPECT_TRUE(r.W(kA).visible);
        EXPECT_EQ(r.h.RunningBot(), BotId::None);
        EXPECT_FALSE(r.Timer4On());
        EXPECT_FALSE(r.Files().count("LIST.log"));  // nothing saved
    }
}

TEST(CustomBotA, StartSavesTheListAndLocksTheWindowUntilStop) {
    CustomRoom r;
    r.h.OpenRoom(RoomKind::FreeLobby);
    r.h.RunFor(1000);
    r.h.TakePosts();
    r.Add(kA, "!trigger", "Hello, world");
    r.Add(kA, "!trigger", "b~c");
    r.P().TypeText(kA, 0, "!Hi~there");
    r.P().SelectOption(kA, 2);  // Free Lobby
    r.h.Press(kA);
    r.h.RunFor(1000);
    EXPECT_EQ(r.h.TakePostsWithRooms(),
              (std::vector<sim::SimZoneClient::Post>{
                  {RoomKind::FreeLobby, B("Parlo v1.0 - CustomBOT: On - Command: !Hi there")}}));
    EXPECT_EQ(r.Files()["LIST.log"], kMark + "Hello, world\r\nb c\r\n");
    SettingsWindow& w = r.W(kA);
    EXPECT_EQ(w.text1->text, "!Hi there");
    EXPECT_TRUE(w.ShowsStop());
    EXPECT_FALSE(w.visible);
    EXPECT_EQ(r.h.RunningBot(), kA);
    EXPECT_TRUE(r.Timer4On());
    for (const auto& b : w.buttons) EXPECT_FALSE(b.enabled);
    EXPECT_FALSE(w.checks[0].enabled);
    EXPECT_FALSE(w.text1->enabled || w.text2->enabled || w.list1->enabled);
    EXPECT_FALSE(w.option_enabled[0]);

    // Locked controls ignore the user.
    r.P().PressButton(kA, kClear);
    r.P().TypeText(kA, 1, "changed");
    EXPECT_EQ(w.list1->rows.size(), 2u);
    EXPECT_EQ(w.text2->text, "b c");

    r.h.Say(RoomKind::FreeLobby, "Amy", "!hi there");
    r.h.RunFor(1000);
    EXPECT_EQ(r.h.TakePostsWithRooms().size(), 1u);

    r.h.Press(kA);  // STOP
    r.h.RunFor(1000);
    EXPECT_EQ(r.h.TakePostsWithRooms(),
              (std::vector<sim::SimZoneClient::Post>{
                  {RoomKind::FreeLobby, B("Parlo v1.0 - CustomBOT: Off ")}}));
    EXPECT_FALSE(w.ShowsStop());
    EXPECT_EQ(r.h.RunningBot(), BotId::None);
    EXPECT_FALSE(r.Timer4On());
    for (const auto& b : w.buttons) EXPECT_TRUE(b.enabled);
    EXPECT_TRUE(w.checks[0].enabled && w.text1->enabled && w.text2->enabled && w.list1->enabled);
}

TEST(CustomBotA, TheEditingButtonsSayWhyTheyRefuse) {
    struct Case {
        std::string trigger, answer;
        std::string message;  // empty: added
        std::string added;
    } cases[] = {
        {"!trigger", "", "Response Text is too short.", ""},
        {"", "", "Response Text cannot be identical to Trigger Text.", ""},
        {"!x", "!x", "Response Text cannot be identical to Trigger Text.", ""},
        {"!x", "!X", "", "!X"},
        {"!x", "~", "", " "},
        {"!x", "a~b~", "", "a b "},
    };
    for (const auto& c : cases) {
        CustomRoom r;
        r.Add(kA, c.trigger, c.answer);
        if (c.message.empty()) {
            EXPECT_TRUE(r.Messages().empty()) << c.answer;
            EXPECT_EQ(r.Rows1(kA), Rows{c.added});
            EXPECT_EQ(r.W(kA).text2->text, c.added);  // written back, kept in the box
        } else {
            ASSERT_EQ(r.Messages().size(), 1u) << c.answer;
            EXPECT_EQ(r.Messages()[0], (sim::SimShell::Message{"Error:", c.message}));
            EXPECT_TRUE(r.Rows1(kA).empty());
        }
    }
}

TEST(CustomBotA, RemoveTakesTheSelectedRowAndClearTakesAllWithoutSaving) {
    CustomRoom r(Disk{{"LIST.log", "keep\r\n"}});
    r.Add(kA, "!t", "same");
    r.Add(kA, "!t", "same");  // duplicates are allowed
    r.Add(kA, "!t", "other");
    EXPECT_EQ(r.Rows1(kA), (Rows{"keep", "same", "same", "other"}));
    r.P().PressButton(kA, kRemove);  // nothing selected
    EXPECT_EQ(r.Rows1(kA).size(), 4u);
    r.P().SelectRow(kA, 1);
    r.P().PressButton(kA, kRemove);
    EXPECT_EQ(r.Rows1(kA), (Rows{"keep", "same", "other"}));
    EXPECT_EQ(r.W(kA).list1->selected, -1);
    r.P().PressButton(kA, kClear);
    EXPECT_TRUE(r.Rows1(kA).empty());
    EXPECT_TRUE(r.Messages().empty());
    EXPECT_EQ(r.Files()["LIST.log"], "keep\r\n");
}

TEST(CustomBotA, TheListSurvivesARunAndAFailedSaveKeepsThePreviousFile) {
    Disk disk;
    {
        CustomRoom r;
        r.Add(kA, "!t", "One answer, with a comma");
        for (const std::string& answer : kScripts) r.Add(kA, "!t", answer);
        r.Press(kA);
        disk = r.Files();
    }
    CustomRoom next(disk);
    Rows expected = {"One answer, with a comma"};
    expected.insert(expected.end(), std::begin(kScripts), std::end(kScripts));
    EXPECT_EQ(next.Rows1(kA), expected);

    // The bot starts with the list in its window, and the user is told once that it was not
    // saved; the file keeps what it held.
    next.h.world.files.fail_writes = true;
    next.Add(kA, "!t", "never saved");
    EXPECT_EQ(next.Press(kA), (Posts{B("Parlo v1.0 - CustomBOT: On - Command: !t")}));
    EXPECT_TRUE(next.W(kA).ShowsStop());
    EXPECT_EQ(next.Messages(), (std::vector<sim::SimShell::Message>{{"Error:", Unsaved("LIST.log")}}));
    EXPECT_EQ(next.Files()["LIST.log"], disk["LIST.log"]);
    EXPECT_EQ(next.Say("Ann", "!t").size(), 1u);
}

// A list file that is there but cannot be read is never saved over: the bot runs on what its
// window holds, the first START says so once, and the files stay as they are (CustomBOT B's
// pair both).
TEST(CustomBots, AListThatCouldNotBeReadIsNeverSavedOver) {
    struct Case {
        BotId bot;
        std::string unreadable;
        Disk disk;
    };
    const std::vector<Case> cases = {
        {kA, "LIST.log", {{"LIST.log", "Mine\r\nAll mine\r\n"}}},
        {kB, "LISTB.log", {{"LISTB.log", "hello\r\n"}, {"LISTC.log", ""}}},
        {kB, "LISTC.log", {{"LISTB.log", ""}, {"LISTC.log", "Hi there\r\n"}}},
    };
    for (const Case& c : cases) {
        CustomRoom r(c.disk, {c.unreadable});
        EXPECT_TRUE(r.Rows1(c.bot).empty()) << c.unreadable;
        r.Add(c.bot, "!t", "new answer");
        EXPECT_EQ(r.Press(c.bot).size(), 1u) << c.unreadable;  // the On banner
        EXPECT_TRUE(r.W(c.bot).ShowsStop()) << c.unreadable;
        const std::vector<sim::SimShell::Message> once = {
            {"Error:", c.unreadable + " could not be read, so it is not saved over.\r\nThe list "
                                      "stays in the window for this run."}};
        EXPECT_EQ(r.Messages(), once);
        EXPECT_EQ(r.Say("Ann", "!t"), (Posts{"*** Ann: new answer ***"})) << c.unreadable;
        r.Press(c.bot);  // STOP
        r.Press(c.bot);  // START once more
        EXPECT_EQ(r.Messages(), once);
        for (const auto& [name, content] : c.disk) EXPECT_EQ(r.Files()[name], content) << name;
    }
}

TEST(CustomBotA, AnnouncesItselfOnEveryFifthMinute) {
    CustomRoom r(Disk{{"LIST.log", "x\r\n"}});
    r.P().TypeText(kA, 0, "!Ping");
    r.Press(kA);
    r.h.RunFor(4 * 60'000);
    EXPECT_EQ(r.h.TakePosts(), Posts{});
    r.h.RunFor(60'000);
    EXPECT_EQ(r.h.TakePosts(), (Posts{B("Parlo v1.0 - CustomBOT: Running - Command: !Ping")}));
}

TEST(CustomBotA, AnotherBotRunningRefusesStartBeforeTheTriggerIsTouched) {
    CustomRoom r(Disk{{"LIST.log", "x\r\n"}, {"LISTB.log", "a\r\n"}, {"LISTC.log", "b\r\n"}});
    r.Press(kB);
    r.P().TypeText(kA, 0, "~");
    r.h.Press(kA);
    EXPECT_EQ(r.h.world.shell.beeps, 1);
    ASSERT_EQ(r.Messages().size(), 1u);
    EXPECT_EQ(r.Messages()[0].title, "Error:");
    EXPECT_EQ(r.W(kA).text1->text, "~");
    EXPECT_FALSE(r.W(kA).ShowsStop());
    EXPECT_EQ(r.h.RunningBot(), kB);
}

// --- CustomBOT B ------------------------------------------------------------------------

TEST(CustomBotB, LoadsThePairsAndAnswersEachTrigger) {
    CustomRoom r(
        Disk{{"LISTB.log", "hello\r\n!bye\r\n"}, {"LISTC.log", "Hi there, friend\r\nSee you\r\n"}});
    SettingsWindow& w = r.W(kB);
    EXPECT_EQ(w.caption, "CustomBOT B");
    EXPECT_EQ(w.buttons[1].caption, "Remove Selected Line");
    EXPECT_EQ(w.buttons[2].caption, "ClearTrigger/Response List");
    EXPECT_EQ(w.text2->label, "Response Text:");
    EXPECT_EQ(w.list1->heading, "Trigger, Response");
    EXPECT_EQ(w.list1->rows, (Rows{"hello,Hi there, friend", "!bye,See you"}));
    EXPECT_TRUE(r.Messages().empty());

    EXPECT_EQ(r.Press(kB), (Posts{B("Parlo v1.0 - CustomBOT: On - Commands: !list")}));
    EXPECT_EQ(r.Say("Bob", "HELLO"), (Posts{"*** Bob: Hi there, friend ***"}));
    EXPECT_EQ(r.Say("Amy", "!Bye"), (Posts{"*** Amy: See you ***"}));
    EXPECT_EQ(r.Say("Amy", "hello there"), Posts{});

    r.Press(kB);  // STOP
    r.P().ClickCheck(kB, 0);
    r.Press(kB);
    EXPECT_EQ(r.Say("Bob", "hello"), (Posts{"*** Hi there, friend ***"}));
}

TEST(CustomBotB, NoFilesAtTheFirstRunGiveEmptyListsWithoutAMessage) {
    CustomRoom r;
    EXPECT_TRUE(r.Rows1(kA).empty());
    EXPECT_TRUE(r.Rows1(kB).empty());
    EXPECT_TRUE(r.Messages().empty());
}

TEST(CustomBotB, ADamagedPairIsReportedAndSavedAsItIs) {
    CustomRoom r(Disk{{"LISTB.log", "one\r\ntwo\r\n"}, {"LISTC.log", "1\r\n"}});
    ASSERT_EQ(r.Messages().size(), 1u);
    EXPECT_EQ(r.Messages()[0],
              (sim::SimShell::Message{"Error:", "Error Loading Saved Trigger/Response List!"}));
    EXPECT_TRUE(r.Rows1(kB).empty());

    r.Press(kB);
    EXPECT_EQ(r.Messages().back().text, "Response List is empty.");
    r.Add(kB, "three", "3");
    EXPECT_EQ(r.Rows1(kB), Rows{"three,3"});
    EXPECT_EQ(r.Press(kB).size(), 1u);
    EXPECT_EQ(r.Files()["LISTB.log"], kMark + "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(r.Files()["LISTC.log"], kMark + "1\r\n3\r\n");
    // The trigger without an answer answers nothing; the others answer as the rows pair them.
    EXPECT_EQ(r.Say("Bob", "one"), (Posts{"*** Bob: 1 ***"}));
    EXPECT_EQ(r.Say("Bob", "two"), (Posts{"*** Bob: 3 ***"}));
    EXPECT_EQ(r.Say("Bob", "three"), Posts{});
}

TEST(CustomBotB, AMissingAnswerFileIsADamagedPairToo) {
    CustomRoom r(Disk{{"LISTB.log", "one\r\n"}});
    ASSERT_EQ(r.Messages().size(), 1u);
    EXPECT_EQ(r.Messages()[0].text, "Error Loading Saved Trigger/Response List!");
}

TEST(CustomBotB, TheEditingButtonsSayWhyTheyRefuse) {
    struct Case {
        std::string trigger, answer;
        std::string message;  // empty: added
        std::string row;
    } cases[] = {
        {"", "", "Response Text cannot be identical to Trigger Text.", ""},
        {"!same", "!same", "Response Text cannot be identical to Trigger Text.", ""},
        {"!a", "", "Response Text is missing.", ""},
        {"", "answer", "Trigger Text is missing.", ""},
        {"Hello", "again", "That trigger already exists.", ""},
        {"CAF\u00C9", "again", "That trigger already exists.", ""},
        {"!Up~Now", "Down~there", "", "!up now,Down there"},
        {"hello!", "not a duplicate", "", "hello!,not a duplicate"},
    };
    for (const auto& c : cases) {
        CustomRoom r(
            Disk{{"LISTB.log", "hello\r\ncaf\xE9\r\n"}, {"LISTC.log", "Hi\r\nCoffee\r\n"}});
        r.Add(kB, c.trigger, c.answer);
        if (c.message.empty()) {
            EXPECT_TRUE(r.Messages().empty()) << c.trigger;
            EXPECT_EQ(r.Rows1(kB), (Rows{"hello,Hi", "caf\u00E9,Coffee", c.row}));
        } else {
            ASSERT_EQ(r.Messages().size(), 1u) << c.trigger;
            EXPECT_EQ(r.Messages()[0], (sim::SimShell::Message{"Error:", c.message}));
            EXPECT_EQ(r.Rows1(kB).size(), 2u);
        }
    }
}

TEST(CustomBotB, RemovingADisplayRowRemovesItsTriggerAndAnswer) {
    CustomRoom r;
    r.Add(kB, "a", "A");
    r.Add(kB, "b", "B");
    r.Add(kB, "c", "C");
    r.P().SelectRow(kB, 1);
    r.P().PressButton(kB, kRemove);
    EXPECT_EQ(r.Rows1(kB), (Rows{"a,A", "c,C"}));
    r.Press(kB);
    EXPECT_EQ(r.Files()["LISTB.log"], kMark + "a\r\nc\r\n");
    EXPECT_EQ(r.Files()["LISTC.log"], kMark + "A\r\nC\r\n");
    EXPECT_EQ(r.Say("Bob", "b"), Posts{});
    EXPECT_EQ(r.Say("Bob", "c"), (Posts{"*** Bob: C ***"}));

    r.Press(kB);  // STOP
    r.P().PressButton(kB, kClear);
    EXPECT_TRUE(r.Rows1(kB).empty());
    r.Add(kB, "a", "again");  // the trigger list was cleared too
    EXPECT_EQ(r.Rows1(kB), Rows{"a,again"});
}

std::vector<std::string> EightLetterTriggers(int count) {
    std::vector<std::string> triggers;
    for (int i = 0; i < count; ++i) {
        triggers.push_back("trig" + std::string(2, 'x') + static_cast<char>('a' + i / 26) +
                           static_cast<char>('a' + i % 26));
    }
    return triggers;
}

// CustomBOT B's two list files holding these triggers, each with the answer made for it.
Disk PairLists(const std::vector<std::string>& triggers,
               const std::function<std::string(const std::string&)>& answer_to) {
    Disk files;
    for (const auto& t : triggers) {
        files["LISTB.log"] += t + "\r\n";
        files["LISTC.log"] += answer_to(t) + "\r\n";
    }
    return files;
}

TEST(CustomBotB, ListSplitsAMessageOnceItIsLongerThan200Characters) {
    const auto triggers = EightLetterTriggers(30);
    CustomRoom r(PairLists(triggers, [](const std::string& t) { return "answer " + t; }));
    r.Press(kB);
    const Posts posts = r.Say("Bob", "!list");
    ASSERT_EQ(posts.size(), 2u);
    std::string first = "*** Custom Commands: ";
    for (int i = 0; i < 18; ++i) first += triggers[i] + ", ";
    EXPECT_EQ(first.size(), 201u);
    first += triggers[18] + "  ***";
    std::string second = "*** Custom Commands: ";
    for (int i = 19; i < 29; ++i) second += triggers[i] + ", ";
    second += triggers[29] + "  ***";
    EXPECT_EQ(posts[0], first);
    EXPECT_EQ(posts[1], second);
}

// The 200 characters are characters: triggers of eight characters, six of them Chinese, split as
// the eight-letter triggers do. The limit keeps the line within the chat input, which counts
// UTF-16 units: with six emoji of two units each, a message closes after twelve triggers.
TEST(CustomBotB, ListCountsCharactersAndTheChatInputsUnits) {
    for (const auto& [six, closing] :
         {std::pair<std::string, int>{"\u798F", 18}, {"\U0001F600", 12}}) {
        std::vector<std::string> triggers;
        for (const std::string& t : EightLetterTriggers(30)) {
            std::string start;
            for (int k = 0; k < 6; ++k) start += six;
            triggers.push_back(start + t.substr(6));
        }
        CustomRoom r(PairLists(triggers, [](const std::string&) { return "answer"; }));
        r.Press(kB);
        const Posts posts = r.Say("Bob", "!list");
        ASSERT_GE(posts.size(), 2u) << six;
        std::string first = "*** Custom Commands: ";
        for (int i = 0; i < closing; ++i) first += triggers[i] + ", ";
        first += triggers[closing] + "  ***";
        EXPECT_EQ(posts[0], first);
        EXPECT_TRUE(posts[1].starts_with("*** Custom Commands: " + triggers[closing + 1] + ", "))
            << posts[1];
    }
}

// Triggers and answers in any script: added, answered in any letter case, saved at START and
// loaded again by the next run.
TEST(CustomBotB, PairsInEveryScriptSurviveARun) {
    Disk disk;
    {
        CustomRoom r;
        for (const auto& sample : testing::ScriptSamples()) r.Add(kB, "!" + sample.text, sample.name);
        r.Add(kB, "!\u043F\u0440\u0438\u0432\u0435\u0442 \u0432\u0441\u0435\u043C", "twice");  // the Cyrillic trigger again
        EXPECT_EQ(r.Messages(), (std::vector<sim::SimShell::Message>{{"Error:", "That trigger already exists."}}));
        r.Press(kB);
        disk = r.Files();
    }
    CustomRoom next(disk);
    // Bob's triggers come faster than pacing lets answers out: the classic program answers all.
    next.h.P().Choices().pacing = false;
    next.Press(kB);
    for (const auto& sample : testing::ScriptSamples()) {
        EXPECT_EQ(next.Say("Bob", "!" + sample.text), Posts{"*** Bob: " + sample.name + " ***"}) << sample.script;
        EXPECT_EQ(next.Say("Bob", "!" + sample.lower_text), Posts{"*** Bob: " + sample.name + " ***"}) << sample.script;
    }
}

TEST(CustomBotB, ListShortAndBoundaryCases) {
    struct Case {
        int count;
        std::vector<int> per_message;  // triggers in each message
    } cases[] = {
        {1, {1}},
        {19, {19}},  // the 19th closes the first message: nothing is left for a second
        {20, {19, 1}},
        {38, {19, 19}},
    };
    for (const auto& c : cases) {
        const auto triggers = EightLetterTriggers(c.count);
        CustomRoom r(PairLists(triggers, [](const std::string&) { return "x"; }));
        r.Press(kB);
        const Posts posts = r.Say("Bob", "!LIST");
        ASSERT_EQ(posts.size(), c.per_message.size()) << c.count;
        std::size_t next = 0;
        for (std::size_t m = 0; m < posts.size(); ++m) {
            std::string expected = "*** Custom Commands: ";
            for (int k = 0; k < c.per_message[m]; ++k, ++next) {
                expected += triggers[next] + (k + 1 == c.per_message[m] ? "  ***" : ", ");
            }
            EXPECT_EQ(posts[m], expected) << c.count;
        }
    }
}

TEST(CustomBotB, ListIsThrottledBySharedCooldownButTriggersAreNot) {
    CustomRoom r(
        Disk{{"LISTB.log", "hello\r\n!list\r\n"}, {"LISTC.log", "Hi\r\nA list, anyone?\r\n"}});
    r.Press(kB);
    // "!list" is also a trigger here: the listing and that trigger's answer.
    EXPECT_EQ(r.Say("Bob", "!list"),
              (Posts{"*** Custom Commands: hello, !list  ***", "*** Bob: A list, anyone? ***"}));
    r.h.RunFor(8000);
    EXPECT_EQ(r.Say("Amy", "!LIST"), Posts{});  // ignored altogether, trigger included
    EXPECT_EQ(r.Say("Amy", "hello"), (Posts{"*** Amy: Hi ***"}));
    r.h.RunFor(5000);  // 15 s after the first
    EXPECT_EQ(r.Say("Cy", "!list").size(), 2u);

    // Another bot's listing command holds the same cool-down.
    r.h.RunFor(16'000);
    EXPECT_TRUE(r.P().TryStartCooldown());
    EXPECT_EQ(r.Say("Bob", "!list"), Posts{});
}

TEST(CustomBotB, StartSavesBothFilesAndAFailedSaveKeepsThePairInStep) {
    {
        CustomRoom r;
        r.Add(kB, "Hi", "Hello, you");
        r.Press(kB);
        EXPECT_EQ(r.Files()["LISTB.log"], kMark + "hi\r\n");
        EXPECT_EQ(r.Files()["LISTC.log"], kMark + "Hello, you\r\n");
    }
    struct Case {
        std::set<std::string> failing;
        std::string unsaved;
    } cases[] = {{{"LISTB.log"}, "LISTB.log"},
                 {{"LISTC.log"}, "LISTC.log"},
                 {{"LISTB.log", "LISTC.log"}, "LISTB.log"}};
    for (const auto& c : cases) {
        FlakyFiles files;
        files.memory.files = {{"LISTB.log", "old\r\n"}, {"LISTC.log", "Old\r\n"}};
        CustomRoom r(files);
        files.failing = c.failing;
        r.Add(kB, "new", "New");
        // START goes on; the files hold the previous pair.
        EXPECT_EQ(r.Press(kB).size(), 1u);
        EXPECT_TRUE(r.W(kB).ShowsStop());
        EXPECT_EQ(files.memory.files["LISTB.log"], "old\r\n");
        EXPECT_EQ(files.memory.files["LISTC.log"], "Old\r\n");
        EXPECT_EQ(r.Messages(),
                  (std::vector<sim::SimShell::Message>{{"Error:", Unsaved(c.unsaved)}}));
    }
}

std::set<int> Range(int first, int last) {
    std::set<int> numbers;
    for (int n = first; n <= last; ++n) numbers.insert(n);
    return numbers;
}

// The triggers are saved, the answers are not, and putting the old triggers back fails too:
// the writes that follow bring the pair back in step, one way or the other.
TEST(CustomBotB, AFailedSaveOfTheAnswersEndsWithAPairInStepOldOrNew) {
    struct Case {
        std::set<int> failing_writes;  // 1 the triggers, then the answers and the old triggers in turn
        std::string triggers, answers;
        int writes;
        bool saved;
    } cases[] = {
        {{2}, "old\r\n", "Old\r\n", 3, false},
        {{2, 3}, kMark + "old\r\nnew\r\n", kMark + "Old\r\nNew\r\n", 4, true},
        {{2, 3, 4}, "old\r\n", "Old\r\n", 5, false},
        {{2, 3, 4, 5, 6}, "old\r\n", "Old\r\n", 7, false},
        // A disk that takes nothing more: ten rounds, then START goes on regardless.
        {Range(2, 100), kMark + "old\r\nnew\r\n", "Old\r\n", 21, false},
    };
    for (const auto& c : cases) {
        FlakyFiles files;
        files.memory.files = {{"LISTB.log", "old\r\n"}, {"LISTC.log", "Old\r\n"}};
        CustomRoom r(files);
        r.Add(kB, "new", "New");
        files.failing_writes = c.failing_writes;
        EXPECT_EQ(r.Press(kB).size(), 1u);
        EXPECT_TRUE(r.W(kB).ShowsStop());
        EXPECT_EQ(files.memory.files["LISTB.log"], c.triggers) << c.failing_writes.size();
        EXPECT_EQ(files.memory.files["LISTC.log"], c.answers) << c.failing_writes.size();
        EXPECT_EQ(files.writes, c.writes);
        using Messages = std::vector<sim::SimShell::Message>;
        EXPECT_EQ(r.Messages(), (c.saved ? Messages() : Messages{{"Error:", Unsaved("LISTC.log")}}));
    }
}

TEST(CustomBotB, AnnouncesItselfOnEveryFifthMinute) {
    CustomRoom r(Disk{{"LISTB.log", "a\r\n"}, {"LISTC.log", "b\r\n"}});
    r.Press(kB);
    r.h.RunFor(5 * 60'000);
    EXPECT_EQ(r.h.TakePosts(), (Posts{B("Parlo v1.0 - CustomBOT: Running - Commands: !list")}));
}

}  // namespace
}  // namespace parlo
