#include "bots/list_file.h"

#include <new>

#include "text/ansi.h"

namespace parlo {

EntryList ParseListFile(std::string_view content) {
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
    std::size_t size = 0;
    for (const auto& entry : entries) size += entry.size() + 2;
    std::string content;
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
    const std::string wanted = LowerAnsi(candidate);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        if (entry.size() != wanted.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < entry.size() && same; ++k) {
            same = LowerAnsi(entry[k]) == wanted[k];
        }
        if (same) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace parlo
