// Plain files in the current working directory, as bytes.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace parlo {

// A name without a directory part, not "." or "..": the only names a store accepts.
inline bool IsBareFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

// The most that is read of a file the user writes by hand (remembered settings, own tables):
// a larger one is read up to here, so that start-up stays quick whatever lies in the folder.
inline constexpr std::size_t kHandWrittenFileLimit = std::size_t{4} << 20;

// Something in a file that was not taken, and why. Line 0 stands for the whole file.
struct FileNote {
    int line = 0;
    std::string text;
};

// As the log shows it: "FILE line N: why", or "FILE: why" for the whole file.
inline std::string FormatFileNote(std::string_view file, int line, std::string_view text) {
    std::string out(file);
    if (line > 0) out += " line " + std::to_string(line);
    out += ": ";
    out += text;
    return out;
}

class FileStore {
public:
    virtual ~FileStore() = default;
    // The file's first bytes, at most `limit` + 1 of them, so that a longer result tells that
    // the file holds more than `limit`; nothing when it cannot be opened or read (also when it
    // does not fit in the memory left).
    virtual std::optional<std::string> ReadAtMost(std::string_view name, std::size_t limit) = 0;
    // The whole file.
    std::optional<std::string> Read(std::string_view name) {
        return ReadAtMost(name, std::numeric_limits<std::size_t>::max() - 1);
    }
    // Replaces the file only once the new content is complete; false when it fails, and then
    // the previous file is untouched.
    virtual bool Replace(std::string_view name, std::string_view content) = 0;
    // Whether a file (no folder, pipe or device) is there by that name, readable or not; also
    // true when that cannot be told: a missing file is told from one that could not be read.
    virtual bool Exists(std::string_view name) = 0;
};

}  // namespace parlo
