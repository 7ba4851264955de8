#include <gtest/gtest.h>

#include "platform/counting_window_system.h"
#include "platform/sim/sim_world.h"
#include "zone/window_locator.h"

namespace parlo {
namespace {

struct LocatorTest : ::testing::Test {
    sim::SimWorld world;
    WindowLocator locator{world.desktop};
};

TEST_F(LocatorTest, WalksEveryRoomKindToItsChatControls) {
    for (RoomKind kind : kAllRoomKinds) {
        const auto& room = world.zone.OpenRoom(kind);
        const WindowHandle top = locator.FindRoomWindow(kind);
        EXPECT_EQ(top, room.top) << RoomKindName(kind);
        EXPECT_EQ(locator.FindChatDisplay(kind, top), room.display) << RoomKindName(kind);
        EXPECT_EQ(locator.FindChatInput(kind, top), room.input) << RoomKindName(kind);
    }
}

TEST_F(LocatorTest, NoClientMeansNoWindows) {
    for (RoomKind kind : kAllRoomKinds) {
        EXPECT_EQ(locator.FindRoomWindow(kind), 0u);
        EXPECT_EQ(locator.FindChatDisplay(kind, 0), 0u);
    }
    EXPECT_EQ(locator.FindUnownedAtl(), 0u);
    EXPECT_EQ(locator.FindRoomWindow(static_cast<RoomKind>(4)), 0u);
}

TEST_F(LocatorTest, ByClassScanTakesTheRearmostAtlScanTheFrontmost) {
    sim::SimDesktop& d = world.desktop;
    const WindowHandle rear = d.CreateTopLevel("zonelobbyclientwnd");
    const WindowHandle front = d.CreateTopLevel("ZoneLobbyClientWnd");
    EXPECT_EQ(locator.FindUnownedByClass("zonelobbyclientwnd"), rear);
    EXPECT_NE(rear, front);

    const WindowHandle atl_rear = d.CreateTopLevel("atl:00aa");
    const WindowHandle atl_front = d.CreateTopLevel("ATL:00BB");
    EXPECT_EQ(locator.FindUnownedAtl(), atl_front);
    EXPECT_NE(atl_rear, atl_front);
}

// The scan runs every poll while the chosen room is not open: where no window has the class,
// the other programs' windows are not each asked for theirs.
TEST_F(LocatorTest, AScanForAClassNoWindowHasIsOneCall) {
    sim::SimDesktop& d = world.desktop;
    for (int i = 0; i < 30; ++i) d.CreateTopLevel("OtherProgram" + std::to_string(i));
    const WindowHandle lobby = d.CreateTopLevel("zonelobbywindow");
    CountingWindowSystem counted(d);
    WindowLocator counted_locator(counted);
    EXPECT_EQ(counted_locator.FindUnownedByClass("zonelobbyclientwnd"), 0u);
    EXPECT_EQ(counted.RoundTrips(), 1u);
    EXPECT_EQ(counted_locator.FindUnownedByClass("zonelobbywindow"), lobby);
}

TEST_F(LocatorTest, OwnedWindowsAreNeverReturnedByAScan) {
    sim::SimDesktop& d = world.desktop;
    const WindowHandle owner = d.CreateTopLevel("SomeProgram");
    d.CreateTopLevel("atl:tool", "", owner);
    d.CreateTopLevel("zonelobbywindow", "", owner);
    EXPECT_EQ(locator.FindUnownedAtl(), 0u);
    EXPECT_EQ(locator.FindUnownedByClass("zonelobbywindow"), 0u);
}

TEST_F(LocatorTest, AGameroomOfAnotherAtlClassIsFoundByTheFallback) {
    sim::SimDesktop& d = world.desktop;
    const auto& room = world.zone.OpenRoom(RoomKind::CdRomGameroom);
    // Re-create the same tree under an "atl:" class of another build of the client.
    const WindowHandle other = d.CreateTopLevel("ATL:0042ABCD");
    const WindowHandle board = d.CreateChild(other, "AtlAxWin");
    const WindowHandle second = d.CreateChild(other, "AtlAxWin");
    const WindowHandle control = d.CreateChild(second, "ChatControl");
    const WindowHandle ax = d.CreateChild(control, "AtlAxWin");
    const WindowHandle chat = d.CreateChild(ax, "ZoneChat");
    const WindowHandle input = d.CreateChild(chat, "RichEdit20W");
    d.CreateChild(chat, "RichEdit20W");
    (void)board;
    d.Destroy(room.top);
    const WindowHandle top = locator.FindRoomWindow(RoomKind::CdRomGameroom);
    EXPECT_EQ(top, other);
    EXPECT_EQ(locator.FindChatInput(RoomKind::CdRomGameroom, top), input);
}

TEST_F(LocatorTest, AWindowThatVanishesDuringTheScanIsPassedOver) {
    sim::SimDesktop& d = world.desktop;
    const WindowHandle rear = d.CreateTopLevel("zonelobbywindow");
    const WindowHandle front = d.CreateTopLevel("zonelobbywindow");
    d.VanishAfterNextEnumeration(rear);  // listed, then gone before its class is asked
    EXPECT_EQ(locator.FindUnownedByClass("zonelobbywindow"), front);
}

TEST_F(LocatorTest, ACdRomLobbyWithOnlyFourManagerChildrenHasNoChat) {
    sim::SimDesktop& d = world.desktop;
    const WindowHandle top = d.CreateTopLevel("zonelobbywindow");
    const WindowHandle ax = d.CreateChild(top, "atlaxwin");
    const WindowHandle manager = d.CreateChild(ax, "windowmanager");
    WindowHandle fourth = 0;
    for (int i = 0; i < 4; ++i) fourth = d.CreateChild(manager, "atlaxwin");
    const WindowHandle control = d.CreateChild(fourth, "chatcontrol");
    const WindowHandle ax2 = d.CreateChild(control, "atlaxwin");
    const WindowHandle chat = d.CreateChild(ax2, "zonechat");
    d.CreateChild(chat, "richedit20w");
    d.CreateChild(chat, "richedit20w");
    EXPECT_EQ(locator.FindChatDisplay(RoomKind::CdRomLobby, top), 0u);
    EXPECT_EQ(locator.FindChatInput(RoomKind::CdRomLobby, top), 0u);
}

}  // namespace
}  // namespace parlo
