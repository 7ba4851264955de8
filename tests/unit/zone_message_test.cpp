// The ZoneMessage dialog access and the two relay bots against the simulated Zone client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/all_bots.h"
#include "program_harness.h"
#include "zone/zone_message.h"

namespace parlo {
namespace {

using testing::ProgramHarness;
using Post = sim::SimZoneClient::Post;
using Reply = sim::SimZoneClient::Reply;

constexpr RoomKind kRoom = RoomKind::CdRomLobby;
constexpr BotId kRedirect = BotId::ZmRedirect;
constexpr BotId kEcho = BotId::ZmEcho;

std::string B(const std::string& words) {
    return "\u2022\u2022\u2022 " + words + " \u2022\u2022\u2022";
}

BotList RelayBots(Program& p) {
    BotList bots;
    bots.push_back(MakeZmEchoBot(p));
    bots.push_back(MakeZmRedirectBot(p));
    bots.push_back(MakeCustomBotA(p));
    return bots;
}

// --- Dialog access ----------------------------------------------------------------------

struct Dialogs : ::testing::Test {
    sim::SimWorld world;
    ZoneMessageDialogs dialogs{world.desktop, world.desktop, world.timers};
};

TEST_F(Dialogs, ReadsTheMessageAndTheSenderOfTheFrontmostZoneMessage) {
    const WindowHandle first = world.zone.OpenZoneMessage("Amy", "first");
    const WindowHandle second = world.zone.OpenZoneMessage("Bob", "Hi {there} ~ +^%");
    EXPECT_EQ(dialogs.FindFrontmost(), second);
    const std::optional<ZoneMessageContent> content = dialogs.Read(second);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->sender, "Bob");
    EXPECT_EQ(content->text, "Hi {there} ~ +^%");
    EXPECT_EQ(dialogs.Read(first)->text, "first");
}

TEST_F(Dialogs, OnlyATitleBeginningWithZoneMessageCounts) {
    struct Case {
        std::string title;
        bool found;
    } cases[] = {
        {"ZoneMessage", true},   {"ZoneMessage from Bob", true}, {"ZoneMessages", true},
        {"Zonemessage", false},  {"ZoneMessag", false},          {"", false},
        {" ZoneMessage", false},
    };
    for (const auto& c : cases) {
        sim::SimWorld w;
        ZoneMessageDialogs d{w.desktop, w.desktop, w.timers};
        const WindowHandle dialog = w.zone.OpenZoneMessage("Bob", "text");
        w.desktop.SetTitle(dialog, c.title);
        EXPECT_EQ(d.FindFrontmost(), c.found ? dialog : 0) << c.title;
    }
}

TEST_F(Dialogs, ADialogOfAnotherProgramInFrontHidesTheZoneMessage) {
    world.zone.OpenZoneMessage("Bob", "text");
    const WindowHandle other = world.desktop.CreateTopLevel("#32770", "Save As");
    world.desktop.Activate(other);
    EXPECT_EQ(dialogs.FindFrontmost(), 0u);
    world.desktop.Destroy(other);
    EXPECT_NE(dialogs.FindFrontmost(), 0u);
}

TEST_F(Dialogs, MissingStaticsReadAsEmptyNotAsEarlierOnes) {
    const WindowHandle dialog = world.desktop.CreateTopLevel("#32770", "ZoneMessage");
    world.desktop.CreateChild(dialog, "CStatic", "one");
    world.desktop.CreateChild(dialog, "CStatic", "two");
    world.desktop.CreateChild(dialog, "CStatic", "the message");
    world.desktop.CreateChild(dialog, "CStatic", "From:");
    EXPECT_EQ(dialogs.Read(dialog)->text, "the message");
    EXPECT_EQ(dialogs.Read(dialog)->sender, "");
}

// The 3rd static of a ZoneMessage dialog, where its message is.
WindowHandle MessageStatic(sim::SimDesktop& desktop, WindowHandle dialog) {
    int seen = 0;
    for (WindowHandle child : desktop.Children(dialog)) {
        if (desktop.ClassOf(child) == "CStatic" && ++seen == 3) return child;
    }
    return 0;
}

TEST_F(Dialogs, ATextThatCannotBeReadIsNotAnEmptyMessage) {
    const WindowHandle dialog = world.zone.OpenZoneMessage("Bob", "hello");
    world.desktop.LeaveTextUnanswered(MessageStatic(world.desktop, dialog));
    EXPECT_EQ(dialogs.Read(dialog), std::nullopt);
    world.desktop.LeaveTextUnanswered(0);
    EXPECT_EQ(dialogs.Read(dialog)->text, "hello");

    const WindowHandle empty = world.zone.OpenZoneMessage("Bob", "");
    EXPECT_EQ(dialogs.Read(empty)->text, "");
    world.desktop.Destroy(empty);
    EXPECT_EQ(dialogs.Read(empty), std::nullopt);
    EXPECT_EQ(dialogs.Read(0), std::nullopt);
}

TEST_F(Dialogs, ReplyAndCloseTypeOnlyIntoTheDialogAndAlwaysReleaseTheInput) {
    const WindowHandle dialog = world.zone.OpenZoneMessage("Bob", "x");
    EXPECT_TRUE(dialogs.Reply(dialog, "a~b {Enter} %{F4} (c) [d] +^"));
    EXPECT_EQ(world.zone.Replies(), (std::vector<Reply>{{"Bob", "a~b {Enter} %{F4} (c) [d] +^"}}));
    EXPECT_FALSE(world.desktop.InputBlocked());
    EXPECT_TRUE(world.zone.IsZoneMessageOpen(dialog));

    world.desktop.RefuseForeground(dialog);
    const WindowHandle other = world.desktop.CreateTopLevel("Notepad", "notes");
    world.desktop.Activate(other);
    EXPECT_FALSE(dialogs.Reply(dialog, "again"));
    EXPECT_FALSE(dialogs.Close(dialog));
    EXPECT_EQ(world.zone.Replies().size(), 1u);
    EXPECT_TRUE(world.zone.IsZoneMessageOpen(dialog));
    EXPECT_FALSE(world.desktop.InputBlocked());

    world.desktop.RefuseForeground(0);
    EXPECT_TRUE(dialogs.Close(dialog));
    EXPECT_FALSE(world.zone.IsZoneMessageOpen(dialog));
    EXPECT_FALSE(world.desktop.InputBlocked());
}

// --- The relay bots ---------------------------------------------------------------------

struct Relay : ::testing::Test {
    ProgramHarness h{RelayBots};

