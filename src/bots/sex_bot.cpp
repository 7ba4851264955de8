// SexBOT: answers "!sex" with a made-up encounter for the player who asked.
#include "bots/all_bots.h"
#include "bots/responder_support.h"
#include "engine/program.h"

namespace parlo {
namespace {

// kTitle names the bot in the banners of the shared press and announcement; kCommand is both the
// exact trigger and the text those banners quote.
constexpr std::string_view kTitle = "SexBOT";
constexpr std::string_view kCommand = "!sex";

class SexBot final : public Bot {
  public:
    explicit SexBot(Program& program) : Bot(program) {
        responders::LayOutWindow(window_, "SexBOT", {"What is sexBOT?"},
                                 {" sexBOT will respond to the trigger ( !sex ) and generate a",
                                  " positive or negative sexual experience for requestor."});
    }

    BotId Id() const override { return BotId::Sex; }
    std::string_view MenuCaption() const override { return "SexBOT"; }

    void OnLoad() override { window_.selected_option = 0; }

    // Only an exact match counts, so "!sex me" or "!sex " with a trailing blank is not a command.
    bool IsPlayerCommand(std::string_view text) const override { return text == kCommand; }
    std::vector<std::string> Commands() const override { return {std::string(kCommand)}; }

    void OnChat(std::string& text, std::string& speaker, RoomKind room) override {
        if (text != kCommand) return;
        const Tables& t = program_.ContentTables();
        // Two independent draws: the encounter, then the partner.
        const std::string* encounter = responders::DrawRow(program_, t.encounters);
        const std::string* partner = responders::DrawRow(program_, t.partners);
        // If either table is empty, its DrawRow returns nullptr and nothing is posted.
        if (encounter && partner) {
            program_.PostChat("*** " + speaker + " just " + *encounter + " " + *partner + " ***",
                              room);
        }
        // The pause runs for every "!sex" line, even when nothing was posted.
        program_.Pause(50);
    }

    void OnMinuteTick(bool announce) override {
        // This bot has no trigger box, so every announcing tick posts the banner.
        if (announce) responders::AnnounceOneCommand(*this, kTitle, kCommand);
    }

    void OnCommand1() override {
        responders::PressOneCommandCommand1(program_, *this, kTitle, kCommand);
    }
};

}  // namespace

std::unique_ptr<Bot> MakeSexBot(Program& program) {
    return std::make_unique<SexBot>(program);
}

}  // namespace parlo
