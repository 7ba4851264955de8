#include "player.h"

#include <exception>

namespace parlo::zonesim {

using simtool::Command;
using simtool::Op;
using simtool::ShowText;

namespace {

constexpr std::string_view kProgramSide =
    "zone-sim plays the Zone client's side only; the program's side comes later";

std::string Kind(RoomKind kind) {
    return std::string(RoomKindName(kind));
}

// The command as written: its first word, and the kind of check after "expect".
std::string CommandName(const Command& c) {
    std::string name;
    int words = 0;
    bool in_word = false;
    for (char ch : c.source) {
        const bool blank = ch == ' ' || ch == '\t';
        if (blank && in_word) {
            in_word = false;
            if (++words == 2 || name != "expect") break;
            name += ' ';
        } else if (!blank) {
            in_word = true;
            name += ch;
        }
    }
    return name;
}

}  // namespace

const Player::Rule* Player::RuleFor(Op op) {
    static constexpr Rule kRules[] = {
        // The world.
        {Op::Me, &Player::Me, {}},
        {Op::Os, &Player::Os, {}},
        {Op::OsFail, nullptr, "Wine cannot make the version query fail"},
        {Op::Room, &Player::Room, {}},
        {Op::Leave, &Player::Leave, {}},
        {Op::FrontRoom, &Player::FrontRoom, {}},
        {Op::FrontOther, &Player::FrontOther, {}},
        {Op::Notices, &Player::Notices, {}},
        {Op::Say, &Player::Say, {}},
        {Op::Enters, &Player::Enters, {}},
        {Op::Line, &Player::Line, {}},
        {Op::Zm, &Player::Zm, {}},
        {Op::Dialog, &Player::Dialog, {}},
        {Op::DialogClose, &Player::DialogClose, {}},
        // The program.
        {Op::Start, nullptr, kProgramSide},
        {Op::Menu, nullptr, kProgramSide},
        {Op::Exit, nullptr, kProgramSide},
        {Op::Option, nullptr, kProgramSide},
        {Op::Check, nullptr, kProgramSide},
        {Op::Text, nullptr, kProgramSide},
        {Op::Text2, nullptr, kProgramSide},
        {Op::Press, nullptr, kProgramSide},
        {Op::Add, nullptr, kProgramSide},
        {Op::Remove, nullptr, kProgramSide},
        {Op::Clear, nullptr, kProgramSide},
        {Op::Select, nullptr, kProgramSide},
        {Op::Close, nullptr, kProgramSide},
        {Op::Show, nullptr, kProgramSide},
        // Time and chance.
        {Op::Wait, &Player::Wait, {}},
        {Op::Seed, nullptr,
         "chance does not reach another process; check chance with expect post~"},
        {Op::Random, nullptr,
         "chance does not reach another process; check chance with expect post~"},
        // Checks.
        {Op::ExpectPost, &Player::ExpectPost, {}},
        {Op::ExpectPostMatch, &Player::ExpectPost, {}},
        {Op::ExpectMessage, nullptr, kProgramSide},
        {Op::ExpectBeep, nullptr, kProgramSide},
        {Op::ExpectNothing, &Player::ExpectNothing, {}},
        {Op::ExpectRunning, nullptr, kProgramSide},
        {Op::ExpectStopped, nullptr, kProgramSide},
        {Op::ExpectFile, nullptr, kProgramSide},
        {Op::Help, &Player::Help, {}},
    };
    for (const Rule& rule : kRules) {
        if (rule.op == op) return &rule;
    }
    return nullptr;
}

std::optional<std::string> Player::Refusal(const Command& c) {
    const Rule* rule = RuleFor(c.op);
    if (!rule || !rule->perform) {
        const std::string why = rule ? std::string(rule->refusal) : "not available in zone-sim";
        return CommandName(c) + ": " + why;
    }
    if (c.op == Op::Os) {
        if (!RunningUnderWine()) {
            return CommandName(c) + ": only under Wine, whose reported version it sets";
        }
        const WineVersionChoice choice = ChooseWineVersion(c.os);
        if (choice.name.empty()) return CommandName(c) + ": " + choice.refusal;
    }
    return std::nullopt;
}

Player::Player(std::ostream& out, MessagePump& pump)
    : out_(out), pump_(pump), start_(MessagePump::Clock::now()), transcript_(out, [this] {
          return std::chrono::duration_cast<std::chrono::milliseconds>(MessagePump::Clock::now() -
                                                                       start_)
              .count();
      }) {
    transcript_.SetFlushEachLine(true);
    world_.on_line = [this](RoomKind kind, const std::string& line) {
        Print(Kind(kind) + " " + ShowText(line));
    };
    world_.on_post = [this](RoomKind kind, const std::string& text) { posts_.Record(kind, text); };
    world_.on_room_closed = [this](RoomKind kind) { Print("[room closed] " + Kind(kind)); };
    world_.on_zone_message_opened = [this](const std::string& sender, const std::string& text) {
        Print("[zone message] from " + ShowText(sender) + ": " + ShowText(text));
    };
    world_.on_reply = [this](const std::string& to, const std::string& text) {
        Print("[zone message reply] to " + ShowText(to) + ": " + ShowText(text));
    };
    world_.on_zone_message_closed = [this] { Print("[zone message closed]"); };
    world_.on_dialog_closed = [this](const std::string& title) {
        Print("[dialog closed] " + ShowText(title));
    };
    pump_.SetFilter([this](MSG& msg) { return world_.PreTranslate(msg); });
}

Player::~Player() {
    pump_.SetFilter(nullptr);
}

bool Player::Execute(const Command& c) {
    const Rule* rule = RuleFor(c.op);
    bool held = true;
    try {
        if (rule && rule->perform) {
            held = (this->*rule->perform)(c);
        } else {
            transcript_.Fail(c, "a command that zone-sim performs", "a refused one");
            held = false;
        }
    } catch (const std::exception& e) {
        transcript_.Fail(c, "the command to complete", std::string("an error: ") + e.what());
        held = false;
    }
    // The windows answer between commands too.
    pump_.RunPending();
    return held;
}

void Player::NoRoom(const Command& c) {
    transcript_.Note(c, "no " + Kind(c.room) + " room is open");
}

bool Player::Me(const Command& c) {
    world_.SetUserName(c.name);
    return true;
}

bool Player::Os(const Command& c) {
    const WineVersionChoice choice = ChooseWineVersion(c.os);
    if (choice.name.empty() || !version_.Set(choice.name)) {
        transcript_.Fail(c, "Wine's Windows version set", "it could not be set");
        return false;
    }
    Print("[os] " + choice.name + " for the programs started from now on");
    return true;
}

bool Player::Room(const Command& c) {
    Print("[room opened] " + Kind(c.room));
    if (!world_.OpenRoom(c.room)) {
        transcript_.Fail(c, "a room window", "none could be made");
        return false;
    }
    return true;
}

bool Player::Leave(const Command& c) {
    if (!world_.CloseRoom(c.room)) NoRoom(c);
    return true;
}

bool Player::FrontRoom(const Command& c) {
    const RoomWindow* room = world_.FindRoom(c.room);
    if (!room) {
        NoRoom(c);
        return true;
    }
    world_.FrontRoom(c.room);
    Print("[front] " + Kind(c.room) +
          (ZoneWorld::InFront(room->Top()) ? "" : " (the system kept another window in front)"));
    return true;
}

bool Player::FrontOther(const Command&) {
    world_.FrontOther();
    Print("[front] another program's window");
    return true;
}

bool Player::Notices(const Command& c) {
    world_.SetNotices(c.on);
    return true;
}

bool Player::Say(const Command& c) {
    if (!world_.Say(c.room, c.name, c.text)) NoRoom(c);
    return true;
}

bool Player::Enters(const Command& c) {
    if (!world_.FindRoom(c.room)) {
        NoRoom(c);
        return true;
    }
    world_.Enters(c.room, c.name);
    if (!world_.NoticesOn())
        Print("[enters] " + Kind(c.room) + " " + ShowText(c.name) + " (no notice)");
    return true;
}

bool Player::Line(const Command& c) {
    if (!world_.ShowLine(c.room, c.text)) NoRoom(c);
    return true;
}

bool Player::Zm(const Command& c) {
    if (!world_.OpenZoneMessage(c.name, c.text)) {
        transcript_.Fail(c, "a ZoneMessage dialog", "none could be made");
        return false;
    }
    return true;
}

bool Player::Dialog(const Command& c) {
    Print("[dialog] " + ShowText(c.name));
    if (!world_.OpenDialog(c.name)) {
        transcript_.Fail(c, "a dialog", "none could be made");
        return false;
    }
    return true;
}

bool Player::DialogClose(const Command& c) {
    if (!world_.CloseDialog()) transcript_.Note(c, "no dialog is open");
    return true;
}

bool Player::Wait(const Command& c) {
    pump_.RunFor(std::chrono::milliseconds(c.number));
    return true;
}

bool Player::ExpectPost(const Command& c) {
    pump_.RunUntil(MessagePump::Clock::now() + kPostGrace,
                   [this, &c] { return posts_.HasUnchecked(c.room); });
    return posts_.CheckNext(c, transcript_);
}

bool Player::ExpectNothing(const Command& c) {
    pump_.RunFor(kSettle);
    return simtool::CheckNothingLeft(c, posts_.TakeUnchecked(), transcript_);
}

bool Player::Help(const Command&) {
    out_ << simtool::HelpText();
    out_.flush();
    return true;
}

}  // namespace parlo::zonesim
