/*
 * Converts between list files and entry lists. ParseListFile decodes a file through FileText and
 * splits it into lines. FormatListFile joins the entries back up after a byte-order mark, with a
 * CR LF after each one. ReadListFile and WriteListFile wrap both around a FileStore.
 */
#include "bots/list_file.h"

#include <new>

#include "text/characters.h"
#include "text/utf8.h"

namespace parlo {

EntryList ParseListFile(std::string_view file, AnsiCodePage& ansi) {
    const std::string text = FileText(file, ansi);
    const std::string_view content = text;
    EntryList entries;
    std::size_t start = 0;
    while (start < content.size()) {
        // Either CR or LF ends a line.
        const std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            entries.emplace_back(content.substr(start));
            break;
        }
        entries.emplace_back(content.substr(start, end - start));
        start = end + 1;
        // A CR LF pair counts as one ending, so "a\r\nb" gives "a" and "b". "a\r\rb" gives "a", ""
        // and "b". A final ending adds no empty entry, because the loop stops at the end.
        if (content[end] == '\r' && start < content.size() && content[start] == '\n') ++start;
    }
    return entries;
}

std::string FormatListFile(const EntryList& entries) {
    std::size_t size = kUtf8ByteOrderMark.size();
    // The 2 is for the CR LF after each entry.
    for (const auto& entry : entries) size += entry.size() + 2;
    std::string content(kUtf8ByteOrderMark);
    content.reserve(size);
    for (const auto& entry : entries) {
        content += entry;
        content += "\r\n";
    }
    return content;
}

std::optional<EntryList> ReadListFile(FileStore& files, AnsiCodePage& ansi, std::string_view name) {
    try {
        // A failed read or a bad_alloc falls through to the existence check.
        if (const auto content = files.Read(name)) return ParseListFile(*content, ansi);
    } catch (const std::bad_alloc&) {
        // too large for the memory left: a failed read
    }
    // If the file exists but could not be read, the result is nothing. A missing file is an empty
    // list.
    if (files.Exists(name)) return std::nullopt;
    return EntryList{};
}

bool WriteListFile(FileStore& files, std::string_view name, const EntryList& entries) {
    return files.Replace(name, FormatListFile(entries));
}

int FindStringExact(const EntryList& entries, std::string_view candidate) {
    const std::string wanted = Lower(candidate);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The byte-equal check comes before lower-casing each entry, which saves that step when
        // the match is exact.
        if (entries[i] == candidate || Lower(entries[i]) == wanted) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace parlo
