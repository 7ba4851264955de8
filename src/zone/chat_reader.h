// Reads the newest line of a room's chat display, by asking for its last line (line method)
// or by fetching its whole text (whole-text method).
#pragma once

#include <array>
#include <string>

#include "platform/input_system.h"
#include "platform/window_system.h"
#include "zone/chat_line.h"
#include "zone/room_kind.h"
#include "zone/window_locator.h"

namespace parlo {

enum class ReadMethod { Line, WholeText };

class ChatReader {
  public:
    ChatReader(WindowSystem& windows, InputSystem& input, WindowLocator& locator)
        : windows_(windows), input_(input), locator_(locator) {}

    // Writes `current` only when a line was parsed. Join lines are made only when
    // `make_join_lines` is set (the greeting bot runs). True when that line came to the display
    // since the room's last read, even one that reads as the line before it: the display's size
    // (its line count, or its text's length) changed and its newest line was parsed.
    bool ReadChatLine(RoomKind kind, ReadMethod method, bool make_join_lines, ChatLine& current);

    // Follows the room window found for a kind at once, without waiting for it to be in front
    // at a poll: several bots read rooms the user may never bring to the front.
    void FollowEveryRoom(bool follow) { follow_every_room_ = follow; }

    // The room window last read from, per kind.
    WindowHandle RoomWindow(RoomKind kind) const { return room_window_[Slot(kind)]; }

    static constexpr int kLineBufferChars = 255;
    static constexpr int kClearAbove = 5000;
    // The buffer of the whole-text method's first read, in UTF-16 units.
    static constexpr int kFirstReadChars = 2 * kClearAbove;

  private:
    static std::size_t Slot(RoomKind kind) { return static_cast<std::size_t>(Index(kind)); }
    WindowHandle ChooseDisplay(RoomKind kind, ReadMethod method);
    // What the display showed at a read: the newest line parsed, and the display's size.
    struct Shown {
        bool answered = false;  // false when the display did not answer
        bool parsed = false;
        std::size_t size = 0;
    };
    Shown ReadLine(WindowHandle display, bool make_join_lines, ChatLine& current);
    Shown ReadWholeText(WindowHandle display, bool make_join_lines, ChatLine& current);

    WindowSystem& windows_;
    InputSystem& input_;
    WindowLocator& locator_;
    std::array<WindowHandle, kRoomKindCount> room_window_{};
    bool follow_every_room_ = false;
    // The display each room was last read from, and its size then.
    struct DisplaySize {
        WindowHandle display = 0;
        std::size_t size = 0;
    };
    std::array<DisplaySize, kRoomKindCount> last_size_{};
    // What the display answered; kept so that a poll allocates nothing.
    std::string read_;
};

// An entry notice "NAME enters." with a name of 2 to 14 characters becomes a join line whose
// speaker is the name without '?'; nothing for any other text.
bool ParseEntryNotice(std::string_view line, ChatLine& join);

}  // namespace parlo
