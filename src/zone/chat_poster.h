// Posts one text into the chat of a room kind, as if the user typed it and pressed Enter.
#pragma once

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

enum class PostResult {
    Delivered,
    NoRoom,    // no window of the room kind: nothing done
    NotTyped,  // keystroke delivery could not type the post whole into the room: nothing sent
};

class ChatPoster {
public:
    ChatPoster(WindowSystem& windows, InputSystem& input, WindowLocator& locator)
        : windows_(windows), input_(input), locator_(locator) {}

    // Returns when the delivery is done.
    PostResult PostChat(std::string_view text, RoomKind kind, Delivery delivery);

private:
    WindowHandle FindPostWindow(RoomKind kind);
    bool TypeIn(std::string_view text, WindowHandle top, WindowHandle input);

    WindowSystem& windows_;
    InputSystem& input_;
    WindowLocator& locator_;
};

}  // namespace parlo
