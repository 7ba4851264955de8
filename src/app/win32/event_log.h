// parlo.exe --log FILE: one line per event, stamped with the local time, for users who want to
// see what their bot did. Text is written as UTF-8.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/program.h"
#include "engine/program_observer.h"

namespace parlo::win32 {

// Details as they go into the log: well-formed UTF-8 (a malformed byte becomes U+FFFD), every
// control character (C0 with NUL, DEL, C1) written as \xNN, and the line and paragraph
// separators and the bidirectional controls (marks, embeddings, overrides, isolates) as
// \uNNNN: a player's text can neither split a line, nor drive a terminal, nor reorder what a
// reader of the log sees around it.
std::string LogText(std::string_view utf8);

class EventLog final : public ProgramObserver {
  public:
    EventLog() = default;
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Appends to the file; false when it cannot be opened (the program then runs without a log).
    bool Open(const std::wstring& path);
    bool IsOpen() const { return file_ != nullptr; }
    // Listens to the program, and names its bots by their menu captions.
    void Attach(Program& program);

    // One event, one line: a word for its kind, then its details.
    void Write(std::string_view kind, std::string_view details = {});

    void OnChatLine(RoomKind room, std::string_view speaker, std::string_view text) override;
    void OnPost(RoomKind room, std::string_view text, BotId bot) override;
    void OnPostUnsent(RoomKind room, std::string_view text) override;
    void OnPacingRule(std::string_view note) override;
    void OnPlayerRules(std::string_view note) override;
    void OnPacing(std::string_view note) override;
    void OnBotStarted(BotId bot) override;
    void OnBotStopped(BotId bot) override;
    void OnZoneMessage(std::string_view sender, std::string_view text) override;
    void OnFileNote(std::string_view file, int line, std::string_view note) override;
    void OnPlayerHeldBack(RoomKind room, std::string_view speaker, std::string_view why) override;

  private:
    std::string BotName(BotId bot) const;

    std::FILE* file_ = nullptr;
    Program* program_ = nullptr;
};

}  // namespace parlo::win32
