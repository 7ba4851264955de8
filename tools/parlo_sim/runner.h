// Runs parsed scenario commands against one simulated world and writes the transcript.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/program.h"
#include "platform/directory_file_store.h"
#include "platform/sim/sim_world.h"
#include "post_log.h"
#include "script.h"
#include "transcript.h"

namespace parlo::simtool {

class Runner final : private ProgramObserver {
  public:
    // List files live in `directory`; without one, in a fresh temporary directory that is
    // removed again when the runner goes.
    explicit Runner(std::ostream& out, std::optional<std::filesystem::path> directory = {},
                    BotFactory make_bots = CreateAllBots);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    void Execute(const Command& command);

    // For a driver that checks in code instead of with `expect`: takes every unchecked post
    // (oldest first within a room), message box and ZoneMessage reply, and forgets the
    // unchecked beeps, so that a long run keeps no record of them.
    struct Unchecked {
        std::vector<sim::SimZoneClient::Post> posts;
        std::vector<sim::SimShell::Message> messages;
        std::vector<sim::SimZoneClient::Reply> replies;
    };
    Unchecked TakeUnchecked();

    // The checks that failed so far, each as "FILE:LINE: expected ..., actual ...".
    const std::vector<Failure>& Failures() const { return transcript_.Failures(); }
    const std::filesystem::path& Directory() const { return directory_; }
    // Whether the working directory could be made; without it files cannot be read or saved.
    bool HasDirectory() const { return !directory_.empty(); }

    // For tests and benchmarks.
    sim::SimWorld& World() { return *world_; }
    Program* CurrentProgram() { return program_.get(); }

  private:
    void Perform(const Command& command);
    // A window command on the Options window (runner_options.cpp).
    void PerformOnOptions(const Command& command);
    OptionsWindow* ShownOptions(const Command& command);
    void ShowOptions();
    void OnFileNote(std::string_view file, int line, std::string_view note) override;
    void OnPlayerHeldBack(RoomKind room, std::string_view speaker, std::string_view why) override;
    void OnPacing(std::string_view note) override;
    Platform MakePlatform();
    bool ProgramRunning() const { return program_ && program_->Running(); }

    // Transcript.
    void Print(std::string_view text);
    void Note(const Command& c, std::string_view why);
    void Fail(const Command& c, const std::string& expected, const std::string& actual);

    // The views of the program's windows on the simulated desktop.
    void Bind();
    void SyncWindow(Bot& bot);
    void SyncWindow(WindowHandle& handle, bool loaded, bool visible, const std::string& caption);
    void SyncMainWindow();

    void StartProgram();
    void ExitProgram(const Command& c);
    // The bot's window when a user could click it; otherwise a note and nothing.
    SettingsWindow* ShownWindow(const Command& c);
    void Show(const Command& c);
    void Check(const Command& c);
    BoxState BoxOf(const Command& c);
    bool ShowsStop(BotId id);

    std::ostream& out_;
    BotFactory make_bots_;
    std::filesystem::path directory_;
    bool own_directory_ = false;
    std::unique_ptr<sim::SimWorld> world_;
    Transcript transcript_;
    std::unique_ptr<DirectoryFileStore> files_;
    std::unique_ptr<sim::FaultyFileStore> faulty_files_;  // files_ behind the faults on demand
    std::unique_ptr<Program> program_;
    WindowHandle main_window_ = 0;
    WindowHandle other_program_ = 0;
    std::vector<WindowHandle> dialogs_;
    bool notices_ = true;

    // Unchecked events.
    PostLog posts_;
    std::deque<sim::SimShell::Message> messages_;
    std::deque<std::string> file_notes_;
    int beeps_ = 0;
};

}  // namespace parlo::simtool
