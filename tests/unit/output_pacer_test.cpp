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
        pacer.EndRun();
        return now_count;
    }
    // Empties the budget: a five-line unit at once.
    void SpendBudget() {
        ASSERT_EQ(Run({"a", "b", "c", "d", "e"}, LineKind::Kept, UnitSource::Other), 5u);
    }
    // The texts of the units due now, in order.
    std::vector<std::string> Due(const PacingRule* rule = &kRule) {
        std::vector<std::string> out;
        while (auto unit = pacer.TakeDue(kRoom, now, rule)) {
            for (const auto& line : unit->lines) out.push_back(line.text);
            for (std::size_t i = 0; i < unit->lines.size(); ++i) pacer.Spend(kRoom, now, kRule);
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
    EXPECT_EQ(notes.back(), "FreeLobby caught up: 1 held, longest wait 6.0 s, 0 dropped");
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
    pacer.EndRun();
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
    pacer.EndRun();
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

TEST_F(PacerTest, AUnitTooLongToWaitIsToldLineByLineAndKeepsNothing) {
    SpendBudget();
    std::vector<std::string> listing;
    for (int i = 0; i < 12; ++i) listing.push_back("row " + std::to_string(i));
    Run(listing);
    EXPECT_FALSE(pacer.AnyWaiting());
    ASSERT_EQ(notes.size(), 12u);
    EXPECT_EQ(notes.front(), "refused FreeLobby (too many lines at once): row 0");
    EXPECT_EQ(notes.back(), "refused FreeLobby (too many lines at once): row 11");
}

TEST_F(PacerTest, StopDropsTheBotsLinesAndExitDropsAll) {
    SpendBudget();
    Run({"joke"}, LineKind::Kept, UnitSource::Chat, "Bob", BotId::Joke);
    Run({"banner"}, LineKind::Kept, UnitSource::Other, "", BotId::Echo);
    pacer.DropBot(BotId::Joke);
    EXPECT_EQ(pacer.WaitingLines(kRoom), 1u);
    pacer.DropAll();
    EXPECT_FALSE(pacer.AnyWaiting());
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "held FreeLobby: joke", "dropped FreeLobby (bot stopped): joke",
                         "dropped FreeLobby (Exit): banner",
                         "FreeLobby caught up: 2 held, longest wait 0.0 s, 2 dropped"}));
}

}  // namespace
}  // namespace parlo
