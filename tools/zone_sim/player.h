// Plays scenario commands against a world of real windows, in real time. The table in
// player.cpp says what each command of the language does here; the commands that act on the
// program (start, menu, the settings windows, their checks) are refused until zone-sim drives
// parlo.exe.
#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "message_pump.h"
#include "post_log.h"
#include "script.h"
#include "transcript.h"
#include "wine_version.h"
#include "zone_world.h"

namespace parlo::zonesim {

class Player {
  public:
    // How long `expect post` waits for the room's next post to arrive.
    static constexpr std::chrono::milliseconds kPostGrace{3000};
    // What `expect nothing` lets pass first, for a post on its way.
    static constexpr std::chrono::milliseconds kSettle{500};

    Player(std::ostream& out, MessagePump& pump);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Whether the world's windows can be made.
    bool Ready() const { return world_.Ready(); }

    // Why this world cannot perform the command, or nothing when it can.
    static std::optional<std::string> Refusal(const simtool::Command& c);

    // Performs a command that was not refused; false when it was a check that failed.
    bool Execute(const simtool::Command& c);

    simtool::Transcript& Transcript() { return transcript_; }
    const std::vector<std::string>& Failures() const { return transcript_.Failures(); }
    ZoneWorld& World() { return world_; }

  private:
    using Handler = bool (Player::*)(const simtool::Command&);
    struct Rule {
        simtool::Op op;
        Handler perform;  // nothing: refused
        std::string_view refusal;
    };
    static const Rule* RuleFor(simtool::Op op);

    bool Me(const simtool::Command& c);
    bool Os(const simtool::Command& c);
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
    bool ExpectPost(const simtool::Command& c);
    bool ExpectNothing(const simtool::Command& c);
    bool Help(const simtool::Command& c);

    void NoRoom(const simtool::Command& c);
    void Print(std::string_view text) { transcript_.Print(text); }

    std::ostream& out_;
    MessagePump& pump_;
    MessagePump::Clock::time_point start_;
    simtool::Transcript transcript_;
    ZoneWorld world_;
    WineVersionSetting version_;
    simtool::PostLog posts_;
};

}  // namespace parlo::zonesim
