// The observer hears the program's work in the order it happens, as an event log writes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "program_harness.h"

namespace parlo {
namespace {

// Each callback is stored as one string in arrival order, so the test compares the exact sequence
// of events. OnPost drops the bot id.
struct RecordingObserver final : ProgramObserver {
    std::vector<std::string> events;
    void OnChatLine(RoomKind, std::string_view speaker, std::string_view text) override {
        events.push_back("chat " + std::string(speaker) + "> " + std::string(text));
    }
    void OnPost(RoomKind room, std::string_view text, BotId) override {
        events.push_back("post " + std::string(RoomKindName(room)) + " " + std::string(text));
    }
    void OnPostUnsent(RoomKind room, std::string_view text) override {
        events.push_back("unsent " + std::string(RoomKindName(room)) + " " + std::string(text));
    }
    // Bot ids are written as their integer values, which gives "start 2" for Echo and "start 8"
    // for ZmRedirect.
    void OnBotStarted(BotId bot) override {
        events.push_back("start " + std::to_string(static_cast<int>(bot)));
    }
    void OnBotStopped(BotId bot) override {
        events.push_back("stop " + std::to_string(static_cast<int>(bot)));
    }
    void OnZoneMessage(std::string_view sender, std::string_view text) override {
        events.push_back("zm " + std::string(sender) + ": " + std::string(text));
    }
};

TEST(ProgramObserverTest, HearsLinesPostsRunsAndRelays) {
    testing::ProgramHarness h;
    RecordingObserver observer;
    // The observer is set before Start so that the Loaded banner posted at start is heard.
    h.P().SetObserver(&observer);
    h.OpenRoom(RoomKind::CdRomLobby);
    h.Start();
    h.RunFor(2000);
    h.PressFromMenu(BotId::Echo);
    h.SayAndCollect(RoomKind::CdRomLobby, "Bob", "Hi~there");
    // Pressing Echo's menu item a second time stops it, which gives the stop event and the Off
    // banner.
    h.PressFromMenu(BotId::Echo);
    h.PressFromMenu(BotId::ZmRedirect);
    h.world.zone.OpenZoneMessage("Amy", "psst");
    h.RunFor(1000);
    // The observer is detached before any more chat so that "not heard" adds no event. It is also
    // declared after h, so it is destroyed first, and h must not keep a pointer to it.
    h.P().SetObserver(nullptr);
    h.SayAndCollect(RoomKind::CdRomLobby, "Bob", "not heard");

    // Only what went into a chat is a post: of the Loaded banners, the open room's.
    const std::vector<std::string> expected = {
        "post CdRomLobby " + LoadedBanner(),
        "chat Me> " + LoadedBanner(),
        "start 2",
        "post CdRomLobby " + Banner("Parlo v1.0 - EchoBOT: On"),
        "chat Me> " + Banner("Parlo v1.0 - EchoBOT: On"),
        "chat Bob> Hi~there",
        "post CdRomLobby Hi there",
        "chat Me> Hi there",
        "stop 2",
        "post CdRomLobby " + Banner("Parlo v1.0 - EchoBOT: Off "),
        "chat Me> " + Banner("Parlo v1.0 - EchoBOT: Off "),
        "start 8",
        "post CdRomLobby " + Banner("Parlo v1.0 - ZoneMessage Redirect: On"),
        "chat Me> " + Banner("Parlo v1.0 - ZoneMessage Redirect: On"),
        "zm Amy: psst",
        "post CdRomLobby Amy: psst",
        "chat Me> Amy: psst",
    };
    // Each post into the room is followed by the chat line it produces under the user's name "Me".
    EXPECT_EQ(observer.events, expected);
}

// With keystroke delivery, a post that could not be typed whole into the room is reported.
TEST(ProgramObserverTest, HearsAPostThatWasNotTypedWhole) {
    testing::ProgramHarness h;
    h.world.system.record.major = 4;  // Windows 98: keystroke delivery
    h.world.system.record.minor = 10;
    h.world.system.record.platform = 1;
    h.world.system.record.build = 2222;
    RecordingObserver observer;
    h.P().SetObserver(&observer);
    h.OpenRoom(RoomKind::FreeLobby);
    // Another top-level window becomes active after 3 keys, so the banner cannot be typed whole.
    // Only an unsent event is expected, with no post and no chat line.
    h.world.desktop.ActivateAfterKeys(h.world.desktop.CreateTopLevel("OtherChat"), 3);
    h.Start();
    EXPECT_TRUE(h.State().keystroke_delivery);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"unsent FreeLobby " + LoadedBanner()}));
}

}  // namespace
}  // namespace parlo
