/*
 * Each helper forwards to the program: run state and minute ticks by the bot's Id, and posting and
 * the step wait by the room that Room() reports.
 */
#include "bots/bot.h"

#include "engine/program.h"

namespace parlo {

bool Bot::Running() const {
    return program_.Runs().IsRunning(Id());
}

RoomKind Bot::Room() const {
    return program_.Runs().RoomOf(Id());
}

void Bot::Post(std::string_view text, LineKind kind) {
    program_.PostChat(text, Room(), kind);
}

void Bot::ArmMinuteTick() {
    program_.Minutes().Arm(Id());
}

void Bot::DisarmMinuteTick() {
    program_.Minutes().Disarm(Id());
}

bool Bot::StepMustWait() const {
    return program_.StepMustWait(Room());
}

}  // namespace parlo
