// Plain files in the current working directory, as bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace parlo {

// A name without a directory part, not "." or "..": the only names a store accepts.
inline bool IsBareFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

class FileStore {
public:
    virtual ~FileStore() = default;
    // The whole file, or nothing when it cannot be opened or read (also when it does not fit
    // in the memory left).
    virtual std::optional<std::string> Read(std::string_view name) = 0;
    // Replaces the file only once the new content is complete; false when it fails, and then
    // the previous file is untouched.
    virtual bool Replace(std::string_view name, std::string_view content) = 0;
};

}  // namespace parlo
