// The one rule for the text of every file Parlo reads (the custom bots' lists, Parlo.ini, the
// user's own tables), whichever editor saved it:
// - UTF-8 after its mark; bytes in it that are not UTF-8 (the file edited in a code page since)
//   are taken as characters of the system's ANSI code page, each run of them on its own;
// - UTF-16 after its mark, little- or big-endian, as Notepad saves "Unicode";
// - otherwise UTF-8 when the whole file is valid UTF-8, and the ANSI code page when it is not.
#pragma once

#include <string>
#include <string_view>

namespace parlo {

inline constexpr std::string_view kUtf16LeByteOrderMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeByteOrderMark = "\xFE\xFF";

// The system's ANSI code page: the one Windows programs save "ANSI" text in.
class AnsiCodePage {
  public:
    virtual ~AnsiCodePage() = default;
    // Bytes of the code page as UTF-8.
    virtual std::string Utf8FromAnsi(std::string_view bytes) = 0;
};

// The file's text in UTF-8, without its mark; line ends are left as they are.
std::string FileText(std::string_view bytes, AnsiCodePage& ansi);

}  // namespace parlo
