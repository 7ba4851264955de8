// The kept search against a full search at every poll: random sequences of rooms opening,
// closing, changing title or class, re-ordering, children replaced (handles reused) and chat
// arriving must never make the two differ.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "allocation_limit.h"
#include "engine/program.h"
#include "platform/counting_window_system.h"
#include "platform/sim/sim_world.h"
#include "zone/chat_reader.h"
#include "zone/window_locator.h"

namespace parlo {
namespace {

// The same windows seen through a count that moves at every call: nothing is ever kept, so
// every search is the full one.
class FullSearches final : public CountingWindowSystem {
  public:
    using CountingWindowSystem::CountingWindowSystem;
    std::uint64_t TreeStamp() override { return ++stamp_; }

  private:
    std::uint64_t stamp_ = 0;
};

struct Side {
    Side(WindowSystem& windows, InputSystem& input)
        : locator(windows), reader(windows, input, locator) {}
    WindowLocator locator;
    ChatReader reader;
    std::array<ChatLine, kRoomKindCount> by_line{};
    std::array<ChatLine, kRoomKindCount> by_text{};
};

class Differential {
  public:
    explicit Differential(unsigned seed) : chance_(seed) {}

    sim::SimWorld world;
    FullSearches full_windows{world.desktop};
    Side kept{world.desktop, world.desktop};
    Side full{full_windows, world.desktop};

    // One poll of both sides, compared. The searches are also checked against a locator made
    // for this poll alone, which cannot keep anything whatever the count says.
    void PollAndCompare(const std::string& step) {
        WindowLocator fresh(world.desktop);
        const bool present = fresh.ZoneClientPresent();
        ASSERT_EQ(kept.locator.ZoneClientPresent(), present) << step;
        ASSERT_EQ(full.locator.ZoneClientPresent(), present) << step;
        for (RoomKind kind : kAllRoomKinds) {
            const WindowHandle top = fresh.FindRoomWindow(kind);
            ASSERT_EQ(kept.locator.FindRoomWindow(kind), top) << step;
            ASSERT_EQ(full.locator.FindRoomWindow(kind), top) << step;
            const WindowHandle display = WindowLocator(world.desktop).FindChatDisplay(kind, top);
            const WindowHandle input = WindowLocator(world.desktop).FindChatInput(kind, top);
            ASSERT_EQ(kept.locator.FindChatDisplay(kind, top), display) << step;
            ASSERT_EQ(kept.locator.FindChatInput(kind, top), input) << step;
            ASSERT_EQ(full.locator.FindChatDisplay(kind, top), display) << step;
            const auto slot = static_cast<std::size_t>(Index(kind));
            const bool join = chance_() % 2 == 0;
            for (Side* side : {&kept, &full}) {
                side->reader.ReadChatLine(kind, ReadMethod::Line, join, side->by_line[slot]);
                side->reader.ReadChatLine(kind, ReadMethod::WholeText, join, side->by_text[slot]);
            }
            ASSERT_EQ(kept.by_line[slot], full.by_line[slot]) << step;
            ASSERT_EQ(kept.by_text[slot], full.by_text[slot]) << step;
            ASSERT_EQ(kept.reader.RoomWindow(kind), full.reader.RoomWindow(kind)) << step;
        }
    }

