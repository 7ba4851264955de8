#include "text/characters.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/unicode_tables.h"
#include "text/utf8.h"

namespace parlo {
namespace {

using unicode_tables::BreakRange;
using unicode_tables::CaseRun;
using unicode_tables::GraphemeBreak;

// The first code point with a lower-case mapping beyond ASCII.
constexpr char32_t kFirstNonAsciiUpper = 0xC0;

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

GraphemeBreak BreakOf(char32_t cp) {
    const BreakRange* begin = unicode_tables::kBreakRanges;
    const BreakRange* end = begin + unicode_tables::kBreakRangeCount;
    const BreakRange* range = std::upper_bound(
        begin, end, cp, [](char32_t c, const BreakRange& r) { return c < r.first; });
    return range != begin && cp <= (range - 1)->last ? (range - 1)->kind : GraphemeBreak::Other;
}

// What a boundary depends on beyond the two code points around it: how the character so far
// ends.
struct CharacterSoFar {
    bool pictographic = false;      // an Extended_Pictographic with Extends after it
    bool pictographic_zwj = false;  // the same and a ZWJ
    bool odd_flags = false;         // an odd number of regional indicators
};

void Add(CharacterSoFar& so_far, GraphemeBreak kind) {
    using enum GraphemeBreak;
    so_far.pictographic_zwj = kind == ZWJ && so_far.pictographic;
    so_far.pictographic = kind == ExtendedPictographic || (kind == Extend && so_far.pictographic);
    so_far.odd_flags = kind == RegionalIndicator && !so_far.odd_flags;
}

// Unicode's rules for extended grapheme clusters (UAX #29), by number.
bool Joins(GraphemeBreak before, GraphemeBreak after, const CharacterSoFar& so_far) {
    using enum GraphemeBreak;
    if (before == CR && after == LF) return true;                         // GB3
    if (before == Control || before == CR || before == LF) return false;  // GB4
    if (after == Control || after == CR || after == LF) return false;     // GB5
    if (before == L && (after == L || after == V || after == LV || after == LVT))
        return true;                                                               // GB6
    if ((before == LV || before == V) && (after == V || after == T)) return true;  // GB7
    if ((before == LVT || before == T) && after == T) return true;                 // GB8
    if (after == Extend || after == ZWJ || after == SpacingMark) return true;      // GB9, GB9a
    if (before == Prepend) return true;                                            // GB9b
    if (after == ExtendedPictographic) return so_far.pictographic_zwj;             // GB11
    if (before == RegionalIndicator && after == RegionalIndicator)
        return so_far.odd_flags;  // GB12, GB13
    return false;                 // GB999
}

// Characters in a run of ASCII: one a byte, but CR LF is one.
std::size_t AsciiCharacters(std::string_view ascii) {
    std::size_t count = ascii.size();
    for (std::size_t at = ascii.find("\r\n"); at != std::string_view::npos;
         at = ascii.find("\r\n", at + 2))
        --count;
    return count;
}

// The end of the run of ASCII that starts at `i`, found eight bytes at a time.
std::size_t AsciiRunEnd(std::string_view text, std::size_t i) {
    const std::size_t n = text.size();
    for (std::uint64_t word = 0; i + 8 <= n; i += 8) {
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080ull) break;
    }
    while (i < n && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    return i;
}

// A code point by a table of case runs; itself when no run maps it.
char32_t MapByRuns(char32_t cp, const CaseRun* begin, std::size_t count) {
    const CaseRun* end = begin + count;
    const CaseRun* run =
        std::upper_bound(begin, end, cp, [](char32_t c, const CaseRun& r) { return c < r.first; });
    if (run == begin) return cp;
    --run;
    if (cp > run->last || (cp - run->first) % static_cast<char32_t>(run->step) != 0) return cp;
    return static_cast<char32_t>(static_cast<std::int32_t>(cp) + run->delta);
}

// Every code point of the text by `map`, which takes ASCII capitals to their small letters and
// leaves the rest of ASCII alone; malformed bytes are kept.
template <char32_t (*map)(char32_t)>
void MapInPlace(std::string& text) {
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) break;
        if (c >= 'A' && c <= 'Z') text[i] = static_cast<char>(c + 0x20);
    }
    if (i == text.size()) return;
    // Beyond ASCII a mapped letter may take more or fewer bytes than the original.
    std::string out(text, 0, i);
    out.reserve(text.size());
    while (i < text.size()) {
        const Utf8Char c = DecodeUtf8(text, i);
        if (c.valid) {
            AppendUtf8(out, map(c.code_point));
        } else {
            out.append(text, i, c.length);
        }
        i += c.length;
    }
    text = std::move(out);
}

bool IsBlank(char32_t cp) {
    return cp == '\t' || CategoryOf(cp) == CharCategory::Blank;
}

}  // namespace

