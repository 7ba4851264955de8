// parlo-soak: days of the whole program on the simulated platform, healthy or with fault
// bursts; prints the figures and every problem found. Exit status 0 when none was found.
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "soak.h"

namespace {

// Printed to stdout on --help and to stderr after each command-line error. The exit statuses it
// lists match main's returns; soak.cpp's watchdog also ends the process with status 3 on a hang.
constexpr const char* kUsage =
    "usage: parlo-soak [--days N] [--session MINUTES] [--faults RATE] [--seed N]\n"
    "                  [--script FILE] [--transcript FILE]\n"
    "  --days N          virtual days to run (default 1)\n"
    "  --session MINUTES each bot's session in turn (default 96: the fifteen fill a day)\n"
    "  --faults RATE     fault bursts at this rate (0 to 1, e.g. 0.05; default 0: healthy)\n"
    "  --seed N          seeds the scenario and the program's chance (default 1)\n"
    "  --script FILE     writes the generated scenario, a parlo-sim script\n"
    "  --transcript FILE writes parlo-sim's transcript\n"
    "Exit status: 0 no problem found, 1 problems, 2 a bad command line.\n";

// Accepts text only when std::from_chars reads all of it as a T without error. So "12x", " 12" and
// "+5" are all refused, and so is empty text. On a refusal the caller exits, so a half-written
// value is never used.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

// Arguments are read as a flag followed by its value. The first --help or -h met in flag position
// prints the usage and returns 0. In "--days --help", "--help" is taken as the value of --days and
// rejected as a bad value.
int main(int argc, char** argv) {
    parlo::soak::Options options;
    // The streams live in main, so the pointers stored in options stay valid for the whole of Run.
    std::ofstream script, transcript;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        // Each option except --help takes the next argument, so a trailing flag exits with 2
        // before its name is checked. An unknown flag at the end is therefore reported as needing
        // a value, not as unknown.
        if (i + 1 >= argc) {
            std::cerr << "parlo-soak: " << arg << " needs a value\n" << kUsage;
            return 2;
        }
        const std::string value = argv[++i];
        bool ok = true;
        if (arg == "--days") {
            // Allowed ranges: days 1 to 365, session 5 minutes to one whole day, fault rate 0 to 1
            // inclusive. A number that parses but falls outside its range gets the same "bad
            // value" exit.
            ok = ParseNumber(value, options.days) && options.days >= 1 && options.days <= 365;
        } else if (arg == "--session") {
            ok = ParseNumber(value, options.session_minutes) && options.session_minutes >= 5 &&
                 options.session_minutes <= 24 * 60;
        } else if (arg == "--faults") {
            ok = ParseNumber(value, options.fault_rate) && options.fault_rate >= 0 &&
                 options.fault_rate <= 1;
        } else if (arg == "--seed") {
            // Any value that parses as the seed's type is accepted.
            ok = ParseNumber(value, options.seed);
        } else if (arg == "--script") {
            // A file that fails to open still has its pointer stored, but ok is false, so main
            // exits with 2 before Run.
            script.open(value, std::ios::binary);
            ok = script.is_open();
            options.script = &script;
        } else if (arg == "--transcript") {
            transcript.open(value, std::ios::binary);
            ok = transcript.is_open();
            options.transcript = &transcript;
        } else {
            std::cerr << "parlo-soak: unknown option " << arg << "\n" << kUsage;
            return 2;
        }
        if (!ok) {
            std::cerr << "parlo-soak: bad value for " << arg << ": " << value << "\n" << kUsage;
            return 2;
        }
    }
    // Exit 1 when the report holds any problem, including a hang-free run that found faults.
    const parlo::soak::Report report = parlo::soak::Run(options);
    std::cout << parlo::soak::Describe(options, report) << std::flush;
    return report.Passed() ? 0 : 1;
}
