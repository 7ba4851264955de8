// The pacer's rules on their own: which units start, which wait, in what order they go, and
// which lines are dropped or refused, and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/output_pacer.h"

namespace parlo {
namespace {

constexpr RoomKind kRoom = RoomKind::FreeLobby;
const PacingRule kRule{5, 2000};

struct PacerTest : ::testing::Test {
    std::vector<std::string> notes;
    OutputPacer pacer{[this](std::string_view note) { notes.emplace_back(note); }};
    std::int64_t now = 0;

    // One handler's run posting `texts`; returns how many went at once (and spends them).
    std::size_t Run(std::vector<std::string> texts, LineKind kind = LineKind::Kept,
                    UnitSource source = UnitSource::Chat, std::string player = "Bob",
                    BotId bot = BotId::Joke) {
        std::size_t now_count = 0;
        pacer.BeginRun(source, bot, player);
        for (const std::string& text : texts) {
            if (pacer.PassesNow(kRoom, kind, text, now, kRule)) {
                pacer.Spend(kRoom, now, kRule);
                ++now_count;
            }
        }
        pacer.EndRun(now);
        return now_count;
    }
    // Empties the budget: a five-line unit at once.
    void SpendBudget() {
        ASSERT_EQ(Run({"a", "b", "c", "d", "e"}, LineKind::Kept, UnitSource::Other), 5u);
    }
    std::vector<std::string> NotesStartingWith(std::string_view head) const {
        std::vector<std::string> out;
        for (const std::string& n : notes) {
            if (n.starts_with(head)) out.push_back(n);
        }
        return out;
    }
    // The texts of the units due now, in order.
    std::vector<std::string> Due(const PacingRule* rule = &kRule) {
        std::vector<std::string> out;
        while (auto unit = pacer.TakeDue(kRoom, now, rule)) {
            for (const auto& line : unit->lines) out.push_back(line.text);
            for (std::size_t i = 0; i < unit->lines.size(); ++i) {
                pacer.Spend(kRoom, now, rule ? *rule : kRule);
            }
        }
        return out;
    }
};

TEST_F(PacerTest, AUnitStartsWhileTheBudgetHoldsALineAndGoesWhole) {
    EXPECT_EQ(Run({"1", "2", "3", "4"}), 4u);
    // One line left: the next unit starts and overdraws it.
    EXPECT_EQ(Run({"5", "6", "7"}, LineKind::Kept, UnitSource::Chat, "Amy"), 3u);
    EXPECT_EQ(Run({"8"}, LineKind::Kept, UnitSource::Chat, "Cal"), 0u);
    EXPECT_EQ(notes, std::vector<std::string>{"held FreeLobby: 8"});
    // 7 lines spent at 0: the budget holds a line again once 3 have come back, at 6 s.
    now = 5999;
    EXPECT_TRUE(Due().empty());
    now = 6000;
    EXPECT_EQ(Due(), std::vector<std::string>{"8"});
    EXPECT_EQ(Due(), std::vector<std::string>{});
    EXPECT_EQ(notes.back(), "FreeLobby caught up: 1 held, longest wait 6.0 s, 0 dropped, 0 refused");
}

TEST_F(PacerTest, KeptUnitsGoBeforeUnpromptedOnesAndNothingIsQueuedTwice) {
    SpendBudget();
    Run({"hello Amy"}, LineKind::Unprompted, UnitSource::Chat, "Amy");
    Run({"joke for Bob", "its answer"});
    Run({"again for Bob"});  // Bob has a reply waiting
    Run({"hello Amy"}, LineKind::Unprompted, UnitSource::Chat, "Cal");
    Run({"reminder"}, LineKind::Unprompted, UnitSource::MinuteTick, "");
    Run({"reminder 2"}, LineKind::Unprompted, UnitSource::MinuteTick, "");
    pacer.BeginRun(UnitSource::MinuteTick, BotId::Joke);
    EXPECT_TRUE(pacer.StepMustWait(kRoom));
    pacer.EndRun(now);
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "held FreeLobby: hello Amy",
                         "refused FreeLobby (a reply to Bob waits): again for Bob",
                         "dropped FreeLobby (the same line waits): hello Amy",
                         "dropped FreeLobby (its last one still waits): reminder 2",
                     }));
    EXPECT_EQ(Due(nullptr),
              (std::vector<std::string>{"joke for Bob", "its answer", "hello Amy", "reminder"}));
}

