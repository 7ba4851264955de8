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

struct CodeRange {
    char32_t first;
    char32_t last;
};

// Both sorted by code point, without overlaps.
extern const CaseRun kLowerRuns[];
extern const std::size_t kLowerRunCount;
extern const CodeRange kCombiningMarks[];
extern const std::size_t kCombiningMarkCount;

}  // namespace parlo::unicode_tables
