#include "platform/sim/sim_zone_client.h"

#include <algorithm>

#include "text/utf8.h"

namespace parlo::sim {
namespace {

bool IsGameroom(RoomKind kind) {
    return kind == RoomKind::CdRomGameroom || kind == RoomKind::FreeGameroom;
}

}  // namespace

SimZoneClient::Room SimZoneClient::BuildRoom(RoomKind kind) {
    SimDesktop& d = desktop_;
    Room room{kind};
    WindowHandle chat_parent = 0;
    switch (kind) {
        case RoomKind::CdRomLobby: {
            room.top = d.CreateTopLevel("ZoneLobbyWindow", "Zone Lobby");
            const WindowHandle ax = d.CreateChild(room.top, "AtlAxWin");
            const WindowHandle manager = d.CreateChild(ax, "WindowManager");
            WindowHandle fifth = 0;
            for (int i = 1; i <= 5; ++i) fifth = d.CreateChild(manager, "AtlAxWin");
            const WindowHandle control = d.CreateChild(fifth, "ChatControl");
            chat_parent = d.CreateChild(control, "AtlAxWin");
            break;
        }
        case RoomKind::FreeLobby: {
            room.top = d.CreateTopLevel("ZoneLobbyClientWnd", "Zone Lobby");
            const WindowHandle lobby = d.CreateChild(room.top, "ZoneLobbyWnd");
            chat_parent = d.CreateChild(lobby, "AtlAxWin");
            break;
        }
        case RoomKind::CdRomGameroom: {
            room.top = d.CreateTopLevel("ATL:0106E978", "Zone Game");
            d.CreateChild(room.top, "AtlAxWin");  // the board
            const WindowHandle second = d.CreateChild(room.top, "AtlAxWin");
            const WindowHandle control = d.CreateChild(second, "ChatControl");
            chat_parent = d.CreateChild(control, "AtlAxWin");
            break;
        }
        case RoomKind::FreeGameroom: {
            room.top = d.CreateTopLevel("ZoneGraphicsWindowClass-Classic", "Zone Game");
            chat_parent = d.CreateChild(room.top, "AtlAxWin");
            break;
        }
    }
    const WindowHandle chat = d.CreateChild(chat_parent, "ZoneChat");
    room.input = d.CreateChild(chat, "RichEdit20W");
    room.display = d.CreateChild(chat, "RichEdit20W");
    return room;
}

const SimZoneClient::Room& SimZoneClient::OpenRoom(RoomKind kind) {
    rooms_.push_back(BuildRoom(kind));
    const Room room = rooms_.back();
    desktop_.SetEnterHandler(room.input,
                             [this, room] { SendInput(room.kind, room.input, room.display); });
    desktop_.SetKeyHandler(room.top, [this, room](const KeyToken& key) {
        if (key.key == NamedKey::Enter && !key.alt && !key.ctrl) {
            SendInput(room.kind, room.input, room.display);
        } else {
            TypeInto(room.input, key);
        }
    });
    UpdatePresence();
    desktop_.Activate(room.top);
    return rooms_.back();
}

bool SimZoneClient::CloseRoom(RoomKind kind) {
    for (auto it = rooms_.rbegin(); it != rooms_.rend(); ++it) {
        if (it->kind == kind) {
            desktop_.Destroy(it->top);
            rooms_.erase(std::next(it).base());
            UpdatePresence();
            return true;
        }
    }
    return false;
}

const SimZoneClient::Room* SimZoneClient::FindRoom(RoomKind kind) const {
    for (auto it = rooms_.rbegin(); it != rooms_.rend(); ++it) {
        if (it->kind == kind && desktop_.Exists(it->top)) return &*it;
    }
    return nullptr;
}

void SimZoneClient::UpdatePresence() {
    const bool needed = std::any_of(rooms_.begin(), rooms_.end(),
                                    [](const Room& r) { return IsGameroom(r.kind); });
    if (needed && !desktop_.Exists(presence_)) {
        // The client's own frame sits behind its rooms.
        presence_ = desktop_.CreateTopLevel("ZoneClient", "Zone");
        desktop_.SetVisible(presence_, false);
    } else if (!needed && presence_ != 0) {
        desktop_.Destroy(presence_);
        presence_ = 0;
    }
}

bool SimZoneClient::ShowLine(RoomKind kind, std::string_view line) {
    const Room* room = FindRoom(kind);
    if (!room) return false;
    desktop_.AppendLine(room->display, line);
    if (on_line) on_line(kind, std::string(line));
    return true;
}

bool SimZoneClient::Say(RoomKind kind, std::string_view name, std::string_view text) {
    std::string line(name);
    line += "> ";
    line += text;
    return ShowLine(kind, line);
}

bool SimZoneClient::Enters(RoomKind kind, std::string_view name) {
    if (!FindRoom(kind)) return false;
    if (!notices_) return true;
    std::string line(name);
    line += " enters.";
    return ShowLine(kind, line);
}

void SimZoneClient::TypeInto(WindowHandle input, const KeyToken& key) {
    if (key.key != NamedKey::None || key.ctrl || key.alt) return;
    std::string typed;
    AppendUtf8(typed, key.character);
    desktop_.AppendText(input, typed);
}

void SimZoneClient::SendInput(RoomKind kind, WindowHandle input, WindowHandle display) {
    const std::string text = desktop_.EditText(input);
    if (text.empty()) return;
    desktop_.SetEditText(input, "");
    posts_.push_back(Post{kind, text});
    std::string line = user_name_ + "> " + text;
    desktop_.AppendLine(display, line);
    if (on_line) on_line(kind, line);
}

std::vector<SimZoneClient::Post> SimZoneClient::TakePosts() {
    std::vector<Post> out;
    out.swap(posts_);
    return out;
}

std::vector<SimZoneClient::Reply> SimZoneClient::TakeReplies() {
    std::vector<Reply> out;
    out.swap(replies_);
    return out;
}

WindowHandle SimZoneClient::OpenZoneMessage(std::string_view sender, std::string_view text) {
    SimDesktop& d = desktop_;
    const WindowHandle dialog = d.CreateTopLevel("#32770", "ZoneMessage");
    d.CreateChild(dialog, "CStatic", "You have received a message.");
    d.CreateChild(dialog, "CStatic", "Message:");
    d.CreateChild(dialog, "CStatic", std::string(text));
    d.CreateChild(dialog, "CStatic", "From:");
    d.CreateChild(dialog, "CStatic", std::string(sender));
    d.CreateChild(dialog, "Edit");
    d.CreateChild(dialog, "Button", "Reply");
    zone_messages_.push_back(ZoneMessage{dialog, std::string(sender), std::string(text), {}});
    d.SetKeyHandler(dialog, [this, dialog](const KeyToken& key) { OnDialogKey(dialog, key); });
    d.Activate(dialog);
    if (on_zone_message_opened) on_zone_message_opened(zone_messages_.back());
    return dialog;
}

bool SimZoneClient::IsZoneMessageOpen(WindowHandle dialog) const {
    return desktop_.Exists(dialog) && desktop_.ClassOf(dialog) == "#32770";
}

void SimZoneClient::OnDialogKey(WindowHandle dialog, const KeyToken& key) {
    auto it = std::find_if(zone_messages_.begin(), zone_messages_.end(),
                           [dialog](const ZoneMessage& m) { return m.dialog == dialog; });
    if (it == zone_messages_.end()) return;
    if (key.alt && key.key == NamedKey::F4) {
        desktop_.Destroy(dialog);
        zone_messages_.erase(it);
        if (on_zone_message_closed) on_zone_message_closed(dialog);
        return;
    }
    if (key.key == NamedKey::Enter && !key.alt && !key.ctrl) {
        if (it->typed.empty()) return;
        replies_.push_back(Reply{it->sender, it->typed});
        it->typed.clear();
        if (on_reply) on_reply(replies_.back());
        return;
    }
    if (key.key == NamedKey::None && !key.ctrl && !key.alt) AppendUtf8(it->typed, key.character);
}

}  // namespace parlo::sim
