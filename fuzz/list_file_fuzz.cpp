// The custom bots' list files: any file content parses, what is written reads back as the
// same entries, and the list-box search finds what the list holds.
#include <string>

#include "bots/list_file.h"
#include "fuzz_check.h"
#include "platform/sim/memory_file_store.h"
#include "platform/sim/sim_system_info.h"
#include "text/characters.h"
#include "text/utf8.h"

using namespace parlo;

namespace {

bool HasLineBreak(std::string_view entry) {
    return entry.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);

    // The input as a file, edited by hand anywhere: the entries hold no line break, and the
    // file as the program writes it reads back to the same entries, byte for byte.
    sim::SimSystemInfo system;
    const EntryList entries = ParseListFile(bytes, system);
    for (const std::string& entry : entries) {
        PARLO_REQUIRE(!HasLineBreak(entry), "entries are lines");
        PARLO_REQUIRE(IsValidUtf8(entry), "whatever the file's encoding, entries are UTF-8");
    }
    const std::string written = FormatListFile(entries);
    PARLO_REQUIRE(ParseListFile(written, system) == entries, "written entries read back the same");
    PARLO_REQUIRE(FormatListFile(ParseListFile(written, system)) == written,
                  "a written file is a fixed point");
    // Empty: nothing, or a byte-order mark alone.
    PARLO_REQUIRE(entries.empty() == (bytes.empty() || bytes == kUtf8ByteOrderMark ||
                                      bytes == kUtf16LeByteOrderMark ||
                                      bytes == kUtf16BeByteOrderMark),
                  "only an empty file is an empty list");

    // The input as entries (split at NUL bytes, line breaks taken out), through a file store.
    EntryList typed;
    std::string entry;
    for (char c : bytes) {
        if (c == '\0') {
            typed.push_back(std::move(entry));
            entry.clear();
        } else if (c != '\r' && c != '\n') {
            entry += c;
        }
    }
    typed.push_back(std::move(entry));
    // Text in the program is always well-formed UTF-8.
    for (std::string& t : typed) t = ValidUtf8(t);
    sim::MemoryFileStore store;
    PARLO_REQUIRE(WriteListFile(store, "LISTB.log", typed), "the memory store takes the file");
    PARLO_REQUIRE(ReadListFile(store, system, "LISTB.log") == typed,
                  "a saved list loads as it was");
    store.fail_writes = true;
    PARLO_REQUIRE(!WriteListFile(store, "LISTB.log", EntryList{"other"}), "a failed write says so");
    PARLO_REQUIRE(ReadListFile(store, system, "LISTB.log") == typed,
                  "a failed write keeps the old file");

    // The exact-string search: the first entry equal regardless of letter case.
    for (std::size_t i = 0; i < typed.size() && i < 64; ++i) {
        const int found = FindStringExact(typed, typed[i]);
        PARLO_REQUIRE(found >= 0 && static_cast<std::size_t>(found) <= i, "an entry is found");
        PARLO_REQUIRE(Lower(typed[static_cast<std::size_t>(found)]) == Lower(typed[i]),
                      "the entry found equals the one sought, letter case aside");
        PARLO_REQUIRE(FindStringExact(typed, Lower(typed[i])) == found,
                      "the search ignores letter case");
    }
    return 0;
}
