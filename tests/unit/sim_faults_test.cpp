#include <gtest/gtest.h>

#include <array>

#include "platform/sim/sim_world.h"

namespace parlo::sim {
namespace {

// A world with a Free Lobby in front, a line in its chat and a ZoneMessage dialog behind it.
struct FaultWorld {
    SimWorld world;
    SimZoneClient::Room room;
    WindowHandle dialog = 0;

    FaultWorld() {
        dialog = world.zone.OpenZoneMessage("Bob", "psst");
        room = world.zone.OpenRoom(RoomKind::FreeLobby);
        world.zone.Say(RoomKind::FreeLobby, "Ann", "hello");
        world.files.files["LIST.log"] = "old\r\n";
    }
};

TEST(SimFaults, AtFullRateEveryCallOfTheProgramFailsAsThePlatformsDo) {
    FaultWorld f;
    SimDesktop& d = f.world.desktop;
    f.world.faults.SetRate(1.0);
    std::array<char, 64> buffer{};
    std::vector<WindowHandle> listed;
    d.ListTopLevelWindows(listed);

    // Windows gone between two calls: no owner, class, title, child or text.
    EXPECT_EQ(d.ClassName(f.room.top, buffer), 0u);
    EXPECT_EQ(d.Owner(f.room.display), 0u);
    EXPECT_EQ(d.Title(f.dialog), std::nullopt);
    EXPECT_EQ(d.FindChild(f.room.top, 0, "ZoneLobbyWnd"), 0u);
    EXPECT_EQ(d.LineCount(f.room.display), 0);
    EXPECT_EQ(d.Line(f.room.display, 0, 255), "");
    EXPECT_EQ(d.TextLength(f.room.display), 0);
    EXPECT_EQ(d.Text(f.room.display, 100), "");
    EXPECT_FALSE(d.SetText(f.room.input, "typed"));
    // Class lookups find nothing.
    EXPECT_EQ(d.FindTopLevel("ZoneLobbyClientWnd"), 0u);
    EXPECT_EQ(d.FindChild(0, 0, "#32770"), 0u);
    // Foreground and focus refused, keys rejected.
    EXPECT_FALSE(d.SetForeground(f.dialog));
    d.SetFocus(f.dialog);
    EXPECT_FALSE(d.InjectKeys("%{F4}", f.dialog));
    EXPECT_EQ(d.Foreground(), f.room.top);
    EXPECT_TRUE(f.world.zone.IsZoneMessageOpen(f.dialog));
    // A file write fails and the file keeps what it held.
    EXPECT_FALSE(f.world.faulty_files.Replace("LIST.log", "new\r\n"));
    EXPECT_EQ(f.world.faulty_files.Read("LIST.log"), "old\r\n");
    d.SendEnter(f.room.input);
    EXPECT_TRUE(f.world.zone.Posts().empty());

    EXPECT_EQ(f.world.faults.Struck(FaultKind::WindowGone), 10u);
    EXPECT_EQ(f.world.faults.Struck(FaultKind::NoTopLevel), 2u);
    EXPECT_EQ(f.world.faults.Struck(FaultKind::Refused), 2u);
    EXPECT_EQ(f.world.faults.Struck(FaultKind::KeysRejected), 1u);
    EXPECT_EQ(f.world.faults.Struck(FaultKind::WriteFailed), 1u);
    EXPECT_EQ(f.world.faults.Summary(),
              "10 windows gone, 2 class lookups empty, 2 focus refused, 1 keys rejected, "
              "1 writes failed");

    // The world itself goes on as before: its players talk, and nothing is really gone.
    EXPECT_TRUE(f.world.zone.Say(RoomKind::FreeLobby, "Ann", "still here"));
    EXPECT_EQ(d.EditText(f.room.display), "Ann> hello\r\nAnn> still here");
    EXPECT_EQ(d.TitleOf(f.dialog), "ZoneMessage");

    // Off again, every call works.
    f.world.faults.SetRate(0);
    EXPECT_EQ(d.FindTopLevel("ZoneLobbyClientWnd"), f.room.top);
    EXPECT_TRUE(d.SetForeground(f.dialog));
    EXPECT_TRUE(d.InjectKeys("%{F4}", f.dialog));
    EXPECT_FALSE(f.world.zone.IsZoneMessageOpen(f.dialog));
    EXPECT_TRUE(f.world.faulty_files.Replace("LIST.log", "new\r\n"));
    EXPECT_EQ(f.world.files.files["LIST.log"], "new\r\n");
}

// Which of 2000 lookups fail, as a string of 0 and 1.
std::string Pattern(SimFaults& faults) {
    std::string out;
    for (int i = 0; i < 2000; ++i) out += faults.Strike(FaultKind::NoTopLevel) ? '1' : '0';
    return out;
}

TEST(SimFaults, ASeededRateRepeatsAndLeavesTheProgramsChanceAlone) {
    SimFaults a, b, c;
    for (SimFaults* f : {&a, &b, &c}) f->SetRate(0.25);
    c.Seed(99);
    const std::string first = Pattern(a);
    EXPECT_EQ(first, Pattern(b)) << "the same seed fails the same calls";
    EXPECT_NE(first, Pattern(c));
    const auto failed = static_cast<double>(std::count(first.begin(), first.end(), '1'));
    EXPECT_NEAR(failed / 2000, 0.25, 0.04);

    // The program's generator draws the same values whether or not faults strike meanwhile.
    SimWorld calm, stormy;
    stormy.faults.SetRate(0.5);
    for (int i = 0; i < 100; ++i) {
        stormy.desktop.FindTopLevel("ZoneClient");
        EXPECT_EQ(calm.random.Next(), stormy.random.Next());
    }
    EXPECT_GT(stormy.faults.StruckTotal(), 0u);
}

}  // namespace
}  // namespace parlo::sim
