// FortuneBOT: answers "!fortune" with a fortune for the player who asked.
#include "bots/all_bots.h"
#include "bots/responder_support.h"
#include "engine/program.h"

namespace parlo {
namespace {

constexpr std::string_view kTitle = "FortuneBOT";
constexpr std::string_view kCommand = "!fortune";

// Reacts only to the exact text "!fortune". It draws from the fortunes content table and addresses
// the fortune to the asker by name.
class FortuneBot final : public Bot {
  public:
    explicit FortuneBot(Program& program) : Bot(program) {
        responders::LayOutWindow(window_, "FortuneBOT", {"What is FortuneBOT?"},
                                 {" FortuneBOT will respond to the trigger ( !fortune ) with a",
                                  " fortune for the requestor."});
    }

    BotId Id() const override { return BotId::Fortune; }
    std::string_view MenuCaption() const override { return "FortuneBOT"; }

    void OnLoad() override {
        window_.selected_option = 0;
        // Resets the window's selection and shows how many own fortune rows the user has.
        program_.DescribeOwnRows(window_, OwnTable::Fortunes);
    }

    bool IsPlayerCommand(std::string_view text) const override { return text == kCommand; }
    std::vector<std::string> Commands() const override { return {std::string(kCommand)}; }

    void OnChat(std::string& text, std::string& speaker, RoomKind room) override {
        if (text != kCommand) return;
        // DrawRow takes unused_, so fortunes already told this round are remembered between draws.
        // When it returns no row, nothing is posted.
        const std::string* fortune =
            responders::DrawRow(program_, program_.ContentTables().fortunes, unused_);
        if (fortune) program_.PostChat(speaker + ": " + *fortune, room);
    }

    void OnMinuteTick(bool announce) override {
        // The running announcement goes out only on ticks that carry the announce flag.
        if (announce) responders::AnnounceOneCommand(*this, kTitle, kCommand);
    }

    void OnCommand1() override {
        responders::PressOneCommandCommand1(program_, *this, kTitle, kCommand);
    }

  private:
    // This memory persists across OnChat calls for the bot's whole life.
    UnusedRows unused_;  // the fortunes told this round
};

}  // namespace

std::unique_ptr<Bot> MakeFortuneBot(Program& program) {
    return std::make_unique<FortuneBot>(program);
}

}  // namespace parlo
