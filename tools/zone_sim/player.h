// Plays scenario commands against a world of real windows, in real time: the Zone client's side
// by zone-sim's own windows, the program's side by driving parlo.exe as a user would. The table
// in player.cpp says what each command of the language does here.
#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "message_pump.h"
#include "parlo_driver.h"
#include "post_log.h"
#include "script.h"
#include "transcript.h"
#include "wine_version.h"
#include "zone_world.h"

namespace parlo::zonesim {

struct PlayOptions {
    ParloWay way = ParloWay::Process;
    // When set, the program's folder starts as a copy of it.
    std::filesystem::path dir;
};

class Player {
  public:
    // How long `expect post` waits for the room's next post to arrive.
    static constexpr std::chrono::milliseconds kPostGrace{3000};
    // A `wait` that ends this far past the script's own time is reported as late.
    static constexpr std::chrono::milliseconds kLate{100};

    Player(std::ostream& out, MessagePump& pump, const PlayOptions& options = {});
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Whether the world's windows can be made.
    bool Ready() const { return world_.Ready(); }

    // Why this world cannot perform the command, with Parlo run that way, or nothing when it can.
    static std::optional<std::string> Refusal(const simtool::Command& c, ParloWay way);
    // The refusals of a whole script, in order.
    static std::vector<simtool::ScriptError> Refusals(const simtool::ParsedScript& script,
                                                      ParloWay way);

    // Performs a command that was not refused; false when it was a check that failed.
    bool Execute(const simtool::Command& c);
    // The script's own time starts again at zero now: for a test that acts between its lines.
    void RestartScriptTime();

    simtool::Transcript& Transcript() { return transcript_; }
    const std::vector<simtool::Failure>& Failures() const { return transcript_.Failures(); }
    ZoneWorld& World() { return world_; }
    ParloDriver& Parlo() { return parlo_; }

  private:
    using Handler = bool (Player::*)(const simtool::Command&);
    struct Rule {
        simtool::Op op;
        Handler perform;  // nothing: refused
        std::string_view refusal;
        bool thread_only = false;  // refused, for the reason given, when Parlo is a process
    };
    static const Rule* RuleFor(simtool::Op op);

    bool Me(const simtool::Command& c);
    bool Os(const simtool::Command& c);
    bool OsFail(const simtool::Command& c);
    bool Room(const simtool::Command& c);
    bool Leave(const simtool::Command& c);
    bool FrontRoom(const simtool::Command& c);
    bool FrontOther(const simtool::Command& c);
    bool Notices(const simtool::Command& c);
    bool Say(const simtool::Command& c);
    bool Enters(const simtool::Command& c);
    bool Line(const simtool::Command& c);
    bool Zm(const simtool::Command& c);
    bool Dialog(const simtool::Command& c);
    bool DialogClose(const simtool::Command& c);
    bool Wait(const simtool::Command& c);
    bool Seed(const simtool::Command& c);
    bool Random(const simtool::Command& c);
    bool ExpectPost(const simtool::Command& c);
    bool ExpectNothing(const simtool::Command& c);
    bool Help(const simtool::Command& c);
    // The program.
    bool Start(const simtool::Command& c);
    bool Menu(const simtool::Command& c);
    bool Exit(const simtool::Command& c);
    bool Option(const simtool::Command& c);
    bool Check(const simtool::Command& c);
    bool Text(const simtool::Command& c);
    bool Press(const simtool::Command& c);
    bool ListButton(const simtool::Command& c);
    bool Select(const simtool::Command& c);
    bool Close(const simtool::Command& c);
    bool Show(const simtool::Command& c);
    bool ExpectMessage(const simtool::Command& c);
    bool ExpectBeep(const simtool::Command& c);
    bool ExpectLog(const simtool::Command& c);
    bool ExpectRunningOrStopped(const simtool::Command& c);
    bool ExpectCheckBox(const simtool::Command& c);
    bool ExpectFile(const simtool::Command& c);

    void NoRoom(const simtool::Command& c);
    void NotAnswering(const simtool::Command& c, std::string_view what);
    // The bot's settings window when parlo.exe runs and shows it; a note when not.
    HWND ShownWindow(const simtool::Command& c);
    // A control of the bot's shown window; a note saying `missing` when there is none.
    HWND Control(const simtool::Command& c, int id, std::string_view missing);
    // Clicks a button as BM_CLICK does; a note when parlo.exe did not answer.
    void Click(const simtool::Command& c, HWND button);
    // Runs the windows for a while, reading parlo.exe's log as it goes.
    void RunUntil(std::chrono::milliseconds patience, const std::function<bool()>& done);
    void RunUntil(MessagePump::Clock::time_point deadline, const std::function<bool()>& done);
    // Reports what parlo.exe logged and which of its windows were shown or hidden, and fails the
    // command under way when the program ended on its own.
    void Observe();
    void Print(std::string_view text) { transcript_.Print(text); }

    std::ostream& out_;
    MessagePump& pump_;
    MessagePump::Clock::time_point start_;
    // The script's own time, the sum of its waits, counted from `script_start_`.
    MessagePump::Clock::time_point script_start_;
    std::chrono::milliseconds script_time_{0};
    const simtool::Command* current_ = nullptr;
    // Started and not ended by `exit`: an end meanwhile is a failure.
    bool parlo_expected_ = false;
    simtool::Transcript transcript_;
    ZoneWorld world_;
    WineVersionSetting version_;
    simtool::PostLog posts_;
    ParloDriver parlo_;
    // Message boxes ("TITLE | TEXT") and beeps logged and not yet checked.
    std::deque<std::string> messages_;
    int beeps_ = 0;
    // parlo.exe's notes on the files it read, not yet checked.
    std::deque<std::string> file_notes_;
    std::map<HWND, bool> windows_shown_;
};

}  // namespace parlo::zonesim
