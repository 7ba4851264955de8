#include "bots/list_file.h"

#include <new>

#include "text/characters.h"
#include "text/utf8.h"

namespace parlo {

namespace {

// A file marked as UTF-8 but edited in a code page since keeps those bytes as code-page
// characters rather than losing them.
std::string MarkedFileText(std::string_view content) {
    std::string text;
    text.reserve(content.size());
    for (std::size_t i = 0; i < content.size();) {
        const Utf8Char c = DecodeUtf8(content, i);
        if (c.valid) {
            text.append(content, i, c.length);
            i += c.length;
        } else {
            text += Utf8FromWindows1252(content.substr(i, 1));
            ++i;
        }
    }
    return text;
}

std::string ListFileText(std::string_view content) {
    if (content.starts_with(kUtf8ByteOrderMark)) {
        return MarkedFileText(content.substr(kUtf8ByteOrderMark.size()));
    }
    if (IsValidUtf8(content)) return std::string(content);
    return Utf8FromWindows1252(content);
}

}  // namespace

EntryList ParseListFile(std::string_view file) {
    const std::string text = ListFileText(file);
    const std::string_view content = text;
    EntryList entries;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            entries.emplace_back(content.substr(start));
            break;
        }
        entries.emplace_back(content.substr(start, end - start));
        start = end + 1;
        if (content[end] == '\r' && start < content.size() && content[start] == '\n') ++start;
    }
    return entries;
}

std::string FormatListFile(const EntryList& entries) {
    std::size_t size = kUtf8ByteOrderMark.size();
    for (const auto& entry : entries) size += entry.size() + 2;
    std::string content(kUtf8ByteOrderMark);
    content.reserve(size);
    for (const auto& entry : entries) {
        content += entry;
        content += "\r\n";
    }
    return content;
}

EntryList ReadListFile(FileStore& files, std::string_view name) {
    try {
        const auto content = files.Read(name);
        if (!content) return {};
        return ParseListFile(*content);
    } catch (const std::bad_alloc&) {
        return {};  // too large for the memory left: a failed read
    }
}

bool WriteListFile(FileStore& files, std::string_view name, const EntryList& entries) {
    return files.Replace(name, FormatListFile(entries));
}

int FindStringExact(const EntryList& entries, std::string_view candidate) {
    const std::string wanted = Lower(candidate);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == candidate || Lower(entries[i]) == wanted) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace parlo
