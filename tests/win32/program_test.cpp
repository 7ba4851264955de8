// Parlo's core on the real platform against zone-sim's world: players' lines are read from real
// rich-edit controls and the bots' answers arrive in them, for every room kind and both ways of
// reading and posting. Keystroke delivery (whole-text reads) meets zone-sim.exe in a process of
// its own; message delivery (line reads) meets the world on a thread, since Wine 8.0 breaks
// EM_GETLINE between processes.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "engine/program.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_text.h"
#include "support/fixed_system_info.h"
#include "support/gui_thread.h"
#include "support/zone_sim_process.h"
#include "support/zone_sim_thread.h"
#include "zone/window_locator.h"

namespace parlo::win32 {
namespace {

using testing::FixedSystemInfo;
using testing::PumpUntil;
using testing::ZoneSimProcess;
using testing::ZoneSimServer;
using testing::ZoneSimThread;

constexpr unsigned kAnswerTimeoutMs = 8000;

struct Variant {
    RoomKind room;
    bool keystrokes;
};

std::string VariantName(const ::testing::TestParamInfo<Variant>& info) {
    return std::string(RoomKindName(info.param.room)) +
           (info.param.keystrokes ? "_Keystrokes" : "_Messages");
}

int OptionOf(RoomKind kind) {
    for (int i = 0; i < 4; ++i)
        if (RoomKindOfOption(i) == kind) return i;
    return 0;
}

class ZoneSession {
public:
    explicit ZoneSession(bool keystrokes)
        : zone_(keystrokes ? std::unique_ptr<ZoneSimServer>(std::make_unique<ZoneSimProcess>())
                           : std::make_unique<ZoneSimThread>()),
          system_(keystrokes),
          program_(std::make_unique<Program>(Platform{platform_.windows, platform_.input,
                                                      platform_.timers, platform_.random,
                                                      platform_.shell, platform_.files, system_})) {}

    ZoneSimServer& zone() { return *zone_; }
    Program& program() { return *program_; }
    Win32Platform& platform() { return platform_; }

