#include "bots/zone_message_relay.h"

#include "engine/program.h"

namespace parlo {

void RelayZoneMessage(Program& program, RoomKind room, const RelayAction& relay) {
    Platform& platform = program.Platforms();
    ZoneMessageDialogs dialogs(platform.windows, platform.input, platform.timers);
    const WindowHandle dialog = dialogs.FindFrontmost();
    if (dialog == 0) return;
    program.Pause(kZoneMessageReadPauseMs);

    // A message that could not be read is not relayed as empty, and the dialog stays open to
    // be read at the next poll: closing it would lose the message for good.
    std::optional<ZoneMessageContent> content = dialogs.Read(dialog);
    if (!content) return;
    ProgramState& state = program.State();
    state.zm_sender = std::move(content->sender);
    state.zm_text = std::move(content->text);
    if (program.IgnoresZoneMessage(state.zm_sender, room)) {
        dialogs.Close(dialog);
        return;
    }
    // A message equal to the last one relayed is only closed: a dialog that would not close
    // comes round again at the next poll and must not be relayed twice.
    if (state.zm_text != state.zm_last_text) {
        state.zm_last_text = state.zm_text;
        program.Observer().OnZoneMessage(state.zm_sender, state.zm_text);
        relay(dialogs, dialog, state.zm_sender, state.zm_text);
    }
    dialogs.Close(dialog);
}

}  // namespace parlo
