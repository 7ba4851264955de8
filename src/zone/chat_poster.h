// Posts one text into the chat of a room kind, as if the user typed it and pressed Enter.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/input_system.h"
#include "platform/window_system.h"
#include "zone/room_kind.h"
#include "zone/window_locator.h"

namespace parlo {

enum class Delivery {
    Message,    // the text is placed in the input box with a window message
    Keystroke,  // the room is brought to the front and the text is typed
};

// What really happened to a post; only Delivered put the text into the chat.
enum class PostResult {
    Delivered,
    NoRoom,     // no window of the room kind: nothing done
    NoInput,    // the room has no chat input box where it should be: nothing done
    NotPlaced,  // message delivery: the input box refused the text, so Enter was not sent
    NotTyped,   // keystroke delivery could not type the post whole into the room: nothing sent
};

class ChatPoster {
  public:
    ChatPoster(WindowSystem& windows, InputSystem& input, WindowLocator& locator)
        : windows_(windows), input_(input), locator_(locator) {}

    // Returns when the delivery is done, with what came of it.
    PostResult PostChat(std::string_view text, RoomKind kind, Delivery delivery);
    // The text last delivered into the room kind: it comes back as a line of the user's own.
    const std::string& LastDelivered(RoomKind kind) const {
        return last_delivered_[static_cast<std::size_t>(Index(kind))];
    }

  private:
    WindowHandle FindPostWindow(RoomKind kind);
    PostResult TypeIn(std::string_view text, WindowHandle top, WindowHandle input);

    WindowSystem& windows_;
    InputSystem& input_;
    WindowLocator& locator_;
    std::array<std::string, kRoomKindCount> last_delivered_;
};

}  // namespace parlo