TEST_F(PacerTest, UnpromptedLinesMakeRoomAndExpireKeptLinesAreRefusedWhenFull) {
    SpendBudget();
    for (int i = 0; i < 10; ++i) {
        Run({"echo " + std::to_string(i)}, LineKind::Unprompted, UnitSource::Chat,
            "P" + std::to_string(i));
        now += 100;
    }
    EXPECT_EQ(pacer.WaitingLines(kRoom), 10u);
    // A kept unit of two lines pushes out the two oldest echoes.
    Run({"q", "a"});
    EXPECT_EQ(pacer.WaitingLines(kRoom), 10u);
    // Ten seconds after it was asked, an echo is dropped unsent; the kept unit goes first.
    now = 10250;
    const auto unit = pacer.TakeDue(kRoom, now, &kRule);
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->lines.size(), 2u);
    EXPECT_EQ(unit->lines.front().text, "q");
    EXPECT_EQ(pacer.WaitingLines(kRoom), 7u);
    // Kept lines push out the unprompted ones until only kept lines wait.
    for (int i = 0; i < 10; ++i) {
        Run({"k" + std::to_string(i)}, LineKind::Kept, UnitSource::Chat, "K" + std::to_string(i));
    }
    EXPECT_EQ(pacer.WaitingLines(kRoom), 10u);
    pacer.BeginRun(UnitSource::Relay, BotId::ZmRedirect);
    EXPECT_TRUE(pacer.StepMustWait(kRoom));
    pacer.EndRun(now);
    Run({"one more"}, LineKind::Kept, UnitSource::Chat, "Zed");
    const std::vector<std::string> expected = {
        "dropped FreeLobby (room needed): echo 0",
        "dropped FreeLobby (room needed): echo 1",
        "dropped FreeLobby (waited 10 s): echo 2",
        "dropped FreeLobby (room needed): echo 3",
    };
    ASSERT_GE(notes.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(notes.begin() + 1, notes.begin() + 5), expected);
    EXPECT_EQ(notes.back(), "refused FreeLobby (10 lines wait): one more");
}

// A listing longer than the burst: its first burst at once, then a line per interval, with
// nothing of another unit between its lines; held, it waits whole and goes the same way.
TEST_F(PacerTest, AUnitLongerThanTheBurstGoesAtTheRulesPaceAndIsNeverRefusedForItsLength) {
    std::vector<std::string> listing;
    for (int i = 0; i < 12; ++i) listing.push_back("row " + std::to_string(i));
    EXPECT_EQ(Run(listing), 5u);
    Run({"for Amy"}, LineKind::Kept, UnitSource::Chat, "Amy");
    EXPECT_EQ(pacer.WaitingLines(kRoom), 8u);
    std::vector<std::string> went;
    for (; now <= 16000; now += 1000) {
        for (const std::string& text : Due()) went.push_back(std::to_string(now) + " " + text);
    }
    std::vector<std::string> expected;
    for (int i = 5; i < 12; ++i) {
        expected.push_back(std::to_string(2000 * (i - 4)) + " row " + std::to_string(i));
    }
    expected.push_back("16000 for Amy");
    EXPECT_EQ(went, expected);

    // Held while the budget is spent: not refused, and it starts as any unit starts.
    now = 40000;
    SpendBudget();
    EXPECT_EQ(Run(listing, LineKind::Kept, UnitSource::Chat, "Cal"), 0u);
    EXPECT_EQ(pacer.WaitingLines(kRoom), 12u);
    now = 41999;
    EXPECT_TRUE(Due().empty());
    now = 42000;
    EXPECT_EQ(Due().size(), 5u);
    now = 51999;
    EXPECT_TRUE(Due().empty());
    now = 52000;
    EXPECT_EQ(Due(), std::vector<std::string>{"row 5"});
    EXPECT_TRUE(NotesStartingWith("refused").empty());
}

