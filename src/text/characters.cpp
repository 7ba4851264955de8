#include "text/characters.h"

#include <algorithm>

#include "text/unicode_tables.h"
#include "text/utf8.h"

namespace parlo {
namespace {

using unicode_tables::CaseRun;
using unicode_tables::CodeRange;

// The first code point with a lower-case mapping beyond ASCII, and the first combining mark.
constexpr char32_t kFirstNonAsciiUpper = 0xC0;
constexpr char32_t kFirstMark = 0x300;

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

char32_t LowerCase(char32_t cp) {
    if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 0x20 : cp;
    if (cp < kFirstNonAsciiUpper) return cp;
    const CaseRun* begin = unicode_tables::kLowerRuns;
    const CaseRun* end = begin + unicode_tables::kLowerRunCount;
    const CaseRun* run =
        std::upper_bound(begin, end, cp, [](char32_t c, const CaseRun& r) { return c < r.first; });
    if (run == begin) return cp;
    --run;
    if (cp > run->last || (cp - run->first) % static_cast<char32_t>(run->step) != 0) return cp;
    return static_cast<char32_t>(static_cast<std::int32_t>(cp) + run->delta);
}

void LowerInPlace(std::string& text) {
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) break;
        if (c >= 'A' && c <= 'Z') text[i] = static_cast<char>(c + 0x20);
    }
    if (i == text.size()) return;
    // Beyond ASCII a lower-case letter may take more or fewer bytes than its capital.
    std::string out(text, 0, i);
    out.reserve(text.size());
    while (i < text.size()) {
        const Utf8Char c = DecodeUtf8(text, i);
        if (c.valid) {
            AppendUtf8(out, LowerCase(c.code_point));
        } else {
            out.append(text, i, c.length);
        }
        i += c.length;
    }
    text = std::move(out);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    LowerInPlace(out);
    return out;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a == b || Lower(a) == Lower(b);
}

bool IsCombiningMark(char32_t cp) {
    if (cp < kFirstMark) return false;
    const CodeRange* begin = unicode_tables::kCombiningMarks;
    const CodeRange* end = begin + unicode_tables::kCombiningMarkCount;
    const CodeRange* range =
        std::upper_bound(begin, end, cp, [](char32_t c, const CodeRange& r) { return c < r.first; });
    return range != begin && cp <= (range - 1)->last;
}

std::size_t CodePointEnd(std::string_view text, std::size_t at) {
    return at + DecodeUtf8(text, at).length;
}

std::size_t LastCodePointStart(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t at = text.size() - 1;
    // A well-formed sequence has at most three continuation bytes.
    for (std::size_t k = 0; k < 3 && at > 0 && IsContinuation(text[at]); ++k) --at;
    return CodePointEnd(text, at) == text.size() ? at : text.size() - 1;
}

std::size_t CharacterEnd(std::string_view text, std::size_t at) {
    std::size_t end = CodePointEnd(text, at);
    while (end < text.size()) {
        // Every combining mark is at least two bytes long; an ASCII byte ends the character.
        if (static_cast<unsigned char>(text[end]) < 0xC0) break;
        const Utf8Char next = DecodeUtf8(text, end);
        if (!next.valid || !IsCombiningMark(next.code_point)) break;
        end += next.length;
    }
    return end;
}

std::size_t CharacterCount(std::string_view text) {
    // ASCII is one character a byte; only the last ASCII byte may take marks after it.
    std::size_t ascii = 0;
    while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
    if (ascii == text.size()) return ascii;
    std::size_t count = ascii == 0 ? 0 : ascii - 1;
    std::size_t i = count;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80 &&
            (i + 1 == text.size() || static_cast<unsigned char>(text[i + 1]) < 0x80)) {
            ++i;  // ASCII followed by ASCII: the common case, no decoding
        } else {
            i = CharacterEnd(text, i);
        }
        ++count;
    }
    return count;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t n = 0; n < count && end < text.size(); ++n) end = CharacterEnd(text, end);
    return text.substr(0, end);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    std::size_t pos = text.find(from);
    if (pos == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (pos != std::string::npos) {
        out.append(text, start, pos - start);
        out.append(to);
        start = pos + from.size();
        pos = text.find(from, start);
    }
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

}  // namespace parlo
