#include "platform/directory_file_store.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <system_error>

namespace parlo {

std::optional<std::filesystem::path> DirectoryFileStore::PathOf(std::string_view name) const {
    if (!IsBareFileName(name)) return std::nullopt;
    // A relative name is resolved against the working directory at the moment of access.
    std::filesystem::path file{std::string(name)};
    if (directory_) return *directory_ / file;
    return file;
}

std::optional<std::string> DirectoryFileStore::ReadAtMost(std::string_view name,
                                                         std::size_t limit) {
    const auto path = PathOf(name);
    if (!path) return std::nullopt;
    // Only a plain file is read. A folder, a pipe or a device reads as missing, and is not
    // even opened: opening a pipe would wait for a writer, and a device may never end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::status(*path, ec))) return std::nullopt;
    try {
        std::ifstream in(*path, std::ios::binary);
        if (!in) return std::nullopt;
        // In pieces, so that a file growing meanwhile is still read no further than asked.
        constexpr std::size_t kPiece = std::size_t{1} << 16;
        const std::size_t wanted = limit + 1;
        std::string content;
        while (content.size() < wanted) {
            const std::size_t at = content.size();
            content.resize(at + std::min(kPiece, wanted - at));
            in.read(content.data() + at, static_cast<std::streamsize>(content.size() - at));
            content.resize(at + static_cast<std::size_t>(in.gcount()));
            if (!in) break;
        }
        if (in.bad()) return std::nullopt;
        return content;
    } catch (const std::bad_alloc&) {
        return std::nullopt;  // larger than the memory left: a failed read
    }
}

bool DirectoryFileStore::Exists(std::string_view name) {
    const auto path = PathOf(name);
    if (!path) return false;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(*path, ec);
    if (ec && status.type() != std::filesystem::file_type::not_found) return true;
    return std::filesystem::is_regular_file(status);
}

bool DirectoryFileStore::Replace(std::string_view name, std::string_view content) {
    const auto path = PathOf(name);
    if (!path) return false;
    std::filesystem::path part = *path;
    part += std::string(kPartSuffix);

    // The temporary file is opened only where it is a plain file or nothing: opening a pipe
    // left under its name would wait for a reader, and a device would swallow the list.
    std::error_code ec;
    const std::filesystem::file_status part_status = std::filesystem::status(part, ec);
    if (std::filesystem::exists(part_status) && !std::filesystem::is_regular_file(part_status))
        return false;
    bool created = false;
    bool written = false;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        created = out.is_open();
        if (created) {
            out.write(content.data(), static_cast<std::streamsize>(content.size()));
            out.flush();
            written = out.good();
            out.close();
            // A full disk may show only when the last buffer goes out.
            written = written && !out.fail();
        }
    }
    if (written) {
        std::filesystem::rename(part, *path, ec);
        if (!ec) return true;
    }
    if (created) std::filesystem::remove(part, ec);
    return false;
}

}  // namespace parlo
