#pragma once

#include <string>

namespace parlo {

// One chat line: who spoke and what was said.
struct ChatLine {
    std::string speaker;
    std::string text;
    friend bool operator==(const ChatLine&, const ChatLine&) = default;
};

// Readable test failures.
template <typename Stream>
Stream& operator<<(Stream& out, const ChatLine& line) {
    out << '{' << line.speaker << "> " << line.text << '}';
    return out;
}

// The text of a join line, made from an entry notice while the greeting bot runs.
inline constexpr std::string_view kJoinMarker = ">>>WELCOME<<<";

}  // namespace parlo
