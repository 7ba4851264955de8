// The [Options] section of "Parlo.ini": the choices of the Options window, one key each.
//   [Options]
//   Pacing=1
//   PacingBurst=5
//   PacingSeconds=2
//   Cooldown=0
// A choice is 1 (on) or 0 (off); a number is decimal digits within its range. A value that does
// not fit keeps the default, and a note says so. The window sections are settings_file.h's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/options.h"
#include "platform/file_store.h"

namespace parlo {

inline constexpr std::string_view kOptionsSection = "Options";

struct OptionsReading {
    Options options;  // the defaults where the file gives nothing usable
    bool has_section = false;
    std::vector<FileNote> notes;
};

// The choices the [Options] section of `content` (the whole Parlo.ini) holds.
OptionsReading ReadOptions(std::string_view content);
// The section as Parlo writes it, starting with a blank line.
std::string FormatOptions(const Options& options);

}  // namespace parlo
