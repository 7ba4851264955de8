/*
 * Writes the run's transcript, one line per event stamped with the run clock, and keeps the failed
 * checks. Note, Fail and FailWithError all end in Print. Fail and FailWithError first go through
 * Record, which builds the "FILE:LINE: expected ..., actual ..." report, prints it and stores it
 * by kind. ShowText, Quoted and FormatTime are free helpers that render chat text and clock values
 * for these lines.
 */
#include "transcript.h"

#include <cstdio>

#include "text/utf8.h"

namespace parlo::simtool {

void Transcript::Print(std::string_view text) {
    out_ << FormatTime(now_()) << ' ' << text << '\n';
    if (flush_each_line_) out_.flush();
}

void Transcript::Note(const Command& c, std::string_view why) {
    // Leading spaces and tabs are dropped from the echoed command; a source line made only of
    // blanks is echoed unchanged.
    const std::size_t start = c.source.find_first_not_of(" \t");
    const std::string what = start == std::string::npos ? c.source : c.source.substr(start);
    Print("[ignored] " + what + ": " + std::string(why));
}

void Transcript::Fail(const Command& c, const std::string& expected, const std::string& actual) {
    Record(c, Failure::Kind::Check, expected, actual);
}

void Transcript::FailWithError(const Command& c, const std::exception& error) {
    Record(c, Failure::Kind::Error, "the command to complete",
           std::string("an error: ") + error.what());
}

void Transcript::Record(const Command& c, Failure::Kind kind, const std::string& expected,
                        const std::string& actual) {
    std::string report =
        c.file + ":" + std::to_string(c.line) + ": expected " + expected + ", actual " + actual;
    Print("[expect failed] " + report);
    failures_.push_back(Failure{kind, std::move(report)});
}

std::string ShowText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = DecodeUtf8(text, i);
        // CR and LF are tested on the raw byte before validity, so they are escaped even though
        // they decode as valid UTF-8.
        if (text[i] == '\r') {
            out += "\\r";
        } else if (text[i] == '\n') {
            out += "\\n";
        } else if (c.valid && c.code_point != 0xFEFF) {
            out.append(text, i, c.length);
        } else {
            // Bytes that are not text, and the invisible byte-order mark, as a script writes them.
            for (std::size_t k = i; k < i + c.length; ++k) {
                const auto byte = static_cast<unsigned char>(text[k]);
                out += "\\x";
                // High nibble first, then low: byte 0xC3 becomes "\xC3".
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            }
        }
        i += c.length;
    }
    return out;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    out += ShowText(text);
    out += '"';
    return out;
}

std::string FormatTime(std::int64_t ms) {
    // A negative clock is shown as 0:00:00.000.
    if (ms < 0) ms = 0;
    // Hours do not wrap at a day: 90,061,001 ms gives "25:01:01.001".
    const std::int64_t h = ms / 3'600'000;
    const int m = static_cast<int>(ms / 60'000 % 60);
    const int s = static_cast<int>(ms / 1000 % 60);
    const int milli = static_cast<int>(ms % 1000);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%lld:%02d:%02d.%03d", static_cast<long long>(h), m, s, milli);
    return buf;
}

}  // namespace parlo::simtool
