// The choices Parlo offers beyond its classic behaviour, set in the Options window and kept in
// Parlo.ini's [Options] section. Each is off by default unless it protects the user (pacing);
// off always gives the classic program.
#pragma once

namespace parlo {

inline constexpr int kLongestCooldownSeconds = 3600;

struct Options {
    // Output pacing, so that a busy room does not get the user gagged: a unit of lines may start
    // while the budget holds a line; the budget holds `pacing_burst` lines and refills one line
    // every `pacing_seconds`.
    bool pacing = true;
    int pacing_burst = 5;    // 1 to 20
    int pacing_seconds = 2;  // 1 to 60
    // After a bot answered a player's command, that player's next commands within this many
    // seconds are not answered; 0 is off (up to 3600).
    int cooldown_seconds = 0;
    // The games' choices: a game's points also go to its all-time table in parlo-scores.txt; a
    // table draw skips the rows already used until every row was; a repeated question or word is
    // followed by a hint; an answer typed a little differently is taken as right.
    bool all_time_scores = false;
    bool no_repeats = false;
    bool hints = false;
    bool forgiving_answers = false;
    // Several bots may run at the same time instead of one at a time.
    bool several_bots = false;
};

}  // namespace parlo
