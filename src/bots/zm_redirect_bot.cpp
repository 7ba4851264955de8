// ZM_RedirectBOT: posts every new ZoneMessage into the chosen room, with or without the
// sender's name as the window's check boxes say, and closes the dialog.
#include "bots/all_bots.h"
#include "bots/zone_message_relay.h"
#include "engine/program.h"
#include "text/characters.h"

namespace parlo {
namespace {

constexpr std::size_t kWithSenderBox = 0;  // "Sender Name is included."

class ZmRedirectBot final : public Bot {
  public:
    explicit ZmRedirectBot(Program& program) : Bot(program) {
        window_.caption = "ZM_RedirectBOT";
        window_.checks = {CheckBox{"Sender Name is included.", true},
                          CheckBox{"Sender Name is NOT included."}};
        window_.headings = {"What is ZM_Redirect?", "Settings", "Target Window"};
        window_.description = {" ZM_Redirect will redirect any ZoneMessages to be ",
                               " displayed in the Target Window. ZoneMessages will be ",
                               " closed as they are processed."};
    }

    BotId Id() const override { return BotId::ZmRedirect; }
    std::string_view MenuCaption() const override { return "ZM_RedirectBOT"; }

    void OnLoad() override {
        window_.selected_option = 0;
        window_.checks[kWithSenderBox].ticked = true;
        window_.checks[1 - kWithSenderBox].ticked = false;
    }

    bool RelaysZoneMessages() const override { return true; }

    void OnPoll() override {
        // A message that may not wait in the room stays in its dialog for the next poll.
        if (StepMustWait()) return;
        RelayZoneMessage(program_, Room(),
                         [this](ZoneMessageDialogs&, WindowHandle, const std::string& sender,
                                const std::string& text) {
                             std::string line = text;
                             ReplaceAll(line, "~", " ");
                             // The check boxes, read afresh for every message, choose the form.
                             if (window_.IsTicked(kWithSenderBox)) line = sender + ": " + line;
                             Post(line);
                         });
    }

    void OnCommand1() override {
        program_.ReadRoomOption(*this);
        if (window_.ShowsStop()) {
            program_.MarkStopped(*this);
            Post(Banner("Parlo v1.0 - ZoneMessage Redirect: Off "));
            program_.HideWindow(*this);
            return;
        }
        if (program_.RefuseIfBusy(*this)) return;
        program_.MarkRunning(*this);
        program_.SetRoomFromWindow(*this);
        Post(Banner("Parlo v1.0 - ZoneMessage Redirect: On"));
        program_.HideWindow(*this);
    }
};

}  // namespace

std::unique_ptr<Bot> MakeZmRedirectBot(Program& program) {
    return std::make_unique<ZmRedirectBot>(program);
}

}  // namespace parlo