    // One random change of the world; returns what it did.
    std::string Change() {
        sim::SimDesktop& d = world.desktop;
        const RoomKind kind = kAllRoomKinds[Pick(kAllRoomKinds.size())];
        const std::vector<WindowHandle> tops = d.ZOrder();
        const WindowHandle some_top = tops.empty() ? 0 : tops[Pick(tops.size())];
        switch (Pick(11)) {
            case 0:
                world.zone.OpenRoom(kind);
                return "open " + std::string(RoomKindName(kind));
            case 1:
                world.zone.CloseRoom(kind);
                return "close " + std::string(RoomKindName(kind));
            case 2:
                d.SetTitle(some_top, "Renamed " + std::to_string(chance_()));
                return "retitle";
            case 3: {
                static constexpr std::string_view kClasses[] = {
                    "ZoneLobbyWindow", "ZoneLobbyClientWnd",
                    "ATL:0106E978",    "ZoneGraphicsWindowClass-Classic",
                    "ZoneClient",      "atl:0042abcd",
                    "Notepad"};
                d.SetClass(some_top, std::string(kClasses[Pick(std::size(kClasses))]));
                return "reclass";
            }
            case 4:
                d.Activate(some_top);
                return "to front";
            case 5:
                return ReplaceChild(some_top);
            case 9:
            case 10: {
                // A control of the chat itself, where the kept result lives.
                const sim::SimZoneClient::Room* room = world.zone.FindRoom(kind);
                if (!room || !d.Exists(room->display)) return "no chat to replace";
                const WindowHandle chat = d.Parent(room->display);
                const std::vector<WindowHandle>& controls = d.Children(chat);
                return "chat control: " +
                       Replace(Pick(4) == 0 ? chat : controls[Pick(controls.size())]);
            }
            case 6: {
                // Other programs' windows, owned or not, that the scans pass over.
                static constexpr std::string_view kOthers[] = {"atl:00aa", "#32770", "Notepad",
                                                               "zonelobbywindow"};
                const WindowHandle owner = Pick(3) == 0 ? some_top : 0;
                d.CreateTopLevel(std::string(kOthers[Pick(std::size(kOthers))]), "", owner);
                return "other window";
            }
            case 7:
                if (some_top != 0 && d.Children(some_top).empty()) d.Destroy(some_top);
                return "close other";
            default: {
                const std::string name = "P" + std::to_string(Pick(5));
                if (Pick(4) == 0) {
                    world.zone.Enters(kind, name);
                } else {
                    world.zone.Say(kind, name, "line " + std::to_string(chance_() % 1000));
                }
                return "chat";
            }
        }
    }

  private:
    std::size_t Pick(std::size_t n) { return static_cast<std::size_t>(chance_() % n); }

    // Destroys a window below a top-level one and gives its parent a new child of its class,
    // now and then under the very handle of the one destroyed.
    std::string ReplaceChild(WindowHandle top) {
        sim::SimDesktop& d = world.desktop;
        std::vector<WindowHandle> below;
        std::vector<WindowHandle> todo = {top};
        while (!todo.empty()) {
            const WindowHandle at = todo.back();
            todo.pop_back();
            for (WindowHandle child : d.Children(at)) {
                below.push_back(child);
                todo.push_back(child);
            }
        }
        if (below.empty()) return "nothing to replace";
        return Replace(below[Pick(below.size())]);
    }

    std::string Replace(WindowHandle old) {
        sim::SimDesktop& d = world.desktop;
        const WindowHandle parent = d.Parent(old);
        const std::string class_name = d.ClassOf(old);
        d.Destroy(old);
        const bool reuse = Pick(2) == 0;
        if (reuse) d.ReuseHandleNext(old);
        const WindowHandle made = d.CreateChild(parent, class_name);
        if (reuse) {
            EXPECT_EQ(made, old);
        }
        return reuse ? "replace child, same handle" : "replace child";
    }

