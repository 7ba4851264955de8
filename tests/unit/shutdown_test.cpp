// The tray icon while the program runs, the keep-hidden guard against other programs, and the
// end of the program: Exit from the menu, a close from the system or another program, and
// either one arriving while a handler is under way.
#include <gtest/gtest.h>

#include <optional>

#include "app/startup.h"
#include "fake_bot.h"
#include "program_harness.h"

namespace parlo {
namespace {

using testing::FakeBotLog;
using testing::FakeBots;
using testing::ProgramHarness;
using Post = sim::SimZoneClient::Post;

// Answers every line of another player with two posts, as the joke and game bots do.
class TwoLineBot final : public Bot {
public:
    explicit TwoLineBot(Program& program) : Bot(program) { window_.has_room_options = true; }
    BotId Id() const override { return BotId::Joke; }
    std::string_view MenuCaption() const override { return "JokeBOT"; }
    void OnChat(std::string& text, std::string& speaker, RoomKind room) override {
        if (speaker == "Me") return;
        program_.PostChat("first " + text, room);
        program_.PostChat("second " + text, room);
    }
    void OnCommand1() override {
        program_.ReadRoomOption(*this);
        program_.SetRoomFromWindow(*this);
        program_.MarkRunning(*this);
    }
};

BotFactory TwoLineBots() {
    return [](Program& program) {
        BotList bots;
        bots.push_back(std::make_unique<TwoLineBot>(program));
        return bots;
    };
}

TEST(TrayIcon, AnIconTheShellRefusedAtStartIsAddedAtTheNextGuardTick) {
    ProgramHarness h([](Program&) { return BotList{}; });
    h.world.shell.tray_add_failures = 3;  // the taskbar is not up yet
    h.Start();
    EXPECT_FALSE(h.world.shell.tray_icon);
    h.RunFor(2000);
    EXPECT_FALSE(h.world.shell.tray_icon);
    h.RunFor(1000);
    EXPECT_TRUE(h.world.shell.tray_icon);
    EXPECT_EQ(h.world.shell.tray_adds, 4);
    h.RunFor(5000);
    EXPECT_EQ(h.world.shell.tray_adds, 4) << "an icon shown is not added again";
}

TEST(TrayIcon, ANewShellGetsTheIconWhileTheProgramRunsOnly) {
    ProgramHarness h([](Program&) { return BotList{}; });
    h.Start();
    h.world.shell.tray_icon = false;  // the shell went away with it
    h.P().ShellRestarted();
    EXPECT_TRUE(h.world.shell.tray_icon);

    // Refused by the new shell as well: tried again at the guard's tick.
    h.world.shell.tray_icon = false;
    h.world.shell.tray_add_failures = 1;
    h.P().ShellRestarted();
    EXPECT_FALSE(h.world.shell.tray_icon);
    h.RunFor(1000);
    EXPECT_TRUE(h.world.shell.tray_icon);

    h.P().Exit();
    const int adds = h.world.shell.tray_adds;
    h.P().ShellRestarted();
    EXPECT_FALSE(h.world.shell.tray_icon);
    EXPECT_EQ(h.world.shell.tray_adds, adds);
}

// The model's flag says hidden; another program showed the real window all the same.
TEST(KeepHidden, AMainWindowShownByAnotherProgramIsHiddenWithinASecond) {
    ProgramHarness h([](Program&) { return BotList{}; });
    h.Start();
    h.RunFor(250);
    h.world.shell.main_window_shown = true;
    h.RunFor(999);
    EXPECT_FALSE(h.world.shell.main_window_shown);
}

// A close arriving while a bot answers (a message of the system, handled while the program
// waits for the Zone client): the answer is finished first, then the program ends, once.
TEST(ExitDuringAHandler, TheHandlerFinishesFirstAndTheBannersArePostedOnce) {
    ProgramHarness h(TwoLineBots());
    h.OpenRoom(RoomKind::FreeLobby);
    h.Start();
    h.P().MenuCommand(BotId::Joke);
    h.P().SelectOption(BotId::Joke, 2);
    h.P().PressCommand1(BotId::Joke);
    h.TakePosts();

    const std::string unloaded = UnloadedBanner();
    int closes = 0;
    h.world.zone.on_line = [&](RoomKind, const std::string& line) {
        // The first answer is out; the second is still to come. Then a second close arrives
        // while the Unloaded banner is posted.
        if ((line == "Me> first hi" || line == "Me> " + unloaded) && closes < 2) {
            ++closes;
            h.P().Exit();
        }
    };
    h.Say(RoomKind::FreeLobby, "Bob", "hi");
    h.RunFor(2000);

    EXPECT_EQ(closes, 2);
    EXPECT_EQ(h.TakePosts(), (std::vector<std::string>{"first hi", "second hi", unloaded}));
    EXPECT_TRUE(h.P().Ended());
    EXPECT_FALSE(h.world.shell.tray_icon);
}

struct EndOrder {
    std::vector<std::string> steps;
    void Watch(ProgramHarness& h) {
        h.world.shell.on_tray = [this](bool shown) {
            if (!shown) steps.push_back("icon removed");
        };
        h.world.zone.on_line = [this](RoomKind kind, const std::string& line) {
            steps.push_back(std::string(RoomKindName(kind)) + " " + line);
        };
    }
};

TEST(EndOfSession, TheIconGoesFirstThenTheBannersWhileExitKeepsItsOrder) {
    const std::string unloaded = "Me> " + UnloadedBanner();
    for (bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "Exit");
        FakeBotLog log;
        ProgramHarness h(FakeBots(log));
        h.OpenRoom(RoomKind::CdRomLobby);
        h.OpenRoom(RoomKind::FreeGameroom);
        h.Start();
        EndOrder order;
        order.Watch(h);
        if (closed) {
            h.P().Close();
        } else {
            h.P().Exit();
        }
        const std::vector<std::string> banners = {"CdRomLobby " + unloaded,
                                                  "FreeGameroom " + unloaded};
        std::vector<std::string> expected = banners;
        expected.insert(closed ? expected.begin() : expected.end(), "icon removed");
        EXPECT_EQ(order.steps, expected);
        EXPECT_TRUE(h.P().Ended());
        // Asked again, in either form: nothing more.
        h.P().Close();
        h.P().Exit();
        EXPECT_EQ(order.steps, expected);
    }
}

// The session ends while a message box or the tray menu holds a handler up: the settings are
// saved before the close returns, the icon is gone, and the banners follow the handler.
TEST(EndOfSession, TheSettingsAreSavedAtOnceEvenWhileABoxOrTheMenuIsOpen) {
    for (bool box : {true, false}) {
        SCOPED_TRACE(box ? "message box" : "tray menu");
        ProgramHarness h;
        h.OpenRoom(RoomKind::FreeLobby);
        h.Start();
        h.Open(BotId::Echo);
        h.P().ClickCheck(BotId::Echo, 1);
        h.P().TypeText(BotId::Echo, 0, "B");
        h.TakePosts();
        std::optional<std::string> saved;
        bool icon_at_close = true;
        std::size_t banners_at_close = 1;
        const auto session_ends = [&] {
            h.P().Close();
            const auto file = h.world.files.files.find(std::string(kSettingsFileName));
            if (file != h.world.files.files.end()) saved = file->second;
            icon_at_close = h.world.shell.tray_icon;
            banners_at_close = h.world.zone.TakePosts().size();
        };
        if (box) {
            h.world.shell.on_message = [&](const sim::SimShell::Message&) { session_ends(); };
            h.P().PressCommand1(BotId::Echo);  // "Name is too short."
        } else {
            h.world.shell.on_menu = session_ends;
            h.P().TrayMouse(kTrayRightButtonDown);
        }
        ASSERT_TRUE(saved.has_value());
        EXPECT_NE(saved->find("=B\r\n"), std::string::npos) << *saved;
        EXPECT_FALSE(icon_at_close);
        EXPECT_EQ(banners_at_close, 0u);
        EXPECT_EQ(h.TakePosts(), std::vector<std::string>{UnloadedBanner()});
        EXPECT_TRUE(h.P().Ended());
    }
}

}  // namespace
}  // namespace parlo