char32_t LowerCase(char32_t cp) {
    if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 0x20 : cp;
    if (cp < kFirstNonAsciiUpper) return cp;
    return MapByRuns(cp, unicode_tables::kLowerRuns, unicode_tables::kLowerRunCount);
}

char32_t FoldCase(char32_t cp) {
    if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 0x20 : cp;
    return MapByRuns(cp, unicode_tables::kFoldRuns, unicode_tables::kFoldRunCount);
}

void LowerInPlace(std::string& text) {
    MapInPlace<LowerCase>(text);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    LowerInPlace(out);
    return out;
}

CharCategory CategoryOf(char32_t cp) {
    using unicode_tables::CategoryRange;
    static_assert(static_cast<int>(CharCategory::Blank) ==
                  static_cast<int>(unicode_tables::Category::Blank));
    if (cp < 0x80) {
        // Checks of chat text meet ASCII most: no search for it.
        if ((cp | 0x20) >= 'a' && (cp | 0x20) <= 'z') return CharCategory::Letter;
        if (cp >= '0' && cp <= '9') return CharCategory::Digit;
        if (cp == ' ') return CharCategory::Blank;
        constexpr std::string_view kAsciiSymbols = "$+<=>^`|~";
        if (cp < ' ' || cp == 0x7F ||
            kAsciiSymbols.find(static_cast<char>(cp)) != kAsciiSymbols.npos)
            return CharCategory::Other;
        return CharCategory::Punctuation;
    }
    const CategoryRange* begin = unicode_tables::kCategoryRanges;
    const CategoryRange* end = begin + unicode_tables::kCategoryRangeCount;
    const CategoryRange* range = std::upper_bound(
        begin, end, cp, [](char32_t c, const CategoryRange& r) { return c < r.first; });
    if (range == begin || cp > (range - 1)->last) return CharCategory::Other;
    return static_cast<CharCategory>((range - 1)->category);
}

char32_t BaseLetter(char32_t cp) {
    using Entry = unicode_tables::BaseLetter;
    if (cp < kFirstNonAsciiUpper) return cp;
    const Entry* begin = unicode_tables::kBaseLetters;
    const Entry* end = begin + unicode_tables::kBaseLetterCount;
    const Entry* found =
        std::lower_bound(begin, end, cp, [](const Entry& b, char32_t c) { return b.letter < c; });
    return found != end && found->letter == cp ? found->base : cp;
}

std::string FoldCase(std::string_view name) {
    std::string out(name);
    MapInPlace<FoldCase>(out);
    return out;
}

bool SameName(std::string_view a, std::string_view b) {
    return a == b || FoldCase(a) == FoldCase(b);
}

std::string_view TrimBlanks(std::string_view name) {
    while (!name.empty()) {
        const Utf8Char c = DecodeUtf8(name, 0);
        if (!c.valid || !IsBlank(c.code_point)) break;
        name.remove_prefix(c.length);
    }
    while (!name.empty()) {
        const std::size_t last = LastCodePointStart(name);
        const Utf8Char c = DecodeUtf8(name, last);
        if (!c.valid || last + c.length != name.size() || !IsBlank(c.code_point)) break;
        name.remove_suffix(name.size() - last);
    }
    return name;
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
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
        // No ASCII character joins the next ASCII one, but for CR LF.
        if (at + 1 == text.size()) return at + 1;
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if (next < 0x80) return at + (c == '\r' && next == '\n' ? 2 : 1);
    }
    const Utf8Char first = DecodeUtf8(text, at);
    std::size_t end = at + first.length;
    if (!first.valid) return end;
    GraphemeBreak before = BreakOf(first.code_point);
    CharacterSoFar so_far;
    Add(so_far, before);
    while (end < text.size()) {
        const Utf8Char next = DecodeUtf8(text, end);
        if (!next.valid) break;
        const GraphemeBreak after = BreakOf(next.code_point);
        if (!Joins(before, after, so_far)) break;
        Add(so_far, after);
        before = after;
        end += next.length;
    }
    return end;
}

std::size_t CharacterCount(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < n) {
        const std::size_t run = AsciiRunEnd(text, i);
        if (run == n) return count + AsciiCharacters(text.substr(i));
        if (run > i) {
            // The run's last byte may take marks after it, and is counted with them; a line
            // feed takes none, and may end a CR LF.
            const std::size_t last = text[run - 1] == '\n' ? run : run - 1;
            count += AsciiCharacters(text.substr(i, last - i));
            i = last;
        }
        i = CharacterEnd(text, i);
        ++count;
    }
    return count;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        // ASCII is one unit a byte: the chat display is mostly ASCII, and long.
        const std::size_t run = AsciiRunEnd(text, i);
        units += run - i;
        i = run;
        if (i == text.size()) break;
        const Utf8Char c = DecodeUtf8(text, i);
        units += c.valid && c.code_point > 0xFFFF ? 2 : 1;
        i += c.length;
    }
    return units;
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
