// Dialogs made from templates in memory, so that they are real dialogs of the standard dialog
// class "#32770": the Zone client's ZoneMessage pop-up and another program's dialog.
#pragma once

#include <windows.h>

#include <string_view>

namespace parlo::zonesim {

// The static texts of a ZoneMessage are of class "CStatic", a superclass of "Static".
bool RegisterCStatic(HINSTANCE instance);

inline constexpr wchar_t kZoneMessageTitle[] = L"ZoneMessage";
inline constexpr int kReplyBox = 100;

// Children in this order: CStatic "You have received a message.", "Message:", the message,
// "From:", the sender; the reply box (focused); "Reply" (Enter) and "Close" (Esc).
HWND CreateZoneMessageDialog(std::wstring_view sender, std::wstring_view text, DLGPROC proc,
                             LPARAM param);
// A dialog with the title, a line of text and OK.
HWND CreateOtherProgramDialog(std::wstring_view title, DLGPROC proc, LPARAM param);

}  // namespace parlo::zonesim
