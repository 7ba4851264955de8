// Plain files in one directory: by default the current working directory, resolved at every
// access. A replacement is written beside the old file and renamed over it only once complete,
// so a crash or a full disk in the middle of a write leaves the previous file as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_store.h"

namespace parlo {

class DirectoryFileStore final : public FileStore {
  public:
    DirectoryFileStore() = default;
    explicit DirectoryFileStore(std::filesystem::path directory)
        : directory_(std::move(directory)) {}

    // Names are bare file names; a name with a directory part (or "." / "..") is refused.
    // A name that is not a plain file (a folder, a pipe, a device) reads as missing, and is no
    // file to Exists.
    std::optional<std::string> ReadAtMost(std::string_view name, std::size_t limit) override;
    bool Replace(std::string_view name, std::string_view content) override;
    bool Exists(std::string_view name) override;

    // The suffix of the new file while it is being written.
    static constexpr std::string_view kPartSuffix = ".part";

  private:
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;

    std::optional<std::filesystem::path> directory_;
};

}  // namespace parlo
