// A soak of the whole program: a generated scenario in parlo-sim's language that runs the
// fifteen bots in turn, day after virtual day, with players talking, every bot's commands,
// entry notices, ZoneMessages, STOP/START, rooms closing and opening, other programs in front
// and restarts; optionally with bursts of platform faults. It checks as it goes: nothing escapes
// the program, no step blocks it for long, the list files are always whole and the custom
// pair in step, the running bot answers after every burst, and the heap stays flat.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace parlo::soak {

struct Options {
    int days = 1;
    // 0: a healthy platform; otherwise the fault rate of the bursts.
    double fault_rate = 0;
    std::uint64_t seed = 1;
    // Each bot's session in turn; 96 minutes fill a day with the fifteen.
    int session_minutes = 96;
    // Where the generated scenario and parlo-sim's transcript go, if anywhere.
    std::ostream* script = nullptr;
    std::ostream* transcript = nullptr;
};

struct Report {
    std::vector<std::string> problems;  // each failed check, with its virtual time
    std::int64_t virtual_ms = 0;
    double real_seconds = 0;
    long peak_resident_kb = 0;
    // Heap in use each time the ZoneMessage bots have closed every dialog, all rooms closed.
    std::vector<std::size_t> heap_in_use;
    std::uint64_t commands = 0;
    std::uint64_t chat_lines = 0;
    std::uint64_t posts = 0;
    std::uint64_t zone_messages = 0;
    std::uint64_t sessions = 0;
    std::uint64_t probes = 0;
    std::uint64_t bursts = 0;
    std::uint64_t restarts = 0;
    std::uint64_t list_saves = 0;
    std::string faults;  // the calls that failed, by kind

    bool Passed() const { return problems.empty(); }
};

Report Run(const Options& options);

// The figures and every problem, a few lines for a terminal.
std::string Describe(const Options& options, const Report& report);

}  // namespace parlo::soak