// A game's move and its news may wait, but are refused for nothing: not for a reply to the same
// player that waits, not for the same line waiting, not when the answers fill the room. Its
// news is no reply either: the player's answer may still wait beside it.
TEST_F(PacerTest, AGamesNewsWaitsButIsNeverRefused) {
    SpendBudget();
    Run({"no scores"}, LineKind::Kept, UnitSource::Chat, "Bob");
    Run({"CORRECT for Bob", "next question"}, LineKind::GameNews, UnitSource::Chat, "Bob");
    Run({"Amy joined"}, LineKind::GameNews, UnitSource::Chat, "Amy");
    Run({"Amy's scores"}, LineKind::Kept, UnitSource::Chat, "Amy");
    for (int i = 0; i < 5; ++i) {
        Run({"answer " + std::to_string(i)}, LineKind::Kept, UnitSource::Chat,
            "P" + std::to_string(i));
    }
    ASSERT_EQ(pacer.WaitingLines(kRoom), 10u);
    pacer.BeginRun(UnitSource::Chat, BotId::Trivia, "Cal");
    EXPECT_TRUE(pacer.StepMustWait(kRoom));  // a game makes no move now
    pacer.EndRun(now);
    Run({"next question", "dealt"}, LineKind::GameNews, UnitSource::Turn, "");
    Run({"too many"}, LineKind::Kept, UnitSource::Chat, "Dee");
    EXPECT_EQ(NotesStartingWith("refused"),
              std::vector<std::string>{"refused FreeLobby (10 lines wait): too many"});
    EXPECT_EQ(Due(nullptr),
              (std::vector<std::string>{"no scores", "CORRECT for Bob", "next question",
                                        "Amy joined", "Amy's scores", "answer 0", "answer 1",
                                        "answer 2", "answer 3", "answer 4", "next question",
                                        "dealt"}));
}

// OK in the Options window: what was spent under the old rule is owed as lines under the new
// one, so three jokes held by a line a minute go at once under 20 lines a second.
TEST_F(PacerTest, AChangedRuleAppliesToWhatWaitsAtOnce) {
    const PacingRule slow{1, 60000};
    const PacingRule fast{20, 1000};
    pacer.BeginRun(UnitSource::Chat, BotId::Joke, "Ann");
    for (const char* text : {"Q1", "A1"}) {
        if (pacer.PassesNow(kRoom, LineKind::Kept, text, now, slow)) pacer.Spend(kRoom, now, slow);
    }
    pacer.EndRun(now);
    EXPECT_EQ(pacer.WaitingLines(kRoom), 1u);  // the answer, a minute later
    for (const char* player : {"Bob", "Cy", "Dee"}) {
        now += 1000;
        pacer.BeginRun(UnitSource::Chat, BotId::Joke, player);
        EXPECT_FALSE(pacer.PassesNow(kRoom, LineKind::Kept, player, now, slow));
        pacer.EndRun(now);
    }
    now += 1000;
    EXPECT_TRUE(Due(&slow).empty());
    EXPECT_EQ(Due(&fast), (std::vector<std::string>{"A1", "Bob", "Cy", "Dee"}));
}

// STOP drops the stopped bot's lines, Exit all of them; the burst's note counts the lines as
// their own notes call them, and the waits of the dropped lines too.
TEST_F(PacerTest, StopDropsTheBotsLinesAndExitDropsAll) {
    SpendBudget();
    Run({"joke"}, LineKind::Kept, UnitSource::Chat, "Bob", BotId::Joke);
    now = 1500;
    Run({"banner"}, LineKind::Kept, UnitSource::Other, "", BotId::Echo);
    Run({"again for Bob"}, LineKind::Kept, UnitSource::Chat, "Bob", BotId::Joke);
    now = 3000;
    pacer.DropBot(BotId::Joke, now);
    EXPECT_EQ(pacer.WaitingLines(kRoom), 1u);
    now = 3200;
    pacer.DropAll(now);
    EXPECT_FALSE(pacer.AnyWaiting());
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "held FreeLobby: joke",
                         "refused FreeLobby (a reply to Bob waits): again for Bob",
                         "dropped FreeLobby (bot stopped): joke",
                         "dropped FreeLobby (Exit): banner",
                         "FreeLobby caught up: 2 held, longest wait 3.0 s, 2 dropped, 1 refused"}));
}

}  // namespace
}  // namespace parlo
