// Tables generated from Unicode's character database (unicode_tables.cpp); read through
// text/characters.h.
#pragma once

#include <cstddef>
#include <cstdint>

namespace parlo::unicode_tables {

// Code points first, first + step, ... up to last map to themselves plus delta.
struct CaseRun {
    char32_t first;
    char32_t last;
    std::int32_t delta;
    std::int32_t step;
};

// A code point's part in the boundaries between characters: its Grapheme_Cluster_Break value,
// or ExtendedPictographic (whose break value is always Other).
enum class GraphemeBreak : std::uint8_t {
    Other,
    CR,
    LF,
    Control,
    Extend,
    ZWJ,
    RegionalIndicator,
    Prepend,
    SpacingMark,
    L,
    V,
    T,
    LV,
    LVT,
    ExtendedPictographic,
};

struct BreakRange {
    char32_t first;
    char32_t last;
    GraphemeBreak kind;
};

// The general categories that text checks tell apart.
enum class Category : std::uint8_t { Other, Letter, Mark, Digit, Punctuation, Blank };

struct CategoryRange {
    char32_t first;
    char32_t last;
    Category category;
};

struct BaseLetter {
    char32_t letter;  // a letter with accents (U+00E9)
    char32_t base;    // the letter without them (U+0065)
};

// All sorted by code point, without overlaps.
extern const CaseRun kLowerRuns[];
extern const std::size_t kLowerRunCount;
extern const CaseRun kFoldRuns[];
extern const std::size_t kFoldRunCount;
// Code points not listed are Other.
extern const BreakRange kBreakRanges[];
extern const std::size_t kBreakRangeCount;
// Code points not listed are Other.
extern const CategoryRange kCategoryRanges[];
extern const std::size_t kCategoryRangeCount;
extern const BaseLetter kBaseLetters[];
extern const std::size_t kBaseLetterCount;

}  // namespace parlo::unicode_tables
