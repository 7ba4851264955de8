// The files a user may keep in the working folder besides the list files: the settings windows
// remembered in Parlo.ini and the own rows for the tables; and the notes on what they held that
// was not taken.
#include <algorithm>

#include "engine/program.h"
#include "ui/options_file.h"

namespace parlo {
namespace {

// Notes of one file that go to the log one by one; the rest are counted.
constexpr std::size_t kNotesShown = 20;

}  // namespace

std::vector<WindowSection> Program::LoadedWindows() {
    std::vector<WindowSection> windows;
    for (const auto& bot : bots_) {
        if (bot->Window().loaded) windows.push_back({bot->MenuCaption(), &bot->Window()});
    }
    return windows;
}

std::optional<std::string> Program::ReadHandWrittenFile(std::string_view name) {
    std::optional<std::string> bytes = platform_.files.ReadAtMost(name, kHandWrittenFileLimit);
    if (!bytes) return std::nullopt;
    const bool cut = bytes->size() > kHandWrittenFileLimit;
    if (cut) bytes->resize(kHandWrittenFileLimit);
    std::string text = FileText(*bytes, platform_.system);
    if (cut) {
        // Only whole lines count: the one the limit cuts through goes with the rest.
        const std::size_t end = text.rfind('\n');
        text.resize(end == std::string::npos ? 0 : end + 1);
        const auto lines = std::count(text.begin(), text.end(), '\n');
        const FileNote note{0, "larger than " + std::to_string(kHandWrittenFileLimit >> 20) +
                                   " MB: only its first " + std::to_string(lines) +
                                   " lines are read"};
        NoteFile(name, std::span(&note, 1));
    }
    return text;
}

std::optional<std::string> Program::ReadSettingsFile() {
    std::optional<std::string> content = ReadHandWrittenFile(kSettingsFileName);
    if (!content && !settings_file_unreadable_ && platform_.files.Exists(kSettingsFileName)) {
        // It may hold what the user set in earlier runs: writing over it would lose that.
        settings_file_unreadable_ = true;
        const FileNote note{0,
                            "cannot be read: it is left as it is, and the settings of this run "
                            "are not remembered"};
        NoteFile(kSettingsFileName, std::span(&note, 1));
    }
    return content;
}

void Program::RestoreSettings(std::span<const WindowSection> windows) {
    if (windows.empty()) return;
    // No file (the first run) or nothing readable: the defaults stand.
    if (const auto content = ReadSettingsFile()) {
        NoteFile(kSettingsFileName, ApplySettings(*content, windows));
    }
}

bool Program::SaveSettings() {
    if (settings_file_unreadable_) return false;
    const std::vector<WindowSection> windows = LoadedWindows();
    if (windows.empty()) return true;  // nothing was read in this run, so nothing is known to save
    std::string content = FormatSettings(windows);
    if (options_in_file_) content += FormatOptions(options_);
    if (platform_.files.Replace(kSettingsFileName, content)) return true;
    const FileNote failed{0, "cannot be written: the settings of this run are not remembered"};
    NoteFile(kSettingsFileName, std::span(&failed, 1));
    return false;
}

OwnRows Program::ReadOwnTable(OwnTable table) {
    const std::string_view name = FileOf(table).name;
    const auto content = ReadHandWrittenFile(name);
    if (!content) return {};
    OwnRows own = ParseOwnTable(*content, table);
    NoteFile(name, own.skipped, own.more_skipped);
    own_row_counts_[static_cast<std::size_t>(table)] = own.rows.size();
    return own;
}

void Program::DescribeOwnRows(SettingsWindow& window, OwnTable table) const {
    const auto& count = own_row_counts_[static_cast<std::size_t>(table)];
    if (!count) return;
    const OwnTableFile& file = FileOf(table);
    window.description.push_back(" Your own " + std::string(file.rows) + " (" +
                                 std::string(file.name) + "): " + std::to_string(*count));
}

void Program::NoteFile(std::string_view file, std::span<const FileNote> notes,
                       std::size_t unlisted) {
    for (std::size_t i = 0; i < notes.size() && i < kNotesShown; ++i) {
        observer_->OnFileNote(file, notes[i].line, notes[i].text);
    }
    const std::size_t more = notes.size() - std::min(notes.size(), kNotesShown) + unlisted;
    if (more > 0) observer_->OnFileNote(file, 0, std::to_string(more) + " more such lines");
}

}  // namespace parlo
