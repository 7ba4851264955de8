// Yo_mommaBOT: answers "!momma NAME", or every line one chosen player says, with the victim's
// name and a yo-momma line.
#include "bots/all_bots.h"
#include "bots/responder_support.h"
#include "engine/program.h"

namespace parlo {
namespace {

constexpr std::string_view kTitle = "Yo_mommaBOT";
constexpr std::string_view kCommand = "!momma NAME";

class YomommaBot final : public Bot {
  public:
    explicit YomommaBot(Program& program) : Bot(program) {
        responders::LayOutWindow(
            window_, "Yo_mommaBOT", {"What is Yo_mommaBOT?"},
            {" Yo_mommaBOT will respond to the trigger ( !momma NAME ) or insult",
             " a predefined person everytime they speak."});
        // The text box belongs to the second box and holds the single person's name, up to 235
        // characters.
        responders::AddCheckPair(window_, "Respond to Trigger ( !momma NAME )",
                                 "Insult a single person everytime they speak.",
                                 responders::MakeTextBox("MUD_LANTERNS", 235));
    }

    BotId Id() const override { return BotId::Yomomma; }
    // The menu caption differs in letter case from the window caption and the banner title.
    std::string_view MenuCaption() const override { return "Yo_MommaBOT"; }
    bool SeesTypedCase() const override { return true; }

    void OnLoad() override {
        responders::LoadPairDefaults(window_);
        program_.DescribeOwnRows(window_, OwnTable::Yomomma);
    }

    bool IsPlayerCommand(std::string_view text) const override {
        // The test uses "!momma" without NAME, so in trigger mode any line that begins with it
        // counts.
        return responders::IsNamedCommand(window_, text, "!momma");
    }
    std::vector<std::string> Commands() const override {
        return responders::NamedCommands(window_, "!momma");
    }

    void OnChat(std::string& text, std::string& speaker, RoomKind room) override {
        // Every dispatched line draws its row, whether or not it is answered.
        const responders::PickedRow line =
            responders::PickRow(program_, program_.ContentTables().yomomma, unused_);

        // Because PickRow does not mark the row, a line that is not answered spends no row under
        // the no-repeat choice.
        const std::optional<std::string> victim =
            responders::ChooseVictim(window_, text, speaker, "!momma");
        // Returns for lines that name no usable victim and, in single-person mode, for anyone
        // other than the chosen person.
        if (!victim) return;
        if (!line.text) return;
        // "!momma bob" posts " bob: " followed by the row, with the leading blank that the victim
        // keeps.
        program_.PostChat(*victim + ": " + *line.text, room);
        // Marked only after posting, so only posted lines count toward the no-repeat memory.
        line.Use();
    }

    void OnMinuteTick(bool announce) override {
        if (announce) responders::AnnounceNamedTarget(*this, kTitle, kCommand);
    }

    void OnCommand1() override {
        responders::PressNamedTargetCommand1(program_, *this, kTitle, kCommand);
    }

  private:
    UnusedRows unused_;  // the lines posted this round
};

}  // namespace

std::unique_ptr<Bot> MakeYomommaBot(Program& program) {
    return std::make_unique<YomommaBot>(program);
}

}  // namespace parlo
