// A simulated Zone client on the simulated desktop: room windows of the four kinds with their
// chat controls, the presence window, players' lines, entry notices, the user's own posts and
// ZoneMessage dialogs. Everything it shows is also recorded for tests to read.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "zone/room_kind.h"

namespace parlo::sim {

class SimZoneClient {
public:
    struct Room {
        RoomKind kind;
        WindowHandle top = 0;
        WindowHandle input = 0;
        WindowHandle display = 0;
    };
    struct Post {
        RoomKind kind;
        std::string text;
        friend bool operator==(const Post&, const Post&) = default;
    };
    struct ZoneMessage {
        WindowHandle dialog = 0;
        std::string sender;
        std::string text;
        std::string typed;  // what has been typed into the dialog and not yet sent
    };
    struct Reply {
        std::string to;
        std::string text;
        friend bool operator==(const Reply&, const Reply&) = default;
    };

    explicit SimZoneClient(SimDesktop& desktop) : desktop_(desktop) {}

    void SetUserName(std::string name) { user_name_ = std::move(name); }
    const std::string& UserName() const { return user_name_; }
    void SetNotices(bool on) { notices_ = on; }

    // Opens a room window of the kind (a further one if one is open) and brings it to the front.
    const Room& OpenRoom(RoomKind kind);
    // Closes the newest room window of the kind; false when none is open.
    bool CloseRoom(RoomKind kind);
    // The newest room of the kind, or nothing.
    const Room* FindRoom(RoomKind kind) const;

    // Lines appear in the newest room of the kind; false when none is open.
    bool Say(RoomKind kind, std::string_view name, std::string_view text);
    bool Enters(RoomKind kind, std::string_view name);
    bool ShowLine(RoomKind kind, std::string_view line);

    WindowHandle OpenZoneMessage(std::string_view sender, std::string_view text);
    bool IsZoneMessageOpen(WindowHandle dialog) const;
    // The ZoneMessage dialogs not closed yet.
    std::size_t OpenZoneMessages() const { return zone_messages_.size(); }

    // What the user (that is, the program typing as the user) sent.
    const std::vector<Post>& Posts() const { return posts_; }
    std::vector<Post> TakePosts();
    const std::vector<Reply>& Replies() const { return replies_; }
    std::vector<Reply> TakeReplies();

    // Observers for a transcript.
    std::function<void(RoomKind, const std::string& line)> on_line;
    std::function<void(const ZoneMessage&)> on_zone_message_opened;
    std::function<void(const Reply&)> on_reply;
    std::function<void(WindowHandle dialog)> on_zone_message_closed;

private:
    Room BuildRoom(RoomKind kind);
    void TypeInto(WindowHandle input, const KeyToken& key);
    void SendInput(RoomKind kind, WindowHandle input, WindowHandle display);
    void UpdatePresence();
    void OnDialogKey(WindowHandle dialog, const KeyToken& key);

    SimDesktop& desktop_;
    std::string user_name_ = "Me";
    bool notices_ = true;
    std::vector<Room> rooms_;
    WindowHandle presence_ = 0;
    std::vector<ZoneMessage> zone_messages_;
    std::vector<Post> posts_;
    std::vector<Reply> replies_;
};

}  // namespace parlo::sim
