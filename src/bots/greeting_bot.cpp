// GreetingBOT: greets each player who enters the room, by name.
#include "bots/all_bots.h"
#include "bots/responder_support.h"
#include "engine/program.h"
#include "text/characters.h"
#include "zone/chat_line.h"

namespace parlo {
namespace {

using responders::kSecondBox;
using responders::kTriggerBox;

// Greets by reacting to the entry notification line rather than to a command. It offers a random
// greeting from the greetings table or the user's typed one.
class GreetingBot final : public Bot {
  public:
    explicit GreetingBot(Program& program) : Bot(program) {
        responders::LayOutWindow(window_, "GreetingBOT",
                                 {"What is GreetingBOT?", "Settings", "Target Window"},
                                 {" GreetingBOT will respond to any new players entering the",
                                  "  the Target Window. You must have option: 'Show entry and",
                                  " exit notifications' checked in Zone Chat Settings."});
        // The first box picks a random greeting and the second picks the custom text, which starts
        // as "Hello!".
        responders::AddCheckPair(window_, "Random Greeting", "Custom Greeting",
                                 responders::MakeTextBox("Hello!", 235));
    }

    BotId Id() const override { return BotId::Greeting; }
    std::string_view MenuCaption() const override { return "GreetingBOT"; }
    // Returns true, where FortuneBot keeps the base class's answer.
    bool SeesTypedCase() const override { return true; }

    void OnLoad() override {
        responders::LoadPairDefaults(window_);
        program_.DescribeOwnRows(window_, OwnTable::Greetings);
    }

    void OnChat(std::string& text, std::string& speaker, RoomKind room) override {
        // Any line other than the join marker is ignored, so only the entry notification produces
        // a greeting, with `speaker` as the entering player.
        if (text != kJoinMarker) return;
        // Only the first box decides: a random greeting, or else the typed one.
        if (window_.IsTicked(kTriggerBox)) {
            const std::string* greeting =
                responders::DrawRow(program_, program_.ContentTables().greetings, unused_);
            // When the greetings table yields no row, the player is not greeted at all.
            if (greeting) program_.PostChat(speaker + ", " + *greeting, room, LineKind::Unprompted);
        } else {
            // The custom text is read on every greeting. OnCommand1 locks the box while the bot
            // runs, so it stays fixed for the run.
            program_.PostChat(speaker + ", " + window_.text1->text, room, LineKind::Unprompted);
        }
    }

    void OnCommand1() override {
        program_.ReadRoomOption(*this);
        // A window that shows Stop means the bot is running, so this press turns it off.
        if (window_.ShowsStop()) {
            program_.MarkStopped(*this);
            Post(Banner("Parlo v1.0 - GreetingBOT: Off "));
            // The text box is unlocked again only when the custom greeting is chosen.
            if (window_.IsTicked(kSecondBox)) window_.text1->enabled = true;
            program_.HideWindow(*this);
            window_.Changed();
            return;
        }
        if (program_.RefuseIfBusy(*this)) return;
        // A custom greeting of fewer than two characters, such as "H", is refused with a message
        // and the bot stays off.
        if (window_.IsTicked(kSecondBox) && CharacterCount(window_.text1->text) < 2) {
            program_.ShowMessage("Error:", "Custom Greeting is too short.");
            return;
        }
        program_.MarkRunning(*this);
        // Locking the box keeps the greeting from changing while the bot runs.
        window_.text1->enabled = false;
        program_.SetRoomFromWindow(*this);
        Post(Banner("Parlo v1.0 - GreetingBOT: On"));
        program_.HideWindow(*this);
        window_.Changed();
    }

  private:
    UnusedRows unused_;  // the greetings given this round
};

}  // namespace

std::unique_ptr<Bot> MakeGreetingBot(Program& program) {
    return std::make_unique<GreetingBot>(program);
}

}  // namespace parlo
