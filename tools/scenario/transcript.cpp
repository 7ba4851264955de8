#include "transcript.h"

#include <cstdio>

#include "text/ansi.h"

namespace parlo::simtool {

void Transcript::Print(std::string_view text) {
    out_ << FormatTime(now_()) << ' ' << text << '\n';
    if (flush_each_line_) out_.flush();
}

void Transcript::Note(const Command& c, std::string_view why) {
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

std::string ShowText(std::string_view ansi) {
    std::string utf8 = AnsiToUtf8(ansi);
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Quoted(std::string_view ansi) {
    std::string out = "\"";
    out += ShowText(ansi);
    out += '"';
    return out;
}

std::string FormatTime(std::int64_t ms) {
    if (ms < 0) ms = 0;
    const std::int64_t h = ms / 3'600'000;
    const int m = static_cast<int>(ms / 60'000 % 60);
    const int s = static_cast<int>(ms / 1000 % 60);
    const int milli = static_cast<int>(ms % 1000);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%lld:%02d:%02d.%03d", static_cast<long long>(h), m, s, milli);
    return buf;
}

}  // namespace parlo::simtool
