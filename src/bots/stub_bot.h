// A bot that only starts and stops; stands in until the real bot is written.
#pragma once

#include <memory>
#include <string>

#include "engine/program.h"

namespace parlo {

class StubBot final : public Bot {
public:
    StubBot(Program& program, BotId id, std::string caption)
        : Bot(program), id_(id), caption_(std::move(caption)) {
        window_.caption = caption_;
    }
    BotId Id() const override { return id_; }
    std::string_view MenuCaption() const override { return caption_; }
    // Has the same START/STOP shape as the responder presses but posts no banner and never arms
    // the minute tick.
    void OnCommand1() override {
        program_.ReadRoomOption(*this);
        if (window_.ShowsStop()) {
            program_.MarkStopped(*this);
            program_.HideWindow(*this);
        } else if (!program_.RefuseIfBusy()) {
            program_.SetTargetRoomFromWindow(*this);
            program_.MarkRunning(*this);
            program_.HideWindow(*this);
        }
    }

private:
    BotId id_;
    std::string caption_;
};

// The caption is copied into a std::string that the bot owns, so the caller's pointer need not
// outlive it.
inline std::unique_ptr<Bot> MakeStubBot(Program& program, BotId id, const char* caption) {
    return std::make_unique<StubBot>(program, id, caption);
}

}  // namespace parlo
