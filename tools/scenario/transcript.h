// The transcript of a scenario run: one event a line, prefixed by the run's clock, and the
// failed checks with their line numbers. parlo-sim runs it on virtual time, zone-sim on real time.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "script.h"

namespace parlo::simtool {

// A failed check, or an error that escaped the program while a command ran. Kept apart by kind,
// never by the report's words: a report quotes chat text, and a player can say anything.
struct Failure {
    enum class Kind { Check, Error };
    Kind kind;
    // "FILE:LINE: expected ..., actual ..."
    std::string report;
};

class Transcript {
  public:
    // `now` gives the run's time in milliseconds.
    Transcript(std::ostream& out, std::function<std::int64_t()> now)
        : out_(out), now_(std::move(now)) {}

    // Flushes after every line, for a reader on the other end of a pipe.
    void SetFlushEachLine(bool on) { flush_each_line_ = on; }

    // "H:MM:SS.mmm text"
    void Print(std::string_view text);
    // A command that had nothing to act on: "[ignored] COMMAND: why".
    void Note(const Command& c, std::string_view why);
    // A failed check, printed and kept as "FILE:LINE: expected ..., actual ...".
    void Fail(const Command& c, const std::string& expected, const std::string& actual);
    // An error that escaped the program while `c` ran; the run goes on.
    void FailWithError(const Command& c, const std::exception& error);

    const std::vector<Failure>& Failures() const { return failures_; }

  private:
    std::ostream& out_;
    std::function<std::int64_t()> now_;
    bool flush_each_line_ = false;
    void Record(const Command& c, Failure::Kind kind, const std::string& expected,
                const std::string& actual);

    std::vector<Failure> failures_;
};

// Text as the transcript shows it, with CR as \r and LF as \n, and a byte-order mark or a byte
// that is not UTF-8 as \xHH.
std::string ShowText(std::string_view text);
// The same in double quotes.
std::string Quoted(std::string_view text);
// H:MM:SS.mmm
std::string FormatTime(std::int64_t ms);

}  // namespace parlo::simtool
