/*
 * Appends one timestamped line to a log file for each program event; each observer callback
 * formats its event and passes a kind and details to Write. Attach registers the log as the
 * program's observer and keeps the program so that bot ids can be turned into menu captions.
 * LogText re-encodes every field so that control, line-separator and bidi characters appear as
 * escapes, and a record can neither span lines nor visually reorder them. Until Open succeeds,
 * Write does nothing.
 */
#include "app/win32/event_log.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "text/utf8.h"

namespace parlo::win32 {

EventLog::~EventLog() {
    // fclose runs only when Open succeeded.
    if (file_) std::fclose(file_);
}

bool EventLog::Open(const std::wstring& path) {
    // Append mode keeps earlier records; binary mode stops "\n" being translated.
    file_ = _wfopen(path.c_str(), L"ab");
    return file_ != nullptr;
}

namespace {

bool IsControl(char32_t c) {
    // Covers the C0 and C1 controls plus DEL, which include \n and \r, so a newline inside a field
    // becomes \x0A.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The separators end a line in some readers; the bidirectional controls (Unicode's Bidi_Control
// characters) reorder the text around them.
bool IsLineOrBidiControl(char32_t c) {
    return c == 0x2028 || c == 0x2029 || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string LogText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char c = DecodeUtf8(utf8, i);
        // Invalid bytes are logged as U+FFFD rather than copied through.
        const char32_t code = c.valid ? c.code_point : kReplacementCharacter;
        char escaped[8];
        if (IsControl(code)) {
            // Codes up to 0x9F fit two hex digits, e.g. a tab gives \x09.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(code));
            out += escaped;
        } else if (IsLineOrBidiControl(code)) {
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(code));
            out += escaped;
        } else {
            AppendUtf8(out, code);
        }
        i += c.length;
    }
    return out;
}

void EventLog::Write(std::string_view kind, std::string_view details) {
    if (!file_) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    char stamp[32];
    // The stamp is 24 characters including its trailing blank, so it fits in 32.
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u.%03u ", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    std::string line = stamp + LogText(kind);
    if (!details.empty()) line += ' ' + LogText(details);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), file_);
    // Each line is flushed at once, so records already written are not left in the buffer.
    std::fflush(file_);
}

void EventLog::OnChatLine(RoomKind room, std::string_view speaker, std::string_view text) {
    Write("chat",
          std::string(RoomKindName(room)) + " " + std::string(speaker) + "> " + std::string(text));
}

void EventLog::OnPost(RoomKind room, std::string_view text, BotId bot) {
    std::string where(RoomKindName(room));
    // A bot's caption goes in parentheses; BotId::None adds nothing.
    if (bot != BotId::None) where += " (" + BotName(bot) + ")";
    Write("post", where + " " + std::string(text));
}

void EventLog::OnPostUnsent(RoomKind room, std::string_view text) {
    Write("unsent", std::string(RoomKindName(room)) + " " + std::string(text));
}

void EventLog::OnPacingRule(std::string_view note) {
    Write("pacing", note);
}

void EventLog::OnPlayerRules(std::string_view note) {
    Write("players", note);
}

void EventLog::OnPacing(std::string_view note) {
    Write("pacing", note);
}

void EventLog::Attach(Program& program) {
    program_ = &program;
    // Until Attach runs, program_ is null and BotName falls back to the numeric id.
    program.SetObserver(this);
}

std::string EventLog::BotName(BotId bot) const {
    const Bot* b = program_ ? program_->FindBot(bot) : nullptr;
    // An id with no bot, or with no program attached, is logged as its integer value.
    return b ? std::string(b->MenuCaption()) : std::to_string(static_cast<int>(bot));
}

void EventLog::OnBotStarted(BotId bot) {
    Write("start", BotName(bot));
}

void EventLog::OnBotStopped(BotId bot) {
    Write("stop", BotName(bot));
}

void EventLog::OnZoneMessage(std::string_view sender, std::string_view text) {
    Write("zonemessage", std::string(sender) + ": " + std::string(text));
}

void EventLog::OnPlayerHeldBack(RoomKind room, std::string_view speaker, std::string_view why) {
    Write("player",
          std::string(RoomKindName(room)) + " " + std::string(speaker) + ": " + std::string(why));
}

void EventLog::OnFileNote(std::string_view file, int line, std::string_view note) {
    Write("file", FormatFileNote(file, line, note));
}

}  // namespace parlo::win32
