// InsultBOT: composes an insult from four word tables, for "!insult NAME" or for every line
// one chosen player says.
#include <array>

#include "bots/all_bots.h"
#include "bots/responder_support.h"
#include "engine/program.h"

namespace parlo {
namespace {

constexpr std::string_view kTitle = "InsultBOT";
constexpr std::string_view kCommand = "!insult NAME";

// Builds each insult from one word out of each of four tables, in this order: article, quantity,
// adjective, noun.
class InsultBot final : public Bot {
  public:
    explicit InsultBot(Program& program) : Bot(program) {
        responders::LayOutWindow(
            window_, "InsultBOT", {"What is InsultBOT?"},
            {" InsultBOT will respond to the trigger ( !insult NAME ) or insult",
             " a predefined person everytime they speak."});
        // The second choice insults whoever is named in the text box, which starts as
        // "MUD_LANTERNS", on every line they say.
        responders::AddCheckPair(window_, "Respond to Trigger ( !insult NAME )",
                                 "Insult a single person everytime they speak.",
                                 responders::MakeTextBox("MUD_LANTERNS", 235));
    }

    BotId Id() const override { return BotId::Insult; }
    std::string_view MenuCaption() const override { return "InsultBOT"; }
    bool SeesTypedCase() const override { return true; }

    void OnLoad() override {
        responders::LoadPairDefaults(window_);
        FillInsultTables(program_.ContentTables());
    }

    bool IsPlayerCommand(std::string_view text) const override {
        // The answer depends on the window's current choices as read by IsNamedCommand, not on the
        // text alone.
        return responders::IsNamedCommand(window_, text, "!insult");
    }
    std::vector<std::string> Commands() const override {
        return responders::NamedCommands(window_, "!insult");
    }

    void OnChat(std::string& text, std::string& speaker, RoomKind room) override {
        // Every dispatched line draws its four words, whether or not it is answered.
        const Tables& t = program_.ContentTables();
        const std::array<responders::PickedRow, 4> words = {
            responders::PickRow(program_, t.insult_articles, unused_[0]),
            responders::PickRow(program_, t.insult_quantities, unused_[1]),
            responders::PickRow(program_, t.insult_adjectives, unused_[2]),
            responders::PickRow(program_, t.insult_nouns, unused_[3]),
        };

        // Returns no name when this line should not be answered, and then nothing is posted.
        const std::optional<std::string> victim =
            responders::ChooseVictim(window_, text, speaker, "!insult");
        if (!victim) return;
        // For a victim "Bob" the line is "Bob: You are" followed by each of the four words after a
        // blank.
        std::string insult = *victim + ": You are";
        for (const responders::PickedRow& word : words) {
            // If any of the four tables gave no word, the whole insult is dropped, and Use is
            // never called on any pick.
            if (!word.text) return;
            insult += " " + *word.text;
        }
        program_.PostChat(insult, room);
        // Use is called only after the post, so a line that returns early leaves all four picks
        // unused.
        for (const responders::PickedRow& word : words) word.Use();
    }

    void OnMinuteTick(bool announce) override {
        if (announce) responders::AnnounceNamedTarget(*this, kTitle, kCommand);
    }

    // Shared with other bots that take a named target; this bot supplies only its title and
    // command.
    void OnCommand1() override {
        responders::PressNamedTargetCommand1(program_, *this, kTitle, kCommand);
    }

  private:
    // The words posted this round, one memory per word table.
    std::array<UnusedRows, 4> unused_;
};

}  // namespace

std::unique_ptr<Bot> MakeInsultBot(Program& program) {
    return std::make_unique<InsultBot>(program);
}

}  // namespace parlo
