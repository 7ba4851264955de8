#include "platform/win32/win32_file_store.h"

#include <windows.h>

#include <algorithm>
#include <new>
#include <string>

#include "platform/win32/win32_text.h"

namespace parlo::win32 {

namespace {

constexpr std::string_view kPartSuffix = ".part";

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    bool Close() {
        if (!Valid()) return true;
        const bool closed = CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

}  // namespace

std::optional<std::string> Win32FileStore::ReadAtMost(std::string_view name, std::size_t limit) {
    if (!IsBareFileName(name)) return std::nullopt;
    const std::wstring path = Wide(name);
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid() || GetFileType(file.Get()) != FILE_TYPE_DISK) return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0) return std::nullopt;
    try {
        const auto whole = static_cast<unsigned long long>(size.QuadPart);
        std::string content(static_cast<std::size_t>(std::min<unsigned long long>(whole, limit + 1ull)), '\0');
        std::size_t done = 0;
        while (done < content.size()) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 30));
            DWORD read = 0;
            if (!ReadFile(file.Get(), content.data() + done, chunk, &read, nullptr)) return std::nullopt;
            if (read == 0) break;  // the file shrank meanwhile
            done += read;
        }
        content.resize(done);
        return content;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

bool Win32FileStore::Exists(std::string_view name) {
    if (!IsBareFileName(name)) return false;
    const DWORD attributes = GetFileAttributesW(Wide(name).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

bool Win32FileStore::Replace(std::string_view name, std::string_view content) {
    if (!IsBareFileName(name)) return false;
    const std::wstring path = Wide(name);
    // A read-only file, or one that another program holds open without sharing, stays as it
    // is; Wine (and an administrator) would let the move below replace both.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    {
        FileHandle old(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!old.Valid() && GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    }
    const std::wstring part = path + Wide(kPartSuffix);
    bool written = false;
    {
        FileHandle file(CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.Valid()) return false;
        written = true;
        std::size_t done = 0;
        while (written && done < content.size()) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 30));
            DWORD wrote = 0;
            written = WriteFile(file.Get(), content.data() + done, chunk, &wrote, nullptr) && wrote > 0;
            done += wrote;
        }
        written = written && FlushFileBuffers(file.Get()) && file.Close();
    }
    if (written &&
        MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(part.c_str());
    return false;
}

}  // namespace parlo::win32
