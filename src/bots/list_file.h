// The custom bots' list files and list-box helpers. A list file holds one entry per line, each
// followed by CR LF; no quoting, no escaping. Files are written in UTF-8 after a byte-order
// mark, and read by the rule every file follows (text/file_text.h), as earlier versions and
// text editors wrote them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_store.h"
#include "text/file_text.h"

namespace parlo {

using EntryList = std::vector<std::string>;

// Every line is one entry, taken whole. A line ends at CR LF, or at a lone LF or CR (files
// edited by hand elsewhere); a final line without an ending is an entry too. An empty file
// is an empty list. Entries come back in UTF-8.
EntryList ParseListFile(std::string_view file, AnsiCodePage& ansi);
// The byte-order mark, then each entry followed by CR LF.
std::string FormatListFile(const EntryList& entries);

// A missing file is an empty list; one that is there but cannot be read (held open by another
// program, no permission, too large for the memory left) is nothing.
std::optional<EntryList> ReadListFile(FileStore& files, AnsiCodePage& ansi, std::string_view name);
// False when the file could not be written; the previous file is then left as it was.
bool WriteListFile(FileStore& files, std::string_view name, const EntryList& entries);

// The index of the first entry whose whole text equals `candidate` without regard to letter
// case, or -1: what an exact-string search of a list box finds.
int FindStringExact(const EntryList& entries, std::string_view candidate);

}  // namespace parlo
