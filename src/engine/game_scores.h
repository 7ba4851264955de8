// The games' scores: the session board of "!top5", and the all-time tables of "!alltime" kept
// in parlo-scores.txt while the Options window asks for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bots/all_time_scores.h"
#include "bots/score_board.h"
#include "engine/bot_id.h"
#include "engine/options.h"
#include "platform/file_store.h"
#include "text/file_text.h"
#include "zone/room_kind.h"

namespace parlo {

class GameScores {
  public:
    // What the scores ask of the program around them.
    struct Hooks {
        // The clock the minute between writes is measured on.
        std::function<std::int64_t()> now_ms;
        // The name a game's all-time table goes by; empty for none.
        std::function<std::string_view(BotId)> game_name;
        // Tells the log what a file held that was not taken, or that it could not be written.
        std::function<void(std::string_view file, std::span<const FileNote> notes,
                           std::size_t unlisted)>
            note_file;
        // The listing commands' shared cool-down: false while it runs; otherwise starts it.
        std::function<bool()> try_start_cooldown;
        // Posts a listing into the room.
        std::function<void(std::string_view text, RoomKind room)> post_chat;
    };

    // `options` is read as it stands at each call: the all-time choice may change while the
    // program runs.
    GameScores(FileStore& files, AnsiCodePage& ansi, const Options& options, Hooks hooks);

    // START of a game: the session board empties; while all-time scores are kept, the first
    // such START reads parlo-scores.txt.
    void BeginGameScores();
    // A point that the game `game` gives: on the session board, and in the game's all-time
    // table while those are kept.
    void AddPoint(BotId game, std::string_view player);
    // The games' listing commands: "!top5", and "!alltime" while all-time scores are kept.
    bool IsScoreCommand(std::string_view text) const;
    // A listing command in the branch of the game `game`, answered with `suffix` after each
    // entry (" wins" or "points"); false when the shared cool-down drops it (the game then
    // ignores the line). Any other text is left to the game.
    bool ScoreCommand(BotId game, std::string_view text, RoomKind room, std::string_view suffix);
    // Writes parlo-scores.txt when the all-time tables hold points it lacks (at STOP, at Exit,
    // and a minute after the first such point).
    void SaveAllTimeScores();
    // On the one-second tick: the minute tick is the games' own, and stops and starts with them.
    void SaveAllTimeScoresWhenDue();

    ScoreBoard& Board() { return board_; }
    const AllTimeScores& AllTime() const { return all_time_; }

  private:
    // Whether the all-time tables take points now; reads parlo-scores.txt the first time.
    bool AllTimeTablesReady();
    void ReadAllTimeScores();
    // "name - points" of the game's five best of all time.
    std::vector<std::string> AllTimeBest(BotId game) const;
    // A note on parlo-scores.txt as a whole.
    void NoteScoresFile(std::string_view note);

    FileStore& files_;
    AnsiCodePage& ansi_;
    const Options& options_;
    Hooks hooks_;
    ScoreBoard board_;
    AllTimeScores all_time_;
    bool all_time_read_ = false;
    // False when the file could not be read whole: it is then left as it is.
    bool all_time_writable_ = true;
    // When the first point the file lacks was given; none while it has them all.
    std::optional<std::int64_t> all_time_unsaved_since_ms_;
    // The log heard of the last failed write; told again only after one succeeded.
    bool all_time_write_failed_ = false;
};

}  // namespace parlo
