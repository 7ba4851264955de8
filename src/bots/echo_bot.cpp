// EchoBOT: repeats what everyone, or one named player, says in the room.
#include "bots/all_bots.h"
#include "bots/responder_support.h"
#include "engine/program.h"
#include "text/characters.h"

namespace parlo {
namespace {

using responders::kSecondBox;
using responders::kTriggerBox;

// Single-person mode compares each speaker with the name box through SameName; everyone mode
// repeats every line except its own ON banner.
class EchoBot final : public Bot {
  public:
    // The everyone banner is built once, so OnChat compares incoming lines with exactly the text
    // that START posts.
    explicit EchoBot(Program& program)
        : Bot(program), everyone_banner_(Banner("Parlo v1.0 - EchoBOT: On")) {
        responders::LayOutWindow(window_, "EchoBOT",
                                 {"What is EchoBOT?", "Settings", "Target Window"},
                                 {" EchoBOT will copy the text posted by everyone or a single",
                                  " person in the Target Window. Note: Its easy to trip autogag",
                                  " while echoing everyone in a busy lobby."});
        // The first box selects everyone mode and the second single-person mode, with the name box
        // as its target.
        responders::AddCheckPair(window_, "Echo EVERYONE", "Echo SINGLE PERSON",
                                 responders::MakeTextBox("MUD_LANTERNS", 235));
    }

    BotId Id() const override { return BotId::Echo; }
    std::string_view MenuCaption() const override { return "EchoBOT"; }
    bool SeesTypedCase() const override { return true; }

    void OnLoad() override { responders::LoadPairDefaults(window_); }

    void OnChat(std::string& text, std::string& speaker, RoomKind room) override {
        // Our own everyone-mode banner comes back as the first line after START.
        if (text == everyone_banner_) return;
        // In everyone mode every line passes; otherwise only lines from the named speaker do.
        if (window_.IsTicked(kTriggerBox) || SameName(speaker, window_.text1->text)) {
            program_.PostChat(text, room, LineKind::Unprompted);
            // Each echoed line is followed by a short pause before the next one.
            program_.Pause(50);
        }
    }

    void OnCommand1() override {
        program_.ReadRoomOption(*this);
        if (window_.ShowsStop()) {
            program_.MarkStopped(*this);
            Post(Banner("Parlo v1.0 - EchoBOT: Off "));
            // The name box is unlocked again only when single-person mode is ticked.
            if (window_.IsTicked(kSecondBox)) window_.text1->enabled = true;
            program_.HideWindow(*this);
            window_.Changed();
            return;
        }
        if (program_.RefuseIfBusy(*this)) return;
        const bool single = window_.IsTicked(kSecondBox);
        const std::string name = window_.text1->text;
        // The name is checked only in single-person mode, and a refused name ends START before the
        // bot is marked running.
        if (single && !responders::AcceptName(program_, name)) return;
        program_.MarkRunning(*this);
        program_.SetRoomFromWindow(*this);
        // Only the everyone banner is skipped by OnChat; the single-person banner names the target
        // instead.
        Post(window_.IsTicked(kTriggerBox)
                 ? everyone_banner_
                 : Banner("Parlo v1.0 -- EchoBOT: On -- Target: " + name));
        // The name box is locked while running, so the target cannot change mid-run.
        window_.text1->enabled = false;
        program_.HideWindow(*this);
        window_.Changed();
    }

  private:
    const std::string everyone_banner_;
};

}  // namespace

std::unique_ptr<Bot> MakeEchoBot(Program& program) {
    return std::make_unique<EchoBot>(program);
}

}  // namespace parlo
