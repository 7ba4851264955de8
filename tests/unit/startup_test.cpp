/*
 * Runs Program against a simulated world through ProgramHarness. The tests cover start-up, a
 * second instance, the keystroke-delivery choice made from the OS record, the poll rhythm after a
 * restart, clock seeding, the tray icon's mouse handling, keeping the main window hidden, and
 * exit. FakeBots record into a FakeBotLog, so a test can see when bot windows load. Posts are read
 * from the harness with TakePosts or TakePostsWithRooms, and a test takes them before an action so
 * later checks see only what that action posted.
 */
#include <gtest/gtest.h>

#include "app/startup.h"
#include "fake_bot.h"
#include "program_harness.h"

namespace parlo {
namespace {

using testing::FakeBotLog;
using testing::FakeBots;
using testing::ProgramHarness;
using Post = sim::SimZoneClient::Post;

// The rooms are opened CdRomGameroom first, yet FreeLobby gets its banner first, so banners follow
// room kind order, not opening order.
TEST(StartUp, BannersGoToOpenRoomsInKindOrderAndTheProgramIsReady) {
    FakeBotLog log;
    ProgramHarness h(FakeBots(log));
    h.OpenRoom(RoomKind::CdRomGameroom);
    h.OpenRoom(RoomKind::FreeLobby);
    // The stale check mark and the shown main window set up a state that Start must reset.
    h.P().Main().menu[1].checked = true;  // a stale mark from nowhere
    h.P().Main().visible = true;

    h.Start();

    const std::string loaded = LoadedBanner();
    EXPECT_EQ(h.TakePostsWithRooms(), (std::vector<Post>{{RoomKind::FreeLobby, loaded},
                                                         {RoomKind::CdRomGameroom, loaded}}));
    EXPECT_TRUE(loaded.starts_with("\u2022\u2022\u2022 Parlo v1.0 : Loaded ")) << loaded;
    EXPECT_TRUE(loaded.ends_with(" \u2022\u2022\u2022")) << loaded;
    EXPECT_TRUE(h.world.shell.tray_icon);
    EXPECT_EQ(h.world.shell.tray_tip, "Parlo v1.0");
    EXPECT_FALSE(h.world.shell.in_task_list);
    EXPECT_FALSE(h.P().Main().visible);
    for (const MenuItem& item : h.P().Main().menu) EXPECT_FALSE(item.checked) << item.caption;
    // Start enables Timer1 and Timer2 but leaves Timer4 off.
    EXPECT_TRUE(h.world.timers.IsEnabled(TimerId::Timer1));
    EXPECT_TRUE(h.world.timers.IsEnabled(TimerId::Timer2));
    EXPECT_FALSE(h.world.timers.IsEnabled(TimerId::Timer4));
    EXPECT_FALSE(h.P().ContentTables().yomomma.empty());
    EXPECT_FALSE(h.P().ContentTables().attack_damages.empty());
    EXPECT_TRUE(h.P().Running());
    // Windows load at the first bot command, not at start-up.
    EXPECT_TRUE(log.loads.empty());
    EXPECT_TRUE(h.world.shell.messages.empty());
}

TEST(StartUp, UnloadedBannerMatchesTheLoadedOne) {
    const std::string loaded = LoadedBanner();
    const std::string unloaded = UnloadedBanner();
    const std::string head = "\u2022\u2022\u2022 Parlo v1.0 : ";
    ASSERT_TRUE(unloaded.starts_with(head + "Unloaded ")) << unloaded;
    // The same notice and credit line follow.
    EXPECT_EQ(loaded.substr(head.size() + 6), unloaded.substr(head.size() + 8));
}

TEST(StartUp, ASecondInstanceEndsAtOnceAndLeavesTheFirstRunning) {
    FakeBotLog log;
    ProgramHarness h(FakeBots(log));
    h.OpenRoom(RoomKind::FreeLobby);
    h.Start();
    h.TakePosts();
    // The shell now reports another instance, so the next Program's Start must stop at once.
    h.world.shell.another_instance = true;
    h.world.shell.tray_icon = false;  // so a second icon would show
    {
        Program second(h.world.platform(), FakeBots(log));
        second.Start();
        EXPECT_TRUE(second.Ended());
        EXPECT_FALSE(second.Running());
        // The icon stays off, so the second program added no icon of its own.
        EXPECT_FALSE(h.world.shell.tray_icon);
        EXPECT_TRUE(h.TakePosts().empty());
        // An ended program ignores tray clicks and opens no menu.
        second.TrayMouse(kTrayRightButtonDown);
        EXPECT_EQ(h.world.shell.menu_pop_ups, 0);
    }
    // The first one still owns the timers: its guard and its poll run.
    h.P().Main().visible = true;
    h.P().MenuCommand(BotId::Sex);
    h.P().PressCommand1(BotId::Sex);
    h.RunFor(1000);
    EXPECT_FALSE(h.P().Main().visible);
    h.world.zone.OpenRoom(RoomKind::CdRomLobby);
    // A newly opened room still gets polled, and the pressed SexBOT answers.
    h.SayAndPoll(RoomKind::CdRomLobby, "Bob", "hello");
    EXPECT_EQ(h.TakePosts().back(), "SexBOT heard hello");
}

// Version fills only the version, the platform and csd, and leaves the other fields at their
// defaults.
OsVersionRecord Version(std::uint32_t major, std::uint32_t minor, std::uint32_t platform,
                        std::string csd = {}) {
    OsVersionRecord r;
    r.major = major;
    r.minor = minor;
    r.platform = platform;
    r.csd = std::move(csd);
    return r;
}

TEST(StartUp, TheSystemChoosesTheDelivery) {
    struct Case {
        const char* name;
        std::optional<OsVersionRecord> record;
        bool keystrokes;
    } cases[] = {
        {"Windows 95", Version(4, 0, 1), true},
        {"Windows 95 OSR2", Version(4, 0, 1, " C"), true},
        {"Windows 98", Version(4, 10, 1), true},
        {"Windows 98 SE", Version(4, 10, 1, " A "), true},
        {"Windows ME", Version(4, 90, 1), true},
        {"Windows NT 4.0", Version(4, 0, 2, "Service Pack 6"), false},
        {"Windows 2000", Version(5, 0, 2), false},
        {"Windows XP", Version(5, 1, 2), false},
        {"Windows .NET", Version(5, 2, 2), false},
        {"Windows NT 3.51", Version(3, 51, 2), false},
        {"unknown", Version(6, 0, 2), false},
        {"failed query", std::nullopt, false},
    };
    for (const Case& c : cases) {
        // A fresh harness for each case, so each Start reads only its own record or failure.
        ProgramHarness h([](Program&) { return BotList{}; });
        if (c.record) {
            h.world.system.record = *c.record;
        } else {
            h.world.system.fail = true;
        }
        h.Start();
        // Keystroke delivery is chosen only for the platform 1 rows. Platform 2, an unknown
        // version and a failed query all give false.
        EXPECT_EQ(h.State().keystroke_delivery, c.keystrokes) << c.name;
    }
    // The name lookup is exact and case-sensitive, and an empty name gives false.
    EXPECT_TRUE(KeystrokeDeliveryFor("Windows 98 SE"));
    EXPECT_FALSE(KeystrokeDeliveryFor("windows 98 se"));
    EXPECT_FALSE(KeystrokeDeliveryFor(""));
}

// The timers outlive a program in its world; a new start must not inherit the fast rhythm.
TEST(StartUp, AProgramStartedAgainPollsOnceASecondUntilItFindsTheClient) {
    sim::SimWorld world;
    world.zone.OpenRoom(RoomKind::FreeLobby);
    {
        Program first(world.platform(), [](Program&) { return BotList{}; });
        first.Start();
        world.timers.RunFor(2000);
        // ASSERT here because the check on the second program means something only if the first
        // reached the 100 ms rhythm.
        ASSERT_EQ(world.timers.Interval(TimerId::Timer1), 100);
        first.Exit();
    }
    world.zone.CloseRoom(RoomKind::FreeLobby);
    Program second(world.platform(), [](Program&) { return BotList{}; });
    second.Start();
    // With no room open, the new start returns to 1000 ms, and the next poll is due a full second
    // from now.
    EXPECT_EQ(world.timers.Interval(TimerId::Timer1), 1000);
    EXPECT_EQ(world.timers.NextDue(TimerId::Timer1), world.timers.NowMs() + 1000);
}

TEST(StartUp, SeedsTheGeneratorFromTheClockOnce) {
    // CountingRandom counts SeedFromClock calls, and Next returns a fixed 0.5.
    struct CountingRandom final : RandomSource {
        int seeds = 0;
        void SeedFromClock() override { ++seeds; }
        double Next() override { return 0.5; }
    } random;
    sim::SimWorld world;
    // The platform is built by hand so the counting source replaces the world's random source,
    // while every other part comes from the world.
    Platform platform{world.desktop, world.desktop, world.timers, random,
                      world.shell,   world.files,   world.system};
    Program program(platform, [](Program&) { return BotList{}; });
    program.Start();
    program.Start();
    // Start is called twice, yet the clock seeds the generator only once.
    EXPECT_EQ(random.seeds, 1);
}

TEST(TrayIcon, OnlyAButtonPressOpensTheMenu) {
    ProgramHarness h([](Program&) { return BotList{}; });
    // Before Start a button press opens no menu.
    h.P().TrayMouse(kTrayLeftButtonDown);
    EXPECT_EQ(h.world.shell.menu_pop_ups, 0) << "before start-up";
    h.Start();
    struct Case {
        int message;
        int pop_ups;
    } cases[] = {
        {512, 0},  // movement
        {513, 1},  // left button down
        {514, 0},  // left button up
        {515, 0},  // left double click
        {516, 1},  // right button down
        {517, 0},  // right button up
        {518, 0},  // right double click
        {519, 0},  // middle button
        {0, 0},   {-513, 0},
    };
    for (const Case& c : cases) {
        // The counter is reset for each case, so each message's own pop-ups are counted.
        h.world.shell.menu_pop_ups = 0;
        h.P().TrayMouse(c.message);
        EXPECT_EQ(h.world.shell.menu_pop_ups, c.pop_ups) << c.message;
    }
}

TEST(KeepHidden, TheMainWindowAndTheTaskListEntryHideWithinASecond) {
    ProgramHarness h([](Program&) { return BotList{}; });
    h.Start();
    // Running 250 ms first puts the show part way between keep-hidden checks.
    h.RunFor(250);
    h.P().Main().visible = true;
    h.world.shell.in_task_list = true;
    // 999 ms after being shown, the main window and the task list entry must both be hidden.
    h.RunFor(999);
    EXPECT_FALSE(h.P().Main().visible);
    EXPECT_FALSE(h.world.shell.in_task_list);
}

TEST(Exit, UnloadedBannersOnlyAndEverythingGoes) {
    FakeBotLog log;
    ProgramHarness h(FakeBots(log));
    h.OpenRoom(RoomKind::FreeGameroom);
    h.OpenRoom(RoomKind::CdRomLobby);
    h.Start();
    h.Open(BotId::Echo);
    h.P().SelectOption(BotId::Sex, 3);
    h.Open(BotId::Sex);
    h.Press(BotId::Sex);
    // The window is reopened, so Exit meets a visible window.
    h.Open(BotId::Sex);  // its window stays open during Exit
    h.TakePosts();

    h.P().Exit();

    const std::string unloaded = UnloadedBanner();
    // Exit posts only Unloaded banners, in room kind order like the start-up banners.
    EXPECT_EQ(h.TakePostsWithRooms(), (std::vector<Post>{{RoomKind::CdRomLobby, unloaded},
                                                         {RoomKind::FreeGameroom, unloaded}}));
    EXPECT_TRUE(h.State().exiting);
    // SexBOT is still reported as running after Exit, but its window and the others are unloaded
    // and hidden.
    EXPECT_EQ(h.RunningBot(), BotId::Sex);
    EXPECT_TRUE(h.P().Runs().AnyRunning());
    for (BotId id : {BotId::Sex, BotId::Echo, BotId::ZmEcho}) {
        EXPECT_FALSE(h.Window(id).loaded);
        EXPECT_FALSE(h.Window(id).visible);
    }
    EXPECT_FALSE(h.world.shell.tray_icon);
    EXPECT_TRUE(h.P().Ended());

    // Nothing runs any more: no poll, no minute tick, no menu.
    h.Say(RoomKind::FreeGameroom, "Bob", "anyone?");
    // Ten simulated minutes after a message pass with no post, so neither the poll nor the minute
    // tick runs after Exit.
    h.RunFor(10 * 60 * 1000);
    EXPECT_TRUE(h.TakePosts().empty());
    h.P().TrayMouse(kTrayLeftButtonDown);
    EXPECT_EQ(h.world.shell.menu_pop_ups, 0);
    // A second Exit posts no banners again.
    h.P().Exit();
    EXPECT_TRUE(h.TakePosts().empty());
}

}  // namespace
}  // namespace parlo
