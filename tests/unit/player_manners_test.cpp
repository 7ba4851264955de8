// What players may ask of the bots: the per-player command cooldown and the ignore list. The
// user's own lines are never held back; nothing is said in the chat, the log says it once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/player_manners.h"
#include "program_harness.h"
#include "ui/settings_file.h"

namespace parlo {
namespace {

using testing::ProgramHarness;

constexpr RoomKind kRoom = RoomKind::CdRomLobby;

struct HeldBackRecorder final : ProgramObserver {
    std::vector<std::string> notes;
    std::vector<std::string> rules;
    int chat_lines = 0;
    void OnChatLine(RoomKind, std::string_view, std::string_view) override { ++chat_lines; }
    void OnPlayerRules(std::string_view note) override { rules.emplace_back(note); }
    void OnPlayerHeldBack(RoomKind, std::string_view speaker, std::string_view why) override {
        notes.push_back(std::string(speaker) + ": " + std::string(why));
    }
};

// A lobby with a bot running, the cooldown and the ignore list set through the Options window.
struct MannersRoom {
    ProgramHarness h;
    HeldBackRecorder log;

    MannersRoom(BotId bot, std::string_view cooldown, std::vector<std::string> ignored) {
        h.P().SetObserver(&log);
        h.Start();
        h.OpenRoom(kRoom);
        h.P().OpenOptions();
        h.P().TypeOptionsText(2, cooldown);
        for (const std::string& name : ignored) {
            h.P().TypeOptionsText(3, name);
            h.P().PressOptionsButton(OptionsWindow::kAddButton);
        }
        h.P().PressOptionsOk();
        h.PressFromMenu(bot);  // the On banner comes back under the user's name
    }
    ~MannersRoom() { h.P().SetObserver(nullptr); }

