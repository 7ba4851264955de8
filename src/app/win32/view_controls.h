// What the settings windows and the Options window do alike with their controls: text in and
// out, enabling, focus, measuring and making controls, and a box's edits held to its limit.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/settings_window.h"

namespace parlo::win32 {

std::wstring GetText(HWND control);
void SetTextIfChanged(HWND control, const std::string& text);
// A box given the model's text keeps its caret where the text allows.
void SetBoxTextIfChanged(HWND box, const std::string& text);
// A control that loses its input passes the focus on first: Wine leaves it nowhere otherwise.
void SetEnabled(HWND control, bool enabled);
// Puts the focus on `control`, or on the window's first control that takes input when it
// cannot, or on `fallback`; a box the keyboard comes to has its text selected. The control
// that got the focus.
HWND FocusUsable(HWND window, HWND control, HWND fallback);
// The size of `text` (of "X" when empty) in `font`.
SIZE MeasureText(HWND window, HFONT font, const std::string& text);
HWND AddChildControl(HWND parent, HFONT font, const wchar_t* window_class, const std::string& text,
                     DWORD style, int id, int x, int y, int width, int height, DWORD ex_style);
// Gives the window its outer size, centred in the work area of its monitor (the one it was made
// on, where the user clicked) or left where it is.
void PlaceWindow(HWND window, SIZE outer, bool centre);
// Shows `rows` in the list box when they are not what it shows (`shown`): a row wider than the
// list can be scrolled to, not cut.
void ShowListRows(HWND list, HFONT font, const std::vector<std::string>& rows,
                  std::vector<std::string>& shown);
// A key, a held key's repeats or a paste changed `control`, the view of `box`: the box takes
// what fits its limit and refuses the rest, keeping its text and its caret (the edit control
// counts UTF-16 units and cannot tell). The text the model is to take; nothing while the
// second half of a character beyond the BMP is still to come.
std::optional<std::string> TakeEdit(HWND control, const TextBox& box);

}  // namespace parlo::win32
