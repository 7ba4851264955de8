// The kept search against a full search at every poll, on real windows: zone-sim.exe opens,
// closes and raises rooms and shows chat, and this test makes other programs' windows and
// replaces controls in a room tree of its own. The kept result must never differ.
// Wine 8 reports a window's creation but not its end, so there the platform keeps nothing and
// the two agree by construction; on Windows the same sequences check the kept result.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "platform/counting_window_system.h"
#include "platform/win32/win32_messages.h"
#include "platform/win32/win32_platform.h"
#include "support/gui_thread.h"
#include "support/zone_sim_process.h"
#include "zone/chat_reader.h"
#include "zone/window_locator.h"

namespace parlo::win32 {
namespace {

using testing::GuiThread;
using testing::PumpUntil;
using testing::ZoneSimProcess;

// Every search through it is the full one.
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
    std::array<ChatLine, kRoomKindCount> lines{};
};

// A Free Game room of this process: its class and path as the Zone client's, so its controls
// can be replaced at will.
class OwnRoom {
  public:
    OwnRoom() {
        for (const wchar_t* name :
             {L"ZoneGraphicsWindowClass-Classic", L"AtlAxWin", L"ZoneChat", L"RichEdit20W"}) {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = name;
            RegisterClassW(&wc);
        }
        top_ = CreateWindowExW(0, L"ZoneGraphicsWindowClass-Classic", L"Own room", WS_POPUP, 0, 0,
                               10, 10, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        const HWND ax = Child(top_, L"AtlAxWin");
        chat_ = Child(ax, L"ZoneChat");
        Child(chat_, L"RichEdit20W");
        Child(chat_, L"RichEdit20W");
    }
    ~OwnRoom() { DestroyWindow(top_); }

    // Ends one of the chat's controls and makes another.
    void ReplaceControl(unsigned which) {
        HWND victim = FindWindowExW(chat_, nullptr, L"RichEdit20W", nullptr);
        if (which % 2 == 1 && victim)
            victim = FindWindowExW(chat_, victim, L"RichEdit20W", nullptr);
        if (victim) DestroyWindow(victim);
        Child(chat_, L"RichEdit20W");
    }

  private:
    static HWND Child(HWND parent, const wchar_t* class_name) {
        return CreateWindowExW(0, class_name, L"", WS_CHILD, 0, 0, 1, 1, parent, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }
    HWND top_ = nullptr;
    HWND chat_ = nullptr;
};

TEST(KeptSearch, EveryPollOnRealWindowsFindsAndReadsWhatAFullSearchDoes) {
    ZoneSimProcess zone;
    ASSERT_TRUE(zone.Ready()) << zone.NotUp();
    Win32Platform platform;
    FullSearches full_windows(platform.windows);
    Side kept(platform.windows, platform.input);
    Side full(full_windows, platform.input);
    std::printf("fact: searches kept between polls: %s\n",
                platform.windows.KeepsSearches() ? "yes" : "no");

    std::mt19937 chance(5);
    std::vector<std::unique_ptr<OwnRoom>> own;
    std::vector<HWND> others;
    const auto pick = [&](unsigned n) { return static_cast<unsigned>(chance() % n); };
    for (int step = 0; step < 120; ++step) {
        const RoomKind kind = kAllRoomKinds[pick(4)];
        const std::string name(RoomKindName(kind));
        std::string what;
        switch (pick(8)) {
            case 0:
                what = "room " + name;
                break;
            case 1:
                what = "leave " + name;
                break;
            case 2:
                what = "front " + name;
                break;
            case 3:
                what = "front other";
                break;
            case 4:
                if (own.size() < 3 && pick(2) == 0) {
                    own.push_back(std::make_unique<OwnRoom>());
                } else if (!own.empty()) {
                    own[pick(static_cast<unsigned>(own.size()))]->ReplaceControl(pick(2));
                }
                break;
            case 5:
                others.push_back(CreateWindowExW(0, L"Static", L"other", WS_POPUP, 0, 0, 1, 1,
                                                 nullptr, nullptr, nullptr, nullptr));
                break;
            case 6:
                if (!own.empty()) own.erase(own.begin() + pick(static_cast<unsigned>(own.size())));
                break;
            default:
                what = "say " + name + " P" + std::to_string(pick(4)) + " line " +
                       std::to_string(step);
                break;
        }
        if (!what.empty()) zone.Do(what);
        // Window events arrive with our messages, as they do before each poll of the program.
        PumpUntil([] { return false; }, 20);
        const std::string at = "step " + std::to_string(step) + ": " + what;
        // A locator made for this step alone cannot keep anything, whatever the count says.
        WindowLocator fresh(platform.windows);
        const bool present = fresh.ZoneClientPresent();
        ASSERT_EQ(kept.locator.ZoneClientPresent(), present) << at;
        ASSERT_EQ(full.locator.ZoneClientPresent(), present) << at;
        for (RoomKind k : kAllRoomKinds) {
            const WindowHandle top = fresh.FindRoomWindow(k);
            ASSERT_EQ(kept.locator.FindRoomWindow(k), top) << at;
            ASSERT_EQ(full.locator.FindRoomWindow(k), top) << at;
            const WindowHandle display = WindowLocator(platform.windows).FindChatDisplay(k, top);
            const WindowHandle input = WindowLocator(platform.windows).FindChatInput(k, top);
            ASSERT_EQ(kept.locator.FindChatDisplay(k, top), display) << at;
            ASSERT_EQ(kept.locator.FindChatInput(k, top), input) << at;
            ASSERT_EQ(full.locator.FindChatDisplay(k, top), display) << at;
            const auto slot = static_cast<std::size_t>(Index(k));
            kept.reader.ReadChatLine(k, ReadMethod::Line, false, kept.lines[slot]);
            full.reader.ReadChatLine(k, ReadMethod::Line, false, full.lines[slot]);
            ASSERT_EQ(kept.lines[slot], full.lines[slot]) << at;
        }
    }
    for (HWND other : others) DestroyWindow(other);
}

// A Free Lobby of another thread, its display holding a line, that can stop answering as a hung
// program does until it is released (or ten seconds have passed).
class HangingLobby {
  public:
    static constexpr UINT kHangMessage = WM_APP + 41;

    HangingLobby()
        : thread_([this] {
              LoadLibraryW(L"riched20.dll");
              for (const wchar_t* name :
                   {L"ZoneLobbyClientWnd", L"ZoneLobbyWnd", L"AtlAxWin", L"ZoneChat"}) {
                  WNDCLASSW wc{};
                  wc.lpfnWndProc = Proc;
                  wc.hInstance = GetModuleHandleW(nullptr);
                  wc.lpszClassName = name;
                  RegisterClassW(&wc);
              }
              top_ = CreateWindowExW(0, L"ZoneLobbyClientWnd", L"Lobby", WS_POPUP, 0, 0, 10, 10,
                                     nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
              const HWND chat =
                  Child(Child(Child(top_, L"ZoneLobbyWnd"), L"AtlAxWin"), L"ZoneChat");
              Child(chat, L"RichEdit20W");
              SetWindowTextW(Child(chat, L"RichEdit20W"), L"Bob> hello");
          }) {}
    ~HangingLobby() {
        SetEvent(release_);
        PostMessageW(top_, WM_CLOSE, 0, 0);
    }

    void Hang() {
        PostMessageW(top_, kHangMessage, 0, 0);
        ASSERT_EQ(WaitForSingleObject(hung_, 5000), WAIT_OBJECT_0);
    }
    void Release() { SetEvent(release_); }

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
        if (message == kHangMessage) {
            SetEvent(hung_);
            WaitForSingleObject(release_, 10000);
            return 0;
        }
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    static HWND Child(HWND parent, const wchar_t* class_name) {
        return CreateWindowExW(0, class_name, L"", WS_CHILD, 0, 0, 1, 1, parent, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }

    static inline HANDLE hung_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    static inline HANDLE release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HWND top_ = nullptr;
    GuiThread thread_;
};

// A room that stops answering costs the polls one message limit, not one per poll or per call,
// and is read again once it answers: a failed read forgets what was kept, and the search afresh
// asks the system, not the hung program.
TEST(KeptSearch, AHungRoomCostsOneTimeoutAndIsReadAgainOnceItAnswers) {
    HangingLobby lobby;
    Win32Platform platform;
    WindowLocator locator(platform.windows);
    ChatReader reader(platform.windows, platform.input, locator);
    ChatLine line;
    reader.ReadChatLine(RoomKind::FreeLobby, ReadMethod::Line, false, line);
    ASSERT_EQ(line.text, "hello");

    lobby.Hang();
    line = ChatLine{};
    const ULONGLONG start = GetTickCount64();
    for (int poll = 0; poll < 10; ++poll)
        reader.ReadChatLine(RoomKind::FreeLobby, ReadMethod::Line, false, line);
    const ULONGLONG took = GetTickCount64() - start;
    EXPECT_EQ(line.text, "");
    EXPECT_LT(took, 2 * MessageSender::kTimeoutMs)
        << "one message limit is " << MessageSender::kTimeoutMs << " ms";

    lobby.Release();
    EXPECT_TRUE(PumpUntil(
        [&] {
            reader.ReadChatLine(RoomKind::FreeLobby, ReadMethod::Line, false, line);
            return line.text == "hello";
        },
        3 * MessageSender::kSilenceMs));
}

// A hundred rooms of one kind open at once, ended and made again under the poll: the kept search
// still agrees with a full one.
TEST(KeptSearch, AHundredRoomsOnRealWindowsAgreeWithAFullSearch) {
    Win32Platform platform;
    FullSearches full_windows(platform.windows);
    Side kept(platform.windows, platform.input);
    Side full(full_windows, platform.input);
    std::vector<std::unique_ptr<OwnRoom>> rooms;
    for (int i = 0; i < 100; ++i) rooms.push_back(std::make_unique<OwnRoom>());
    std::mt19937 chance(7);
    for (int step = 0; step < 60; ++step) {
        const std::size_t at = chance() % rooms.size();
        if (step % 3 == 0) {
            rooms[at] = std::make_unique<OwnRoom>();
        } else {
            rooms[at]->ReplaceControl(static_cast<unsigned>(chance()));
        }
        PumpUntil([] { return false; }, 10);
        const RoomKind k = RoomKind::FreeGameroom;
        const WindowHandle top = WindowLocator(platform.windows).FindRoomWindow(k);
        ASSERT_NE(top, 0u);
        ASSERT_EQ(kept.locator.FindRoomWindow(k), top) << "step " << step;
        ASSERT_EQ(full.locator.FindRoomWindow(k), top) << "step " << step;
        const WindowHandle display = WindowLocator(platform.windows).FindChatDisplay(k, top);
        ASSERT_EQ(kept.locator.FindChatDisplay(k, top), display) << "step " << step;
        ASSERT_EQ(kept.locator.FindChatInput(k, top),
                  WindowLocator(platform.windows).FindChatInput(k, top))
            << "step " << step;
        ASSERT_EQ(full.locator.FindChatDisplay(k, top), display) << "step " << step;
    }
}

}  // namespace
}  // namespace parlo::win32
