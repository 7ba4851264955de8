#include "app/win32/event_log.h"

#include <windows.h>

namespace parlo::win32 {

EventLog::~EventLog() {
    if (file_) std::fclose(file_);
}

bool EventLog::Open(const std::wstring& path) {
    file_ = _wfopen(path.c_str(), L"ab");
    return file_ != nullptr;
}

void EventLog::Write(std::string_view kind, std::string_view details) {
    if (!file_) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::string line(details);
    // One event is one line, whatever the chat held.
    for (char& c : line) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    std::fprintf(file_, "%04u-%02u-%02u %02u:%02u:%02u.%03u %.*s%s%s\n", now.wYear, now.wMonth,
                 now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds,
                 static_cast<int>(kind.size()), kind.data(), line.empty() ? "" : " ", line.c_str());
    std::fflush(file_);
}

void EventLog::OnChatLine(RoomKind room, std::string_view speaker, std::string_view text) {
    Write("chat", std::string(RoomKindName(room)) + " " + std::string(speaker) + "> " + std::string(text));
}

void EventLog::OnPost(RoomKind room, std::string_view text) {
    Write("post", std::string(RoomKindName(room)) + " " + std::string(text));
}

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