    // How many lines the program posted for a line said now, in the second after it.
    std::size_t Answers(std::string_view name, std::string_view text) {
        return h.SayAndCollect(kRoom, name, text).size();
    }
};

TEST(PlayerManners, ACooledDownPlayerIsAnsweredAgainOnlyAfterTheCooldown) {
    MannersRoom room(BotId::Joke, "10", {"Mallory"});
    // T: answered (a joke is a question and its answer).
    EXPECT_EQ(room.Answers("Alice", "!joke"), 2u);
    EXPECT_EQ(room.Answers("Mallory", "!joke"), 0u);
    room.h.RunFor(1000);
    // T+3 s: inside the cooldown; another player and the user are answered all the same.
    EXPECT_EQ(room.Answers("Alice", "!JOKE"), 0u);
    EXPECT_EQ(room.Answers("Bob", "!joke"), 2u);
    EXPECT_EQ(room.Answers("Me", "!joke"), 2u);
    EXPECT_EQ(room.Answers("Me", "!joke"), 2u) << "the user is never cooled down";
    EXPECT_EQ(room.Answers("Mallory", "!joke"), 0u);
    room.h.RunFor(4000);
    // T+11 s: the cooldown is over.
    EXPECT_EQ(room.Answers("Alice", "!joke"), 2u);
    EXPECT_EQ(room.Answers("mALLORY", "!joke"), 0u) << "names are compared letter case aside";
    const std::vector<std::string> once = {
        "Mallory: ignored: the line reaches no bot",
        "Alice: cooling down: the command is not answered",
    };
    EXPECT_EQ(room.log.notes, once) << "the log names each player once, the chat nothing";
}

TEST(PlayerManners, AGamesMovesAreNeverCooledDown) {
    MannersRoom room(BotId::Fight, "60", {});
    EXPECT_EQ(room.Answers("Alice", "!fight"), 1u);
    EXPECT_EQ(room.Answers("Alice", "!me"), 1u);
    EXPECT_GE(room.Answers("Bob", "!me"), 1u) << "and the fight begins";
    EXPECT_TRUE(room.log.notes.empty());
}

TEST(PlayerManners, WithTheCooldownOffAndNobodyIgnoredEveryCommandIsAnswered) {
    MannersRoom room(BotId::Sex, "0", {});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(room.Answers("Alice", "!sex"), 1u);
        EXPECT_EQ(room.Answers("Alice", "!sexy"), 0u) << "not the command";
    }
    EXPECT_TRUE(room.log.notes.empty());
}

TEST(PlayerManners, NamesInAnyScriptAndWithControlCharactersAreComparedByUnicodeCase) {
    PlayerManners manners;
    std::vector<std::string> ignored;
    for (int i = 0; i < 10000; ++i) ignored.push_back("player" + std::to_string(i));
    ignored.push_back("ÉMILE");
    ignored.push_back("ΣΟΦΊΑ");
    ignored.push_back("Bad\x01Name");
    manners.SetIgnored(ignored);
    EXPECT_TRUE(manners.IsIgnored("émile"));
    EXPECT_TRUE(manners.IsIgnored("σοφία"));
    EXPECT_TRUE(manners.IsIgnored("PLAYER9999"));
    EXPECT_TRUE(manners.IsIgnored("bad\x01name"));
    EXPECT_FALSE(manners.IsIgnored("Bad Name"));
    EXPECT_FALSE(manners.IsIgnored("emile"));
    EXPECT_FALSE(manners.IsIgnored(""));
}

TEST(PlayerManners, AFloodOfPlayersKeepsTheCooldownsBounded) {
    PlayerManners manners;
    for (int i = 0; i < 20000; ++i) manners.StartCooldown("p" + std::to_string(i), i);
    // The newest are cooling; the oldest were let go early to keep the table small.
    EXPECT_TRUE(manners.IsCooling("p19999", 20000, 3600));
    EXPECT_TRUE(manners.IsCooling("P16000", 20000, 3600));
    EXPECT_FALSE(manners.IsCooling("p0", 20000, 3600));
    // A cooldown ends at its time, also for a player cooled twice.
    manners.StartCooldown("again", 0);
    manners.StartCooldown("again", 500);
    EXPECT_TRUE(manners.IsCooling("again", 1200, 1));
    EXPECT_FALSE(manners.IsCooling("again", 1500, 1));
    // The log's memory of players is bounded too.
    int named = 0;
    for (int i = 0; i < 20000; ++i) named += manners.FirstHeldBack("n" + std::to_string(i));
    EXPECT_LT(named, 20000);
    EXPECT_FALSE(manners.FirstHeldBack("n0"));
}

// OK with another cooldown applies it at once to the players already cooling, lowered or raised:
// a cooldown runs from when it began.
TEST(PlayerManners, AChangedCooldownHoldsAtOnceForThePlayersAlreadyCooling) {
    const auto set_cooldown = [](MannersRoom& room, std::string_view seconds) {
        room.h.P().OpenOptions();
        room.h.P().TypeOptionsText(2, seconds);
        room.h.P().PressOptionsOk();
    };
    {
        MannersRoom room(BotId::Fortune, "60", {});
        EXPECT_EQ(room.Answers("Alice", "!fortune"), 1u);  // T
        room.h.RunFor(4000);
        set_cooldown(room, "10");
        room.h.RunFor(5000);
        EXPECT_EQ(room.Answers("Alice", "!fortune"), 1u) << "T+10 s: ten seconds are over";
        EXPECT_EQ(room.Answers("Alice", "!fortune"), 0u) << "and a new cooldown runs";
    }
    {
        MannersRoom room(BotId::Fortune, "10", {});
        EXPECT_EQ(room.Answers("Alice", "!fortune"), 1u);  // T
        room.h.RunFor(20000);
        set_cooldown(room, "60");
        EXPECT_EQ(room.Answers("Alice", "!fortune"), 0u) << "T+21 s: inside the sixty seconds";
        room.h.RunFor(39000);
        EXPECT_EQ(room.Answers("Alice", "!fortune"), 1u) << "T+61 s";
    }
}

// Names typed with blanks around them, as a double-click copies a name, are the names without
// them; a name already listed in another letter case is not listed twice.
TEST(PlayerManners, TheIgnoreListTakesNamesWithoutTheBlanksAroundThemAndEachOnce) {
    MannersRoom room(
        BotId::Joke, "0",
        {"Mallory ", " \tEve\u00A0", "MALLORY", "\u039F\u0394\u03A5\u03A3\u03A3\u0388\u0391\u03A3",
         "\u039F\u03B4\u03C5\u03C3\u03C3\u03AD\u03B1\u03C2"});
    EXPECT_EQ(room.h.P().IgnoredPlayers(),
              (std::vector<std::string>{"Mallory", "Eve",
                                        "\u039F\u0394\u03A5\u03A3\u03A3\u0388\u0391\u03A3"}));
    EXPECT_EQ(room.h.world.files.files[std::string(kIgnoreFileName)],
              "\xEF\xBB\xBFMallory\r\nEve\r\n\u039F\u0394\u03A5\u03A3\u03A3\u0388\u0391\u03A3\r\n");
    EXPECT_EQ(room.Answers("Mallory", "!joke"), 0u);
    EXPECT_EQ(room.Answers("eve", "!joke"), 0u);
    EXPECT_EQ(room.Answers("\u039F\u03B4\u03C5\u03C3\u03C3\u03AD\u03B1\u03C2", "!joke"), 0u)
        << "final sigma and all";
    EXPECT_EQ(room.Answers("Alice", "!joke"), 2u);

    // Blanks alone are no name.
    room.h.P().OpenOptions();
    room.h.P().TypeOptionsText(3, " \t ");
    room.h.P().PressOptionsButton(OptionsWindow::kAddButton);
    EXPECT_EQ(room.h.world.shell.messages.size(), 1u);
    EXPECT_EQ(room.h.P().OptionsWindowModel().ignored.rows.size(), 3u);
}

TEST(PlayerManners, AHandEditedIgnoreFileIsReadWithoutTheBlanksAroundNamesAndEachNameOnce) {
    ProgramHarness h;
    h.world.files.files[std::string(kIgnoreFileName)] =
        "Mallory \r\n\r\n   \r\n\tEve\r\nEVE\r\n"
        "\u039F\u03B4\u03C5\u03C3\u03C3\u03AD\u03B1\u03C2\r\n";
    h.Start();
    EXPECT_EQ(h.P().IgnoredPlayers(),
              (std::vector<std::string>{"Mallory", "Eve",
                                        "\u039F\u03B4\u03C5\u03C3\u03C3\u03AD\u03B1\u03C2"}));
    h.OpenRoom(kRoom);
    h.PressFromMenu(BotId::Joke);
    EXPECT_EQ(h.SayAndCollect(kRoom, "Mallory", "!joke").size(), 0u);
    EXPECT_EQ(
        h.SayAndCollect(kRoom, "\u039F\u0394\u03A5\u03A3\u03A3\u0388\u0391\u03A3", "!joke").size(),
        0u);
}

// Cooldown 15 s in a quiet room: Ann's "!fortune" at T is answered, at T+1 s held back, and typed
// again at T+16 s it is a new line, though it reads as the newest one: answered, whichever way
// the chat is read. A line that was not held back stays the classic old line.
TEST(PlayerManners, ACommandHeldBackAndTypedAgainInAQuietRoomIsAskedAgain) {
    for (const bool whole_text : {false, true}) {
        SCOPED_TRACE(whole_text ? "whole text" : "line by line");
        MannersRoom room(BotId::Fortune, "15", {});
        room.h.State().keystroke_delivery = whole_text;
        EXPECT_EQ(room.Answers("Ann", "!fortune"), 1u);  // T
        EXPECT_EQ(room.Answers("Ann", "!fortune"), 0u);
        room.h.RunFor(14000);
        EXPECT_EQ(room.Answers("Ann", "!fortune"), 1u) << "T+16 s";
        EXPECT_EQ(room.Answers("Ann", "!fortune"), 0u);
        room.h.RunFor(4000);
        EXPECT_EQ(room.Answers("Ann", "!fortune"), 0u) << "T+22 s";
        room.h.RunFor(10000);
        EXPECT_EQ(room.Answers("Ann", "!fortune"), 1u) << "T+33 s";
        const int lines = room.log.chat_lines;
        room.Answers("Ann", "hello");
        room.Answers("Ann", "hello");
        EXPECT_EQ(room.log.chat_lines, lines + 1) << "a line no cooldown held back";
    }
}

// The whole-text reading clears a long display after reading its newest line: a command held
// back there and typed again is new all the same.
TEST(PlayerManners, ACommandTypedAgainAfterTheDisplayWasClearedIsAskedAgain) {
    MannersRoom room(BotId::Fortune, "15", {});
    room.h.State().keystroke_delivery = true;
    EXPECT_EQ(room.Answers("Ann", "!fortune"), 1u);
    for (int i = 0; i < 60; ++i) room.h.Say(kRoom, "Bob", std::string(100, 'x'));
    EXPECT_EQ(room.Answers("Ann", "!fortune"), 0u);
    EXPECT_EQ(room.h.world.desktop.TextLength(room.h.world.zone.FindRoom(kRoom)->display), 0);
    room.h.RunFor(15000);
    EXPECT_EQ(room.Answers("Ann", "!fortune"), 1u);
}

// With the cooldown off the change test is the classic one: a line that reads as the newest one
// is not new.
TEST(PlayerManners, WithTheCooldownOffALineTypedAgainIsTheOldLine) {
    MannersRoom room(BotId::Fortune, "0", {});
    const int lines = room.log.chat_lines;
    for (int i = 0; i < 3; ++i) room.Answers("Ann", "!fortunes");
    EXPECT_EQ(room.log.chat_lines, lines + 1);
}

// The log says at start what the remembered cooldown and ignore list will hold back.
TEST(PlayerManners, TheRulesInForceAreNotedAtStart) {
    const struct {
        const char* options;
        const char* ignore_file;
        const char* note;
    } cases[] = {
        {nullptr, nullptr, "cooldown off; nobody ignored"},
        {"[Options]\r\nCooldown=30\r\n", "Eve\r\n", "cooldown 30 s; 1 player ignored"},
        {"[Options]\r\nCooldown=0\r\n", "Eve\r\nMallory\r\n", "cooldown off; 2 players ignored"},
    };
    for (const auto& c : cases) {
        ProgramHarness h;
        HeldBackRecorder log;
        h.P().SetObserver(&log);
        if (c.options) h.world.files.files[std::string(kSettingsFileName)] = c.options;
        if (c.ignore_file) h.world.files.files[std::string(kIgnoreFileName)] = c.ignore_file;
        h.Start();
        EXPECT_EQ(log.rules, std::vector<std::string>{c.note});
        h.P().SetObserver(nullptr);
    }
}

}  // namespace
}  // namespace parlo
