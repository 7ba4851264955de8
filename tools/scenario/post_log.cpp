/*
 * Keeps, for each room kind, a first-in first-out queue of the program's posts that no check has
 * consumed yet, and turns `expect` commands into pass or fail results in the transcript. Record
 * appends a post to its room's queue. CheckNext pops the oldest post and compares it either
 * exactly or against a whole-text regex. TakeEach and TakeUnchecked empty every queue in
 * kAllRoomKinds order. The free functions check file notes, check boxes and the leftover list the
 * same way: each returns whether the check held and, when it did not, calls Transcript::Fail with
 * the expected and actual wording.
 */
#include "post_log.h"

namespace parlo::simtool {

void PostLog::Record(RoomKind kind, std::string text) {
    // A post whose kind fails IsValid is dropped without notice rather than used as an index into
    // posts_.
    if (IsValid(kind)) Queue(kind).push_back(std::move(text));
}

bool PostLog::CheckNext(const Command& c, Transcript& transcript) {
    // The expected wording is built before anything is popped, so a failure can show both the
    // expected post and the actual one.
    const std::string expected =
        "post " + std::string(RoomKindName(c.room)) + " " +
        (c.op == Op::ExpectPost ? Quoted(c.text) : "matching /" + c.pattern + "/");
    auto& queue = Queue(c.room);
    if (queue.empty()) {
        transcript.Fail(c, expected, "no post");
        return false;
    }
    // The post is consumed even when the check fails, so the next `expect post` on this room
    // compares the following post.
    const std::string actual = std::move(queue.front());
    queue.pop_front();
    bool holds = false;
    if (c.op == Op::ExpectPost) {
        holds = actual == c.text;
    } else if (c.regex) {
        holds = c.regex->MatchesWhole(actual);
    }
    if (!holds) transcript.Fail(c, expected, "post " + Quoted(actual));
    return holds;
}

void PostLog::TakeEach(const std::function<void(RoomKind, std::string)>& each) {
    for (RoomKind kind : kAllRoomKinds) {
        for (std::string& text : Queue(kind)) each(kind, std::move(text));
        // Each queue is cleared after its loop, because the strings in it have been moved out.
        Queue(kind).clear();
    }
}

std::vector<std::string> PostLog::TakeUnchecked() {
    std::vector<std::string> left;
    TakeEach([&](RoomKind kind, const std::string& text) {
        left.push_back("post " + std::string(RoomKindName(kind)) + " " + Quoted(text));
    });
    return left;
}

bool CheckNextFileNote(const Command& c, std::deque<std::string>& notes, Transcript& transcript) {
    const std::string expected = "log " + Quoted(c.text);
    if (notes.empty()) {
        transcript.Fail(c, expected, "no log line");
        return false;
    }
    const std::string note = std::move(notes.front());
    notes.pop_front();
    if (note == c.text) return true;
    transcript.Fail(c, expected, "log " + Quoted(note));
    return false;
}

bool CheckBoxState(const Command& c, BoxState state, Transcript& transcript) {
    const bool want_ticked = c.op == Op::ExpectChecked;
    if (state == (want_ticked ? BoxState::Ticked : BoxState::NotTicked)) return true;
    const std::string box = "check box " + std::to_string(c.number);
    const std::string window = c.options ? "Options" : std::string(BotMenuCaption(c.bot));
    const std::string actual = state == BoxState::NoWindow ? "no window"
                               : state == BoxState::NoBox  ? "no " + box
                               : state == BoxState::Ticked ? "ticked"
                                                           : "not ticked";
    transcript.Fail(c, window + " " + box + (want_ticked ? " ticked" : " not ticked"), actual);
    return false;
}

bool CheckNothingLeft(const Command& c, const std::vector<std::string>& left,
                      Transcript& transcript) {
    if (left.empty()) return true;
    std::string actual;
    // Leftovers are joined with "; ", so two posts appear as `post A "x"; post B "y"`.
    for (const auto& item : left) actual += (actual.empty() ? "" : "; ") + item;
    transcript.Fail(c, "nothing unchecked", actual);
    return false;
}

}  // namespace parlo::simtool
