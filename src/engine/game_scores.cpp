/*
 * Keeps the games' points on a session board and, while the all-time choice is on, in all-time
 * tables that are read from parlo-scores.txt the first time they are needed and written back whole
 * with Replace. A file that cannot be read whole, or whose text does not fit in the memory left,
 * clears all_time_writable_, so it is never written over and this run's all-time points stay in
 * memory. AddPoint stamps when the first unsaved point came, and SaveAllTimeScoresWhenDue writes
 * once a minute has passed since then. Every problem with the file reaches the log through
 * hooks_.note_file.
 */
#include "engine/game_scores.h"

#include <new>
#include <utility>

namespace parlo {
namespace {

// The most that is read of parlo-scores.txt. A larger file cannot be written back whole, so it
// is only read.
constexpr std::size_t kScoresFileReadLimit = std::size_t{64} << 20;
// So that a crash loses at most a minute of points.
constexpr std::int64_t kScoresSaveIntervalMs = 60'000;

}  // namespace

GameScores::GameScores(FileStore& files, AnsiCodePage& ansi, const Options& options, Hooks hooks)
    : files_(files), ansi_(ansi), options_(options), hooks_(std::move(hooks)) {}

void GameScores::BeginGameScores() {
    board_.Clear();
    AllTimeTablesReady();
}

// With the choice off, the file is not touched; if the choice is ticked later, the next call reads
// it.
bool GameScores::AllTimeTablesReady() {
    if (!options_.all_time_scores) return false;
    if (!all_time_read_) ReadAllTimeScores();
    return true;
}

void GameScores::ReadAllTimeScores() {
    // Set before reading, so a read that failed or threw is not tried again at the next point or
    // command.
    all_time_read_ = true;
    std::optional<std::string> bytes;
    try {
        bytes = files_.ReadAtMost(kScoresFileName, kScoresFileReadLimit);
    } catch (const std::bad_alloc&) {
        // too large for the memory left: a failed read
    }
    if (!bytes) {
        // No file yet, or a folder or pipe by its name, which the first write tells of.
        if (!files_.Exists(kScoresFileName)) return;
        all_time_writable_ = false;
        NoteScoresFile(
            "cannot be read: it is left as it is, and the all-time scores of this run are kept "
            "in memory only");
        return;
    }
    // Bytes past the limit are cut after the last newline within it, so no partial row is taken.
    // For example, with the last newline at limit - 10, the text keeps limit - 9 bytes; with no
    // newline there, nothing is kept.
    if (bytes->size() > kScoresFileReadLimit) {
        all_time_writable_ = false;
        const std::size_t end = bytes->rfind('\n', kScoresFileReadLimit - 1);
        bytes->resize(end == std::string::npos ? 0 : end + 1);
        NoteScoresFile(
            "larger than 64 MB: only its first rows are read, and it is left as it is (the "
            "all-time scores of this run are kept in memory only)");
    }
    try {
        const std::string text = FileText(*bytes, ansi_);
        // The raw bytes are released before Take builds the tables, so both are not held at once.
        bytes.reset();
        const AllTimeScores::Taken taken = all_time_.Take(text);
        hooks_.note_file(kScoresFileName, taken.skipped, taken.more_skipped);
    } catch (const std::bad_alloc&) {
        // Whatever Take had built is thrown away, so the tables start empty.
        all_time_ = AllTimeScores{};
        all_time_writable_ = false;
        NoteScoresFile(
            "too large for the memory left: it is left as it is, and the all-time scores of "
            "this run are kept in memory only");
    }
}

void GameScores::AddPoint(BotId game, std::string_view player) {
    board_.AddPoint(player);
    if (!AllTimeTablesReady()) return;
    // A point the table did not take leaves nothing unsaved. Only the first unsaved point sets the
    // stamp, so later points do not push the save back.
    if (!all_time_.AddPoint(hooks_.game_name(game), player)) return;
    if (!all_time_unsaved_since_ms_) all_time_unsaved_since_ms_ = hooks_.now_ms();
}

bool GameScores::IsScoreCommand(std::string_view text) const {
    return text == kTop5Command || (options_.all_time_scores && text == kAllTimeCommand);
}

bool GameScores::ScoreCommand(BotId game, std::string_view text, RoomKind room,
                              std::string_view suffix) {
    const bool top5 = text == kTop5Command;
    // The cool-down is asked only for a real listing command, so other lines never start it.
    if (!top5 && (text != kAllTimeCommand || !AllTimeTablesReady())) return true;
    if (!hooks_.try_start_cooldown()) return false;
    if (top5) {
        hooks_.post_chat(Top5Line(board_.RankScores(), suffix), room);
    } else {
        hooks_.post_chat(Top5Line(AllTimeBest(game), suffix), room);
    }
    return true;
}

std::vector<std::string> GameScores::AllTimeBest(BotId game) const {
    std::vector<std::string> ranked;
    for (const AllTimeScores::Row* row : all_time_.Best(hooks_.game_name(game), 5)) {
        ranked.push_back(row->name + " - " + std::to_string(row->points));
    }
    return ranked;
}

void GameScores::SaveAllTimeScoresWhenDue() {
    // For example, a first unsaved point at 10 000 ms is written on the first tick at or after 70
    // 000 ms.
    if (all_time_unsaved_since_ms_ &&
        hooks_.now_ms() - *all_time_unsaved_since_ms_ >= kScoresSaveIntervalMs) {
        SaveAllTimeScores();
    }
}

void GameScores::SaveAllTimeScores() {
    // An unwritable file keeps its stamp, so every later tick returns here without writing.
    if (!all_time_unsaved_since_ms_ || !all_time_writable_) return;
    if (files_.Replace(kScoresFileName, all_time_.Format())) {
        all_time_unsaved_since_ms_.reset();
        all_time_write_failed_ = false;
        return;
    }
    // Tried again a minute later; the log hears of it once.
    all_time_unsaved_since_ms_ = hooks_.now_ms();
    if (all_time_write_failed_) return;
    all_time_write_failed_ = true;
    NoteScoresFile(
        "cannot be written: the all-time scores are kept in memory and tried again every minute");
}

void GameScores::NoteScoresFile(std::string_view note) {
    // One note on the whole file, with no unlisted ones.
    const FileNote whole_file{0, std::string(note)};
    hooks_.note_file(kScoresFileName, std::span(&whole_file, 1), 0);
}

}  // namespace parlo
