// A small configurable bot for engine tests: starts and stops in the plain order (room, On
// banner, state, minute timer, hide), echoes chat, and records its loads and minute ticks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/program.h"

namespace parlo::testing {

struct FakeBotLog {
    struct Tick {
        BotId bot;
        bool announce;
    };
    std::vector<BotId> loads;
    std::vector<Tick> ticks;
};

struct FakeBotConfig {
    BotId id;
    std::string caption;
    int checks = 0;  // 2: an exclusive pair with a text box; 1: a single toggle
    bool room_options = true;
};

class FakeBot final : public Bot {
  public:
    FakeBot(Program& program, FakeBotConfig config, FakeBotLog& log)
        : Bot(program), config_(std::move(config)), log_(log) {
        window_.caption = config_.caption;
        window_.has_room_options = config_.room_options;
        for (int i = 0; i < config_.checks; ++i) window_.checks.push_back(CheckBox{"box"});
        if (config_.checks == 2) window_.text1 = TextBox{"", "MUD_LANTERNS", 15};
    }

    BotId Id() const override { return config_.id; }
    std::string_view MenuCaption() const override { return config_.caption; }

    void OnLoad() override {
        log_.loads.push_back(config_.id);
        if (!window_.checks.empty()) window_.checks[0].ticked = true;
        if (window_.text1) window_.text1->enabled = false;
    }

    void OnChat(std::string& text, std::string& speaker, RoomKind room) override {
        if (speaker == "Me") return;  // our own posts come back as chat
        program_.PostChat(config_.caption + " heard " + text, room);
    }

    void OnCommand1() override {
        program_.ReadRoomOption(*this);
        if (window_.ShowsStop()) {
            program_.MarkStopped(*this);
            Post(Banner("Parlo v1.0 - " + config_.caption + ": Off "));
            DisarmMinuteTick();
            program_.HideWindow(*this);
            return;
        }
        if (program_.RefuseIfBusy(*this)) return;
        program_.SetRoomFromWindow(*this);
        Post(Banner("Parlo v1.0 - " + config_.caption + ": On"));
        program_.MarkRunning(*this);
        ArmMinuteTick();
        program_.HideWindow(*this);
    }

    void OnMinuteTick(bool announce) override {
        log_.ticks.push_back({config_.id, announce});
        if (announce) Post(Banner("Parlo v1.0 - " + config_.caption + ": Running"));
    }

  private:
    FakeBotConfig config_;
    FakeBotLog& log_;
};

// Three bots: a plain one, one with a check pair and text box, one without room options.
inline BotFactory FakeBots(FakeBotLog& log) {
    return [&log](Program& program) {
        BotList bots;
        bots.push_back(std::make_unique<FakeBot>(program, FakeBotConfig{BotId::Sex, "SexBOT"}, log));
        bots.push_back(
            std::make_unique<FakeBot>(program, FakeBotConfig{BotId::Echo, "EchoBOT", 2}, log));
        bots.push_back(std::make_unique<FakeBot>(
            program, FakeBotConfig{BotId::ZmEcho, "ZM_EchoBOT", 1, false}, log));
        return bots;
    };
}

}  // namespace parlo::testing
