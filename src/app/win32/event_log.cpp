#include "app/win32/event_log.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace parlo::win32 {

EventLog::~EventLog() {
    if (file_) std::fclose(file_);
}

bool EventLog::Open(const std::wstring& path) {
    file_ = _wfopen(path.c_str(), L"ab");
    return file_ != nullptr;
}

std::string LogText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    const auto escape = [&out](unsigned code) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", code);
        out += hex;
    };
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
        if (byte < 0x20 || byte == 0x7F) {
            escape(byte);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            escape(next);  // U+0080..U+009F
            ++i;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

void EventLog::Write(std::string_view kind, std::string_view details) {
    if (!file_) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u.%03u ", now.wYear,
                  now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    std::string line = stamp + LogText(kind);
    if (!details.empty()) line += ' ' + LogText(details);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

void EventLog::OnChatLine(RoomKind room, std::string_view speaker, std::string_view text) {
    Write("chat", std::string(RoomKindName(room)) + " " + std::string(speaker) + "> " + std::string(text));
}

void EventLog::OnPost(RoomKind room, std::string_view text) {
    Write("post", std::string(RoomKindName(room)) + " " + std::string(text));
}

void EventLog::OnPostUnsent(RoomKind room, std::string_view text) {
    Write("unsent", std::string(RoomKindName(room)) + " " + std::string(text));
}

void EventLog::OnPacingRule(std::string_view note) { Write("pacing", note); }

void EventLog::OnPacing(std::string_view note) { Write("pacing", note); }

void EventLog::Attach(Program& program) {
    program_ = &program;
    program.SetObserver(this);
}

std::string EventLog::BotName(BotId bot) const {
    const Bot* b = program_ ? program_->FindBot(bot) : nullptr;
    return b ? std::string(b->MenuCaption()) : std::to_string(static_cast<int>(bot));
}

void EventLog::OnBotStarted(BotId bot) { Write("start", BotName(bot)); }

void EventLog::OnBotStopped(BotId bot) { Write("stop", BotName(bot)); }

void EventLog::OnZoneMessage(std::string_view sender, std::string_view text) {
    Write("zonemessage", std::string(sender) + ": " + std::string(text));
}

void EventLog::OnFileNote(std::string_view file, int line, std::string_view note) {
    Write("file", FormatFileNote(file, line, note));
}

}  // namespace parlo::win32
