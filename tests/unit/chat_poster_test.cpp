/*
 * Exercises ChatPoster against a simulated desktop and zone client in both delivery modes. Message
 * delivery places the text without touching the foreground or blocking input. Keystroke delivery
 * brings the room to the front, blocks input around the typing and empties the input box. Each
 * test opens rooms through world.zone, sets foreground windows, locks or refusals on
 * world.desktop, and posts once or more. It then checks the zone's recorded posts, the foreground
 * window, the input-block state and the PostResult. Every failure path shown must post nothing and
 * leave input unblocked.
 */
#include <gtest/gtest.h>

#include "platform/sim/sim_world.h"
#include "zone/chat_poster.h"

namespace parlo {
namespace {

using Post = sim::SimZoneClient::Post;

// Members are built in declaration order, so world exists before locator and poster are handed its
// desktop; each test gets a fresh world.
struct PosterTest : ::testing::Test {
    sim::SimWorld world;
    WindowLocator locator{world.desktop};
    ChatPoster poster{world.desktop, world.desktop, locator};
};

TEST_F(PosterTest, MessageDeliverySendsWithoutTakingTheFocus) {
    const auto& room = world.zone.OpenRoom(RoomKind::FreeLobby);
    const WindowHandle notepad = world.desktop.CreateTopLevel("Notepad");
    world.desktop.Activate(notepad);
    // Notepad holds the front, yet Message delivery must still reach the room and leave Notepad
    // where it is.
    poster.PostChat("hello room", RoomKind::FreeLobby, Delivery::Message);
    EXPECT_EQ(world.zone.Posts(), (std::vector<Post>{{RoomKind::FreeLobby, "hello room"}}));
    EXPECT_EQ(world.desktop.Foreground(), notepad);
    // Zero BlockInput calls shows that this path never locks the user's input at all.
    EXPECT_EQ(world.desktop.BlockInputCalls(), 0);
    // The simulated display shows the sent line with the "Me> " prefix, proof that the text
    // reached the room.
    EXPECT_EQ(world.desktop.EditText(room.display), "Me> hello room");
}

TEST_F(PosterTest, KeystrokeDeliveryTypesIntoTheRoomBroughtToTheFront) {
    const auto& room = world.zone.OpenRoom(RoomKind::FreeGameroom);
    // A draft already sits in the input box, so the test can see what typing does to it.
    world.desktop.SetText(room.input, "half-typed by the user");
    world.desktop.Activate(world.desktop.CreateTopLevel("Notepad"));
    poster.PostChat("gg all", RoomKind::FreeGameroom, Delivery::Keystroke);
    EXPECT_EQ(world.zone.Posts(), (std::vector<Post>{{RoomKind::FreeGameroom, "gg all"}}));
    EXPECT_EQ(world.desktop.Foreground(), room.top);
    EXPECT_FALSE(world.desktop.InputBlocked());
    // Two BlockInput calls, with input free afterwards, fit one block before typing and one
    // release after it.
    EXPECT_EQ(world.desktop.BlockInputCalls(), 2);
    // The user's draft is not put back: the box is left empty after the post.
    EXPECT_EQ(world.desktop.EditText(room.input), "");
}

// Chat text from other players is typed literally: it can never press keys.
TEST_F(PosterTest, KeystrokeDeliveryTypesCommandCharactersLiterally) {
    world.zone.OpenRoom(RoomKind::CdRomLobby);
    // Percent, plus, caret, tilde, braces, parentheses and brackets must each reach the room as
    // themselves, so the recorded post equals the input exactly.
    const std::string text = "50% off +tax ^_^ {Enter} (x) [y] ~ %{F4}";
    poster.PostChat(text, RoomKind::CdRomLobby, Delivery::Keystroke);
    EXPECT_EQ(world.zone.Posts(), (std::vector<Post>{{RoomKind::CdRomLobby, text}}));
}

TEST_F(PosterTest, KeystrokeDeliveryTypesNothingWhileAnotherWindowKeepsTheFront) {
    const auto& room = world.zone.OpenRoom(RoomKind::CdRomLobby);
    const WindowHandle busy = world.desktop.CreateTopLevel("OtherProgram");
    world.desktop.Activate(busy);
    // The foreground lock keeps busy in front, so the poster cannot bring the room forward.
    world.desktop.SetHoldsForegroundLock(busy, true);
    world.desktop.SetText(room.input, "draft");
    // No key may be sent while the room cannot come forward, but the draft is still cleared and
    // input is not left blocked.
    poster.PostChat("hello", RoomKind::CdRomLobby, Delivery::Keystroke);
    EXPECT_TRUE(world.zone.Posts().empty());
    EXPECT_EQ(world.desktop.EditText(room.input), "");  // emptied all the same
    EXPECT_FALSE(world.desktop.InputBlocked());
}

// The user brings another program to the front during a typed post, in the text or just before
// Enter: not one key more goes to that program, and the half-typed post is not sent.
TEST_F(PosterTest, APostCutOffByAnotherProgramInFrontSendsNothing) {
    const std::string text = "a long line of chat";
    // Two cut-off points: after 5 keys, in the middle of the text, and after text.size() keys,
    // when only Enter is left.
    for (int keys : {5, static_cast<int>(text.size())}) {
        SCOPED_TRACE(keys);
        // A fresh world for each pass, so the key handler and the pending activation do not carry
        // over to the next one.
        sim::SimWorld w;
        WindowLocator l{w.desktop};
        ChatPoster p{w.desktop, w.desktop, l};
        const auto& room = w.zone.OpenRoom(RoomKind::FreeLobby);
        const WindowHandle other = w.desktop.CreateTopLevel("OtherChat");
        int typed_there = 0;
        // Counts keys that land in the other window; the post must leave it at zero.
        w.desktop.SetKeyHandler(other, [&](const KeyToken&) { ++typed_there; });
        // The other window takes the front once this many keystrokes have gone to the room.
        w.desktop.ActivateAfterKeys(other, keys);

        // NotTyped with no post recorded: the typing stops when the front is lost, before Enter,
        // and other keeps the front.
        EXPECT_EQ(p.PostChat(text, RoomKind::FreeLobby, Delivery::Keystroke), PostResult::NotTyped);
        EXPECT_TRUE(w.zone.Posts().empty());
        EXPECT_EQ(w.desktop.EditText(room.input), "");
        EXPECT_EQ(typed_there, 0);
        EXPECT_EQ(w.desktop.Foreground(), other);
        EXPECT_FALSE(w.desktop.InputBlocked());
    }
}

TEST_F(PosterTest, ARejectedKeySequenceIsNotPostedAndInputIsReleased) {
    world.zone.OpenRoom(RoomKind::CdRomLobby);
    // Only the next key sequence is refused: the second PostChat below goes through, so a refusal
    // does not stick.
    world.desktop.RejectNextKeySequence();
    poster.PostChat("hello", RoomKind::CdRomLobby, Delivery::Keystroke);
    EXPECT_TRUE(world.zone.Posts().empty());
    EXPECT_FALSE(world.desktop.InputBlocked());
    poster.PostChat("again", RoomKind::CdRomLobby, Delivery::Keystroke);
    EXPECT_EQ(world.zone.Posts().size(), 1u);
}

// The gameroom post is delivered. A top-level window created by hand with a lobby-like name is not
// reached by the CdRomLobby lookup, so "direct" is the only recorded post.
TEST_F(PosterTest, OnlyTheCdRomGameroomFallsBackToAnAtlScan) {
    world.zone.OpenRoom(RoomKind::CdRomGameroom);
    poster.PostChat("direct", RoomKind::CdRomGameroom, Delivery::Message);
    // A lobby window the direct lookup cannot find is not posted to.
    const WindowHandle lobby = world.desktop.CreateTopLevel("zonelobbywindowX");
    (void)lobby;
    poster.PostChat("lost", RoomKind::CdRomLobby, Delivery::Message);
    EXPECT_EQ(world.zone.Posts(), (std::vector<Post>{{RoomKind::CdRomGameroom, "direct"}}));
}

TEST_F(PosterTest, MissingWindowsAndBadKindsPostNothing) {
    for (Delivery delivery : {Delivery::Message, Delivery::Keystroke}) {
        // Every kind from -1 to 4, with no room open, must post nothing for either delivery and
        // must not leave input blocked.
        for (int kind : {0, 1, 2, 3, 4, -1}) {
            poster.PostChat("nobody hears", static_cast<RoomKind>(kind), delivery);
        }
    }
    world.zone.OpenRoom(RoomKind::FreeLobby);
    // Kind 4 posts nothing even once a FreeLobby room exists, so it is not taken for that room.
    poster.PostChat("nope", static_cast<RoomKind>(4), Delivery::Message);
    EXPECT_TRUE(world.zone.Posts().empty());
    EXPECT_FALSE(world.desktop.InputBlocked());
}

TEST_F(PosterTest, ABrokenPathBelowTheRoomPostsNothingAndSaysSo) {
    const auto& room = world.zone.OpenRoom(RoomKind::FreeLobby);
    // Destroying the room window's first child breaks the path from the room window down to its
    // input box.
    world.desktop.Destroy(world.desktop.Children(room.top).front());
    // Both deliveries report NoInput for the broken path, not a generic failure, and neither
    // leaves input blocked.
    EXPECT_EQ(poster.PostChat("hello", RoomKind::FreeLobby, Delivery::Message),
              PostResult::NoInput);
    EXPECT_EQ(poster.PostChat("hello", RoomKind::FreeLobby, Delivery::Keystroke),
              PostResult::NoInput);
    EXPECT_TRUE(world.zone.Posts().empty());
    EXPECT_FALSE(world.desktop.InputBlocked());
}

// An input box that refuses our text: nothing is sent, above all not the user's own draft that
// stays in the box, and the result says so.
TEST_F(PosterTest, ATextTheInputBoxRefusesSendsNothing) {
    const auto& room = world.zone.OpenRoom(RoomKind::FreeLobby);
    world.desktop.SetText(room.input, "half-typed by the user");
    // From here every SetText on room.input is refused, so the user's draft stays in the box.
    world.desktop.RefuseSetText(room.input);
    EXPECT_EQ(poster.PostChat("hello", RoomKind::FreeLobby, Delivery::Message),
              PostResult::NotPlaced);
    // Unlike the held-foreground test, the refusal leaves the draft in place, and nothing is typed
    // or sent on top of it.
    EXPECT_EQ(poster.PostChat("hello", RoomKind::FreeLobby, Delivery::Keystroke),
              PostResult::NotTyped);
    EXPECT_TRUE(world.zone.Posts().empty());
    EXPECT_EQ(world.desktop.EditText(room.input), "half-typed by the user");
    EXPECT_FALSE(world.desktop.InputBlocked());
    // Handle 0 lifts the refusal, after which the same Message post is Delivered.
    world.desktop.RefuseSetText(0);
    EXPECT_EQ(poster.PostChat("hello", RoomKind::FreeLobby, Delivery::Message),
              PostResult::Delivered);
    EXPECT_EQ(world.zone.Posts(), (std::vector<Post>{{RoomKind::FreeLobby, "hello"}}));
}

}  // namespace
}  // namespace parlo
