// The custom bots' list files and list-box helpers. A list file holds one entry per line,
// Windows-1252 text, each entry followed by CR LF; no header, no quoting, no escaping.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_store.h"

namespace parlo {

using EntryList = std::vector<std::string>;

// Every line is one entry, taken whole. A line ends at CR LF, or at a lone LF or CR (files
// edited by hand elsewhere); a final line without an ending is an entry too. An empty text
// is an empty list. Bytes are kept as they are.
EntryList ParseListFile(std::string_view content);
// Each entry followed by CR LF.
std::string FormatListFile(const EntryList& entries);

// A missing or unreadable file is an empty list; so is one too large for the memory left.
EntryList ReadListFile(FileStore& files, std::string_view name);
// False when the file could not be written; the previous file is then left as it was.
bool WriteListFile(FileStore& files, std::string_view name, const EntryList& entries);

// The index of the first entry whose whole text equals `candidate` without regard to letter
// case (Windows-1252), or -1: what an exact-string search of a list box finds.
int FindStringExact(const EntryList& entries, std::string_view candidate);

}  // namespace parlo
