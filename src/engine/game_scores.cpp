// The games' scores: the session board of "!top5", and the all-time tables of "!alltime" kept
// in parlo-scores.txt while the Options window asks for them.
#include <new>

#include "engine/program.h"
#include "text/file_text.h"

namespace parlo {
namespace {

// The most that is read of parlo-scores.txt. A larger file cannot be written back whole, so it
// is only read.
constexpr std::size_t kScoresFileReadLimit = std::size_t{64} << 20;
// So that a crash loses at most a minute of points.
constexpr std::int64_t kScoresSaveIntervalMs = 60'000;

}  // namespace

void Program::BeginGameScores() {
    score_board_.Clear();
    AllTimeTablesReady();
}

bool Program::AllTimeTablesReady() {
    if (!options_.all_time_scores) return false;
    if (!all_time_read_) ReadAllTimeScores();
    return true;
}

void Program::ReadAllTimeScores() {
    all_time_read_ = true;
    std::optional<std::string> bytes;
    try {
        bytes = platform_.files.ReadAtMost(kScoresFileName, kScoresFileReadLimit);
    } catch (const std::bad_alloc&) {
        // too large for the memory left: a failed read
    }
    if (!bytes) {
        // No file yet, or a folder or pipe by its name, which the first write tells of.
        if (!platform_.files.Exists(kScoresFileName)) return;
        all_time_writable_ = false;
        const FileNote note{0,
                            "cannot be read: it is left as it is, and the all-time scores of "
                            "this run are kept in memory only"};
        NoteFile(kScoresFileName, std::span(&note, 1));
        return;
    }
    if (bytes->size() > kScoresFileReadLimit) {
        all_time_writable_ = false;
        const std::size_t end = bytes->rfind('\n', kScoresFileReadLimit - 1);
        bytes->resize(end == std::string::npos ? 0 : end + 1);
        const FileNote note{0,
                            "larger than 64 MB: only its first rows are read, and it is left "
                            "as it is (the all-time scores of this run are kept in memory "
                            "only)"};
        NoteFile(kScoresFileName, std::span(&note, 1));
    }
    try {
        const std::string text = FileText(*bytes, platform_.system);
        bytes.reset();
        const AllTimeScores::Taken taken = all_time_.Take(text);
        NoteFile(kScoresFileName, taken.skipped, taken.more_skipped);
    } catch (const std::bad_alloc&) {
        all_time_ = AllTimeScores{};
        all_time_writable_ = false;
        const FileNote note{0,
                            "too large for the memory left: it is left as it is, and the "
                            "all-time scores of this run are kept in memory only"};
        NoteFile(kScoresFileName, std::span(&note, 1));
    }
}

void Program::AddPoint(BotId game, std::string_view player) {
    score_board_.AddPoint(player);
    if (!AllTimeTablesReady()) return;
    const Bot* bot = FindBot(game);
    if (!bot || !all_time_.AddPoint(bot->MenuCaption(), player)) return;
    if (!all_time_unsaved_since_ms_) all_time_unsaved_since_ms_ = platform_.timers.NowMs();
}

bool Program::IsScoreCommand(std::string_view text) const {
    return text == kTop5Command || (options_.all_time_scores && text == kAllTimeCommand);
}

bool Program::ScoreCommand(BotId game, std::string_view text, RoomKind room,
                           std::string_view suffix) {
    if (text == kTop5Command) return score_board_.Top5Reply(*this, room, suffix);
    if (text != kAllTimeCommand || !AllTimeTablesReady()) return true;
    if (!TryStartCooldown()) return false;
    std::vector<std::string> ranked;
    if (const Bot* bot = FindBot(game)) {
        for (const AllTimeScores::Row* row : all_time_.Best(bot->MenuCaption(), 5)) {
            ranked.push_back(row->name + " - " + std::to_string(row->points));
        }
    }
    PostChat(Top5Line(ranked, suffix), room);
    return true;
}

void Program::SaveAllTimeScoresWhenDue() {
    if (all_time_unsaved_since_ms_ &&
        platform_.timers.NowMs() - *all_time_unsaved_since_ms_ >= kScoresSaveIntervalMs) {
        SaveAllTimeScores();
    }
}

void Program::SaveAllTimeScores() {
    if (!all_time_unsaved_since_ms_ || !all_time_writable_) return;
    if (platform_.files.Replace(kScoresFileName, all_time_.Format())) {
        all_time_unsaved_since_ms_.reset();
        all_time_write_failed_ = false;
        return;
    }
    // Tried again a minute later; the log hears of it once.
    all_time_unsaved_since_ms_ = platform_.timers.NowMs();
    if (all_time_write_failed_) return;
    all_time_write_failed_ = true;
    const FileNote note{0,
                        "cannot be written: the all-time scores are kept in memory and tried "
                        "again every minute"};
    NoteFile(kScoresFileName, std::span(&note, 1));
}

}  // namespace parlo
