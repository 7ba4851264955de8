// ZM_EchoBOT: types every new ZoneMessage back into its dialog, so that it returns to its
// sender, and closes the dialog. It posts nothing into the rooms.
#include "bots/all_bots.h"
#include "bots/zone_message_relay.h"
#include "engine/program.h"

namespace parlo {
namespace {

class ZmEchoBot final : public Bot {
  public:
    explicit ZmEchoBot(Program& program) : Bot(program) {
        window_.caption = "ZM_EchoBOT";
        window_.has_room_options = false;
        window_.headings = {"What is ZM_EchoBOT?"};
        window_.description = {" ZM_EchoBOT will echo the same ZoneMessage you just ",
                               " recieved back to sender."};
    }

    BotId Id() const override { return BotId::ZmEcho; }
    std::string_view MenuCaption() const override { return "ZM_EchoBOT"; }

    bool RelaysZoneMessages() const override { return true; }

    void OnPoll() override {
        RelayZoneMessage(program_, Room(),
                         [](ZoneMessageDialogs& dialogs, WindowHandle dialog, const std::string&,
                            const std::string& text) {
                             // Typed exactly as received: another player's text never presses keys.
                             dialogs.Reply(dialog, text);
                         });
    }

    // No room, no banners: the bot only answers ZoneMessages.
    void OnCommand1() override {
        if (window_.ShowsStop()) {
            program_.MarkStopped(*this);
            program_.HideWindow(*this);
            return;
        }
        if (program_.RefuseIfBusy(*this)) return;
        program_.MarkRunning(*this);
        program_.HideWindow(*this);
    }
};

}  // namespace

std::unique_ptr<Bot> MakeZmEchoBot(Program& program) {
    return std::make_unique<ZmEchoBot>(program);
}

}  // namespace parlo