    std::mt19937 chance_;
};

TEST(KeptSearch, EveryPollFindsAndReadsWhatAFullSearchDoes) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Differential run(seed);
        for (int step = 0; step < 300; ++step) {
            const std::string what = run.Change();
            run.PollAndCompare("seed " + std::to_string(seed) + ", step " + std::to_string(step) +
                               ": " + what);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

// A hundred rooms of every kind, changing under the poll: the kept search still agrees.
TEST(KeptSearch, AHundredZoneWindowsChangingAtRandom) {
    Differential run(7);
    for (int i = 0; i < 100; ++i) run.world.zone.OpenRoom(kAllRoomKinds[i % 4]);
    for (int step = 0; step < 400; ++step) {
        const std::string what = run.Change();
        run.PollAndCompare("step " + std::to_string(step) + ": " + what);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// The cases the kept result must never outlive, each between two polls.
TEST(KeptSearch, AReplacedRoomOrControlIsNeverReadThroughTheKeptOne) {
    struct Case {
        const char* what;
        void (*change)(sim::SimWorld&, const sim::SimZoneClient::Room&);
    };
    const Case cases[] = {
        {"room replaced by one of the same class",
         [](sim::SimWorld& w, const sim::SimZoneClient::Room&) {
             w.zone.CloseRoom(RoomKind::FreeLobby);
             w.zone.OpenRoom(RoomKind::FreeLobby);
             w.zone.Say(RoomKind::FreeLobby, "Cy", "new room");
         }},
        {"display destroyed, its handle reused by another control",
         [](sim::SimWorld& w, const sim::SimZoneClient::Room& room) {
             sim::SimDesktop& d = w.desktop;
             const WindowHandle chat = d.Parent(room.display);
             d.Destroy(room.display);
             d.ReuseHandleNext(room.display);
             // The handle now names a window that is not the chat display.
             d.CreateChild(room.top, "RichEdit20W");
             d.AppendLine(d.CreateChild(chat, "RichEdit20W"), "Cy> new display");
         }},
        {"a control added before the kept one",
         [](sim::SimWorld& w, const sim::SimZoneClient::Room& room) {
             sim::SimDesktop& d = w.desktop;
             d.Destroy(room.input);
             d.AppendLine(d.CreateChild(d.Parent(room.display), "RichEdit20W"), "Cy> third");
         }},
    };
    for (const Case& c : cases) {
        Differential run(1);
        const auto room = run.world.zone.OpenRoom(RoomKind::FreeLobby);
        run.world.zone.Say(RoomKind::FreeLobby, "Ann", "first");
        run.PollAndCompare(c.what);
        c.change(run.world, room);
        run.PollAndCompare(c.what);
        EXPECT_EQ(run.kept.by_line[1].speaker, "Cy") << c.what;
    }
}

// A poll in the steady state asks little of the Zone client: while nothing changes, the room
// window's lookup and the read; a new line costs nothing more to find.
TEST(KeptSearch, SteadyPollsCostAFewRoundTrips) {
    for (const bool keystrokes : {false, true}) {
        sim::SimWorld world;
        CountingWindowSystem counted(world.desktop);
        Platform platform = world.platform();
        Platform counted_platform{counted,        platform.input, platform.timers, platform.random,
                                  platform.shell, platform.files, platform.system};
        for (RoomKind kind : kAllRoomKinds) {
            world.zone.OpenRoom(kind);
            world.zone.Say(kind, "Ann", "hi");
        }
        Program program(counted_platform, CreateAllBots);
        program.Start();
        program.State().keystroke_delivery = keystrokes;
        world.timers.RunFor(2000);
        for (RoomKind kind : kAllRoomKinds) {
            world.desktop.Activate(world.zone.FindRoom(kind)->top);
            program.Runs().SetRoom(BotId::None, kind);
            world.timers.RunFor(1000);
            const std::uint64_t before = counted.RoundTrips();
            world.timers.RunFor(1000);
            EXPECT_LE(counted.RoundTrips() - before, 3u * 10) << RoomKindName(kind);
            const std::uint64_t quiet = counted.RoundTrips();
            world.zone.Say(kind, "Bob", "new");
            world.timers.RunFor(100);
            EXPECT_LE(counted.RoundTrips() - quiet, 3u + 2) << RoomKindName(kind);
        }
    }
}

#if defined(PARLO_ALLOCATION_LIMIT)
// While nothing happens the program runs all day: its polls take no memory, whether the search
// is kept or made afresh, with a bot in the room or none, the room open or not.
TEST(KeptSearch, SteadyPollsAllocateNothing) {
    for (const bool keystrokes : {false, true}) {
        for (const bool kept : {true, false}) {
            sim::SimWorld world;
            FullSearches full(world.desktop);
            Platform platform = world.platform();
            WindowSystem& windows = kept ? static_cast<WindowSystem&>(world.desktop) : full;
            Program program(Platform{windows, platform.input, platform.timers, platform.random,
                                     platform.shell, platform.files, platform.system},
                            CreateAllBots);
            world.zone.OpenRoom(RoomKind::FreeLobby);
            world.zone.Say(RoomKind::FreeLobby, "Ann", "a line longer than a short string holds");
            program.Start();
            program.State().keystroke_delivery = keystrokes;
            const std::string what = std::string(keystrokes ? "whole text" : "line") +
                                     (kept ? ", kept search" : ", full search");
            const auto allocations_of_polls = [&] {
                for (int i = 0; i < 3; ++i) program.Poll();
                const std::size_t before = testing::AllocationCount();
                for (int i = 0; i < 20; ++i) program.Poll();
                return testing::AllocationCount() - before;
            };
            EXPECT_EQ(allocations_of_polls(), 0u) << "no bot, no room of its kind; " << what;
            program.MenuCommand(BotId::Echo);
            program.SelectOption(BotId::Echo, 2);
            program.PressCommand1(BotId::Echo);
            ASSERT_EQ(program.Runs().LastRoom(), RoomKind::FreeLobby);
            EXPECT_EQ(allocations_of_polls(), 0u) << "EchoBOT in an idle room; " << what;
        }
    }
}
#endif

}  // namespace
}  // namespace parlo