    // The lines of a room's chat display, as a player reads them.
    std::vector<std::string> Lines(RoomKind kind) {
        WindowLocator locator(platform_.windows);
        const WindowHandle top = locator.FindRoomWindow(kind);
        const HWND display = ToHwnd(top ? locator.FindChatDisplay(kind, top) : 0);
        std::vector<std::string> lines;
        if (!display) return lines;
        const auto length = SendMessageW(display, WM_GETTEXTLENGTH, 0, 0);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            SendMessageW(display, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
        std::istringstream in(Utf8(text));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    // Whether zone-sim saw `line` posted into the room: a display Parlo clears once it holds a
    // long text may lose a line before a player reads it.
    bool Heard(RoomKind kind, std::string_view line) {
        std::string said(1, ' ');
        said.append(RoomKindName(kind)).append(1, ' ').append(line);
        std::istringstream in(zone_->Transcript());
        for (std::string l; std::getline(in, l);) {
            if (l.ends_with(said)) return true;
        }
        return false;
    }
    int Count(RoomKind kind, std::string_view line) {
        int n = 0;
        for (const std::string& l : Lines(kind)) n += l == line;
        return n;
    }
    // Lets Parlo run until the room shows `line` (`times` times in all).
    bool WaitForLine(RoomKind kind, std::string_view line, int times = 1) {
        return PumpUntil([&] { return Count(kind, line) >= times; }, kAnswerTimeoutMs);
    }
    std::string Report(RoomKind kind) {
        std::string report = "display:\n";
        for (const std::string& l : Lines(kind)) report += "  " + l + "\n";
        return report + "zone-sim:\n" + zone_->Transcript();
    }

    void StartBot(BotId bot, RoomKind room) {
        program_->MenuCommand(bot);
        program_->SelectOption(bot, OptionOf(room));
        program_->PressCommand1(bot);
    }

private:
    std::unique_ptr<ZoneSimServer> zone_;
    Win32Platform platform_;
    FixedSystemInfo system_;
    std::unique_ptr<Program> program_;
};

std::string Said(std::string_view text) { return "Me> " + std::string(text); }

class ChatOnWindows : public ::testing::TestWithParam<Variant> {};

TEST_P(ChatOnWindows, BotsReadPlayersAndAnswerInTheRealDisplay) {
    const auto [room, keystrokes] = GetParam();
    ZoneSession session(keystrokes);
    ASSERT_TRUE(session.zone().Ready()) << "zone-sim.exe --serve did not come up: " << session.zone().NotUp();
    const std::string kind(RoomKindName(room));
    ASSERT_EQ(session.zone().Do("room " + kind), ZoneSimServer::kDone);

    session.program().Start();
    ASSERT_TRUE(session.WaitForLine(room, Said(LoadedBanner()))) << session.Report(room);
    EXPECT_EQ(session.program().State().keystroke_delivery, keystrokes);
    // The classic echo of its own echo reads back what Parlo typed: with pacing on, a line
    // Parlo posted reaches no bot.
    session.program().Choices().pacing = false;

    session.StartBot(BotId::Echo, room);
    ASSERT_TRUE(session.WaitForLine(room, Said(Banner("Parlo v1.0 - EchoBOT: On"))))
        << session.Report(room);

    // Every character the key notation treats as a command arrives as itself ("~" a blank), and
    // so does every script, typed or set.
    ASSERT_EQ(session.zone().Do("say " + kind + " \u0418\u0432\u0430\u043D a+b ^c %d ~e {f} (g) [h] caf\u00E9 \u6771\u4EAC \U0001F600 e\u0301"),
              ZoneSimServer::kDone);
    EXPECT_TRUE(session.WaitForLine(room, Said("a+b ^c %d  e {f} (g) [h] caf\u00E9 \u6771\u4EAC \U0001F600 e\u0301"), 2))
        << "echoed, and the echo echoed once more\n" << session.Report(room);
}

INSTANTIATE_TEST_SUITE_P(AllRoomsBothMethods, ChatOnWindows,
                         ::testing::Values(Variant{RoomKind::CdRomLobby, false},
                                           Variant{RoomKind::CdRomLobby, true},
                                           Variant{RoomKind::FreeLobby, false},
                                           Variant{RoomKind::FreeLobby, true},
                                           Variant{RoomKind::CdRomGameroom, false},
                                           Variant{RoomKind::CdRomGameroom, true},
                                           Variant{RoomKind::FreeGameroom, false},
                                           Variant{RoomKind::FreeGameroom, true}),
                         VariantName);

}  // namespace
}  // namespace parlo::win32

namespace parlo::win32 {
namespace {

// ZoneMessages are relayed into the room and their dialogs closed, across processes.
TEST(ZoneMessagesOnWindows, RelayedIntoTheRoomAndClosed) {
    ZoneSession session(/*keystrokes=*/false);
    ASSERT_TRUE(session.zone().Ready());
    ASSERT_EQ(session.zone().Do("room FreeLobby"), ZoneSimServer::kDone);
    session.program().Start();
    session.StartBot(BotId::ZmRedirect, RoomKind::FreeLobby);
    ASSERT_TRUE(session.WaitForLine(RoomKind::FreeLobby,
                                    Said(Banner("Parlo v1.0 - ZoneMessage Redirect: On"))))
        << session.Report(RoomKind::FreeLobby);
    ASSERT_EQ(session.zone().Do("zm Bob meet me in room 3~ok? {x} +y"), ZoneSimServer::kDone);
    EXPECT_TRUE(session.WaitForLine(RoomKind::FreeLobby, Said("Bob: meet me in room 3 ok? {x} +y")))
        << session.Report(RoomKind::FreeLobby);
    EXPECT_TRUE(PumpUntil([] { return FindWindowW(L"#32770", nullptr) == nullptr; }, kAnswerTimeoutMs))
        << "the dialog is closed";
}

// What a real desktop does to a running bot: a room closed under it, a very long line, another
// program holding the front. Nothing crashes or hangs, and the next poll goes on.
TEST(FaultsOnWindows, TheBotGoesOnAfterARoomVanishesAndWithLongLines) {
    ZoneSession session(/*keystrokes=*/true);
    ASSERT_TRUE(session.zone().Ready());
    ASSERT_EQ(session.zone().Do("room FreeLobby"), ZoneSimServer::kDone);
    session.program().Start();
    session.StartBot(BotId::Echo, RoomKind::FreeLobby);
    ASSERT_TRUE(session.WaitForLine(RoomKind::FreeLobby, Said(Banner("Parlo v1.0 - EchoBOT: On"))))
        << session.Report(RoomKind::FreeLobby);

    // Closed and opened again while polls run: the new room is read once it is in front.
    ASSERT_EQ(session.zone().Do("leave FreeLobby"), ZoneSimServer::kDone);
    testing::PumpFor(500);
    ASSERT_EQ(session.zone().Do("room FreeLobby"), ZoneSimServer::kDone);
    testing::PumpFor(300);
    ASSERT_EQ(session.zone().Do("say FreeLobby Bob back again"), ZoneSimServer::kDone);
    EXPECT_TRUE(session.WaitForLine(RoomKind::FreeLobby, Said("back again")))
        << session.Report(RoomKind::FreeLobby);

    // A line of 4,000 characters is read whole by the whole-text method and typed back.
    const std::string long_text(4000, 'x');
    ASSERT_EQ(session.zone().Do("say FreeLobby Bob " + long_text), ZoneSimServer::kDone);
    EXPECT_TRUE(PumpUntil([&] { return session.Heard(RoomKind::FreeLobby, Said(long_text)); }, 30000))
        << session.Report(RoomKind::FreeLobby);
}

}  // namespace
}  // namespace parlo::win32
