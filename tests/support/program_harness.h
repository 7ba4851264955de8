// A program on a simulated world, driven on virtual time: feed chat lines, let time pass,
// read what the program posted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/program.h"
#include "platform/sim/sim_world.h"

namespace parlo::testing {

struct ProgramHarness {
    sim::SimWorld world;
    std::unique_ptr<Program> program;

    explicit ProgramHarness(const BotFactory& make_bots = CreateAllBots)
        : program(std::make_unique<Program>(world.platform(), make_bots)) {}

    Program& P() { return *program; }
    ProgramState& State() { return program->State(); }

    // Makes `bot` the one bot that runs, in the room last chosen, without its START: the
    // engine's dispatch alone. BotId::None stops them all.
    void SetRunningBot(BotId bot) {
        RunControl& runs = program->Runs();
        for (const auto& each : program->Bots()) runs.Stopped(each->Id());
        if (bot == BotId::None) return;
        runs.SetRoom(bot, runs.LastRoom());
        runs.Started(bot);
    }
    // The room the poll reads, as a START would have chosen it for the bot that runs (or for
    // none).
    void SetRoom(RoomKind room) {
        RunControl& runs = program->Runs();
        runs.SetRoom(BotId::None, room);
        for (const auto& each : program->Bots()) {
            if (runs.IsRunning(each->Id())) runs.SetRoom(each->Id(), room);
        }
    }
    BotId RunningBot() const {
        for (const auto& each : program->Bots()) {
            if (program->Runs().IsRunning(each->Id())) return each->Id();
        }
        return BotId::None;
    }

    void Start() { program->Start(); }
    void RunFor(std::int64_t ms) { world.timers.RunFor(ms); }
    const sim::SimZoneClient::Room& OpenRoom(RoomKind kind) { return world.zone.OpenRoom(kind); }
    void Say(RoomKind kind, std::string_view name, std::string_view text) {
        world.zone.Say(kind, name, text);
    }
    // Says a line and lets one poll (and what it dispatches) run.
    void SayAndPoll(RoomKind kind, std::string_view name, std::string_view text) {
        Say(kind, name, text);
        RunFor(100);
    }
    // The texts the program posted (in any room) since the last call.
    std::vector<std::string> TakePosts() {
        std::vector<std::string> out;
        for (auto& post : world.zone.TakePosts()) out.push_back(std::move(post.text));
        return out;
    }
    std::vector<sim::SimZoneClient::Post> TakePostsWithRooms() { return world.zone.TakePosts(); }

    // Opens the bot's window from the tray menu and presses its button; returns what the
    // program posted in the second after (a banner is read back by then).
    std::vector<std::string> PressFromMenu(BotId bot) {
        Open(bot);
        Press(bot);
        RunFor(1000);
        return TakePosts();
    }
    // A player's line, and a second for the program to answer and read its answers back.
    std::vector<std::string> SayAndCollect(RoomKind kind, std::string_view name,
                                           std::string_view text) {
        Say(kind, name, text);
        RunFor(1000);
        return TakePosts();
    }

    // Opens a bot's window through the tray menu, as the user does.
    void Open(BotId bot) { program->MenuCommand(bot); }
    void Press(BotId bot) { program->PressCommand1(bot); }
    SettingsWindow& Window(BotId bot) { return program->FindBot(bot)->Window(); }
};

}  // namespace parlo::testing
