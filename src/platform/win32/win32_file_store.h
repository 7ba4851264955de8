// The list files in the working directory, with kernel32. A replacement is written beside the
// old file, flushed to the disk, and moved over it in one step, so a crash, a full disk or a
// file held open by another program leaves the previous file as it was.
#pragma once

#include "platform/file_store.h"

namespace parlo::win32 {

class Win32FileStore final : public FileStore {
public:
    // Only a disk file is read: a folder, a device or a pipe of that name reads as missing.
    std::optional<std::string> ReadAtMost(std::string_view name, std::size_t limit) override;
    bool Replace(std::string_view name, std::string_view content) override;
    bool Exists(std::string_view name) override;
};

}  // namespace parlo::win32
