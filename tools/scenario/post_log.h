// The posts of the program into the rooms that no check has consumed yet, and the checks on
// them (`expect post`, `expect post~`, and the posts' part of `expect nothing`); the check on
// the program's notes on files (`expect log`) and on a check box (`expect checked`).
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "script.h"
#include "transcript.h"
#include "zone/room_kind.h"

namespace parlo::simtool {

class PostLog {
  public:
    void Record(RoomKind kind, std::string text);
    bool HasUnchecked(RoomKind kind) const { return !Queue(kind).empty(); }

    // `expect post` or `expect post~`: consumes the room's next unchecked post; a failure goes
    // into the transcript. True when the check held.
    bool CheckNext(const Command& c, Transcript& transcript);

    // Every unchecked post, as a failed `expect nothing` shows it; all are dropped.
    std::vector<std::string> TakeUnchecked();
    // Hands every unchecked post on, room by room, oldest first; all are dropped.
    void TakeEach(const std::function<void(RoomKind, std::string)>& each);

  private:
    std::deque<std::string>& Queue(RoomKind kind) {
        return posts_[static_cast<std::size_t>(Index(kind))];
    }
    const std::deque<std::string>& Queue(RoomKind kind) const {
        return posts_[static_cast<std::size_t>(Index(kind))];
    }

    std::array<std::deque<std::string>, kRoomKindCount> posts_;
};

// `expect log`: consumes the next unchecked note on a file; a failure goes into the transcript.
bool CheckNextFileNote(const Command& c, std::deque<std::string>& notes, Transcript& transcript);

// A check box of one of the program's windows, as a world reads it.
enum class BoxState { NoWindow, NoBox, Ticked, NotTicked };
// `expect checked` or `expect unchecked`: a failure goes into the transcript.
bool CheckBoxState(const Command& c, BoxState state, Transcript& transcript);

// `expect nothing`: fails with the list of what is left unchecked, if anything is.
bool CheckNothingLeft(const Command& c, const std::vector<std::string>& left,
                      Transcript& transcript);

}  // namespace parlo::simtool