    void SetUp() override {
        h.Start();
        h.OpenRoom(kRoom);
        h.RunFor(1000);
        h.Open(kRedirect);
        h.P().CloseWindow(kRedirect);
        h.TakePosts();
    }
    SettingsWindow& W(BotId bot) { return h.Window(bot); }
    std::vector<Post> Press(BotId bot) {
        h.Open(bot);
        h.Press(bot);
        h.RunFor(1000);
        return h.TakePostsWithRooms();
    }
    // A message pops up; the program gets a second to deal with it.
    WindowHandle Message(std::string_view sender, std::string_view text) {
        const WindowHandle dialog = h.world.zone.OpenZoneMessage(sender, text);
        h.RunFor(1000);
        return dialog;
    }
    bool Open(WindowHandle dialog) const { return h.world.zone.IsZoneMessageOpen(dialog); }
    bool Blocked() const { return h.world.desktop.InputBlocked(); }
    std::vector<Post> Posts() { return h.TakePostsWithRooms(); }
};

TEST_F(Relay, RedirectStartsAndStopsWithItsBanners) {
    EXPECT_EQ(Press(kRedirect),
              (std::vector<Post>{{kRoom, B("Parlo v1.0 - ZoneMessage Redirect: On")}}));
    EXPECT_TRUE(W(kRedirect).ShowsStop());
    EXPECT_FALSE(h.world.timers.IsEnabled(TimerId::Timer4));
    EXPECT_EQ(Press(kRedirect),
              (std::vector<Post>{{kRoom, B("Parlo v1.0 - ZoneMessage Redirect: Off ")}}));
    EXPECT_FALSE(W(kRedirect).ShowsStop());
    EXPECT_EQ(h.RunningBot(), BotId::None);
}

TEST_F(Relay, RedirectFormIsChosenByTheSenderNameBoxes) {
    EXPECT_EQ(W(kRedirect).checks[0].caption, "Sender Name is included.");
    EXPECT_EQ(W(kRedirect).checks[1].caption, "Sender Name is NOT included.");
    EXPECT_TRUE(W(kRedirect).IsTicked(0));
    Press(kRedirect);

    const WindowHandle first = Message("Bob", "hi~there {x} +1");
    EXPECT_EQ(Posts(), (std::vector<Post>{{kRoom, "Bob: hi there {x} +1"}}));
    EXPECT_FALSE(Open(first));
    EXPECT_FALSE(Blocked());

    // The boxes stay live while the bot runs.
    h.P().ClickCheck(kRedirect, 1);
    const WindowHandle second = Message("Amy", "no name");
    EXPECT_EQ(Posts(), (std::vector<Post>{{kRoom, "no name"}}));
    EXPECT_FALSE(Open(second));
    EXPECT_FALSE(Blocked());
}

TEST_F(Relay, TheRoomOptionOnlyChoosesTheRoom) {
    h.OpenRoom(RoomKind::FreeLobby);
    h.RunFor(1000);
    h.TakePosts();
    h.Open(kRedirect);
    h.P().SelectOption(kRedirect, 2);  // Free Lobby
    h.Press(kRedirect);
    h.RunFor(1000);
    Posts();
    Message("Bob", "to the free lobby");
    EXPECT_EQ(Posts(), (std::vector<Post>{{RoomKind::FreeLobby, "Bob: to the free lobby"}}));

    Press(kRedirect);  // STOP
    h.P().ClickCheck(kRedirect, 1);
    h.P().SelectOption(kRedirect, 0);
    Press(kRedirect);
    Message("Bob", "to the cd-rom lobby");
    EXPECT_EQ(Posts(), (std::vector<Post>{{kRoom, "to the cd-rom lobby"}}));
}

TEST_F(Relay, KeystrokeDeliveryPostsAndStillClosesTheDialog) {
    h.State().keystroke_delivery = true;
    Press(kRedirect);
    const WindowHandle dialog = Message("Bob", "typed ~ {Enter} %{F4}");
    EXPECT_EQ(Posts(), (std::vector<Post>{{kRoom, "Bob: typed   {Enter} %{F4}"}}));
    EXPECT_FALSE(Open(dialog));
    EXPECT_FALSE(Blocked());
}

// An ignored player's ZoneMessage is closed, neither relayed nor echoed; the log says so once.
TEST_F(Relay, AnIgnoredPlayersZoneMessageIsClosedUnansweredAndUnrelayed) {
    struct HeldBack final : ProgramObserver {
        std::vector<std::string> notes;
        void OnPlayerHeldBack(RoomKind, std::string_view speaker, std::string_view why) override {
            notes.push_back(std::string(speaker) + ": " + std::string(why));
        }
    } log;
    h.P().SetObserver(&log);
    h.P().OpenOptions();
    h.P().TypeOptionsText(3, "mallory");
    h.P().PressOptionsButton(OptionsWindow::kAddButton);
    h.P().PressOptionsOk();
    Press(kRedirect);
    h.P().ClickCheck(kRedirect, 1);  // "Sender Name is NOT included."

    const WindowHandle first = Message("Mallory", "everyone in this room is an idiot");
    const WindowHandle second = Message("MALLORY", "again");
    EXPECT_EQ(Posts(), std::vector<Post>{});
    EXPECT_FALSE(Open(first) || Open(second));
    EXPECT_FALSE(Blocked());
    // Her message was not relayed, so the same text from another player is.
    Message("Bob", "again");
    EXPECT_EQ(Posts(), (std::vector<Post>{{kRoom, "again"}}));

    Press(kRedirect);
    Press(kEcho);
    const WindowHandle third = Message("Mallory", "echo this");
    EXPECT_TRUE(h.world.zone.Replies().empty());
    EXPECT_FALSE(Open(third));
    EXPECT_EQ(log.notes,
              std::vector<std::string>{
                  "Mallory: ignored: the ZoneMessage is closed unanswered and unrelayed"});
    h.P().SetObserver(nullptr);
}

TEST_F(Relay, TheSameTextIsRelayedOnceEvenAcrossStopAndStart) {
    Press(kRedirect);
    const WindowHandle a = Message("Bob", "same");
    const WindowHandle b = Message("Amy", "same");
    EXPECT_EQ(Posts(), (std::vector<Post>{{kRoom, "Bob: same"}}));
    EXPECT_FALSE(Open(a) || Open(b));
    EXPECT_EQ(h.State().zm_sender, "Amy");

    Press(kRedirect);
    Press(kRedirect);
    const WindowHandle c = Message("Cy", "same");
    EXPECT_EQ(Posts(), std::vector<Post>{});
    EXPECT_FALSE(Open(c));
    Message("Cy", "different");
    Message("Cy", "same");
    EXPECT_EQ(Posts(), (std::vector<Post>{{kRoom, "Cy: different"}, {kRoom, "Cy: same"}}));
}

TEST_F(Relay, ADialogThatWillNotComeToTheFrontIsRelayedOnceAndClosedLater) {
    Press(kRedirect);
    const WindowHandle dialog = h.world.zone.OpenZoneMessage("Bob", "stuck");
    h.world.desktop.RefuseForeground(dialog);
    h.world.desktop.Activate(h.world.desktop.CreateTopLevel("Notepad", "notes"));
    h.RunFor(3000);
    EXPECT_EQ(Posts(), (std::vector<Post>{{kRoom, "Bob: stuck"}}));
    EXPECT_TRUE(Open(dialog));
    EXPECT_FALSE(Blocked());
    h.world.desktop.RefuseForeground(0);
    h.RunFor(1000);
    EXPECT_FALSE(Open(dialog));
    EXPECT_EQ(Posts(), std::vector<Post>{});
}

// A private message whose text cannot be read is neither relayed as empty nor closed: it is
// read again at the next poll, and relayed once it answers. An empty message is relayed.
TEST_F(Relay, AMessageThatCannotBeReadStaysOpenUntilItCanBe) {
    struct Case {
        BotId bot;
        std::vector<Post> posts;
        std::vector<Reply> replies;
    } cases[] = {
        {kRedirect, {{kRoom, "Bob: hello"}, {kRoom, "Bob: "}}, {}},
        {kEcho, {}, {{"Bob", "hello"}}},
    };
    for (const Case& c : cases) {
        Press(c.bot);
        const WindowHandle dialog = h.world.zone.OpenZoneMessage("Bob", "hello");
        h.world.desktop.LeaveTextUnanswered(MessageStatic(h.world.desktop, dialog));
        h.RunFor(3000);
        EXPECT_TRUE(Open(dialog));
        EXPECT_FALSE(Blocked());
        EXPECT_EQ(Posts(), std::vector<Post>{});
        EXPECT_EQ(h.world.zone.Replies(), std::vector<Reply>{});

        h.world.desktop.LeaveTextUnanswered(0);
        h.RunFor(1000);
        EXPECT_FALSE(Open(dialog));
        const WindowHandle empty = Message("Bob", "");
        EXPECT_FALSE(Open(empty));
        EXPECT_EQ(Posts(), c.posts);
        EXPECT_EQ(h.world.zone.TakeReplies(), c.replies);
        Press(c.bot);  // STOP
        Posts();
    }
}

TEST_F(Relay, EachDialogCostsAPauseBeforeItIsRead) {
    Press(kRedirect);
    h.world.zone.OpenZoneMessage("Bob", "timed");
    const std::int64_t before = h.world.timers.NowMs();
    std::int64_t posted_at = -1;
    h.world.zone.on_line = [&](RoomKind, const std::string&) {
        posted_at = h.world.timers.NowMs();
    };
    h.RunFor(100);
    ASSERT_GE(posted_at, 0);
    EXPECT_EQ(posted_at - before, 100 + 300);
}

TEST_F(Relay, NothingIsHandledWhileTheZoneClientIsClosedOrAnotherDialogIsInFront) {
    Press(kRedirect);
    h.world.zone.CloseRoom(kRoom);
    const WindowHandle dialog = Message("Bob", "nobody home");
    EXPECT_TRUE(Open(dialog));

    h.OpenRoom(kRoom);
    const WindowHandle other = h.world.desktop.CreateTopLevel("#32770", "Another program");
    h.world.desktop.Activate(other);
    h.RunFor(1000);
    EXPECT_TRUE(Open(dialog));
    EXPECT_EQ(Posts(), std::vector<Post>{});

    h.world.desktop.Destroy(other);
    h.RunFor(1000);
    EXPECT_FALSE(Open(dialog));
    EXPECT_EQ(Posts(), (std::vector<Post>{{kRoom, "Bob: nobody home"}}));
}

TEST_F(Relay, ARedirectIntoAMissingRoomStillClosesTheDialog) {
    h.Open(kRedirect);
    h.P().SelectOption(kRedirect, 3);  // Free Gameroom: not open
    h.Press(kRedirect);
    h.RunFor(1000);
    const WindowHandle dialog = Message("Bob", "lost");
    EXPECT_EQ(Posts(), std::vector<Post>{});
    EXPECT_FALSE(Open(dialog));
    EXPECT_EQ(h.State().zm_last_text, "lost");
}

TEST_F(Relay, EchoTypesTheMessageBackLiterallyAndPostsNothing) {
    EXPECT_FALSE(W(kEcho).has_room_options);
    EXPECT_EQ(W(kEcho).caption, "ZM_EchoBOT");
    EXPECT_EQ(Press(kEcho), std::vector<Post>{});
    EXPECT_EQ(h.RunningBot(), kEcho);
    EXPECT_TRUE(W(kEcho).ShowsStop());

    const std::string text = "a~b {Enter} +x ^y %{F4} (z) [w] {{}";
    const WindowHandle dialog = Message("Bob", text);
    EXPECT_EQ(h.world.zone.Replies(), (std::vector<Reply>{{"Bob", text}}));
    EXPECT_FALSE(Open(dialog));
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Posts(), std::vector<Post>{});

    // The last relayed text is shared with the redirect bot.
    Message("Amy", text);
    EXPECT_EQ(h.world.zone.Replies().size(), 1u);

    EXPECT_EQ(Press(kEcho), std::vector<Post>{});
    EXPECT_EQ(h.RunningBot(), BotId::None);
    const WindowHandle unhandled = Message("Bob", "while stopped");
    EXPECT_TRUE(Open(unhandled));
}

TEST_F(Relay, AnEchoThatCannotBeTypedStillClosesTheDialog) {
    Press(kEcho);
    h.world.desktop.RejectNextKeySequence();
    const WindowHandle dialog = Message("Bob", "refused");
    EXPECT_EQ(h.world.zone.Replies(), std::vector<Reply>{});
    EXPECT_FALSE(Open(dialog));
    EXPECT_FALSE(Blocked());
}

}  // namespace
}  // namespace parlo
