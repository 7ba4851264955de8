// Sizes for the monitor a window is on. parlo.exe declares itself aware of each monitor's DPI;
// Windows 10 has the functions that answer per monitor, older systems (and Wine 8) answer with
// the system's DPI, which these fall back to.
#pragma once

#include <windows.h>

namespace parlo::win32 {

inline constexpr UINT kDefaultDpi = 96;

// The DPI of the monitor the window is on.
UINT DpiOf(HWND window);
// A system metric (SM_CXSMICON, SM_CXMENUCHECK...) at a DPI.
int MetricFor(int index, UINT dpi);
// The font of message boxes and dialogs at a DPI; the caller deletes it.
HFONT MessageFontFor(UINT dpi);
// The outer size of a window of this style whose inside is `client`, at a DPI.
SIZE FrameSize(HWND window, SIZE client, UINT dpi);
// A length given at 96 DPI, at `dpi`.
inline int Scaled(int length, UINT dpi) {
    return MulDiv(length, static_cast<int>(dpi), static_cast<int>(kDefaultDpi));
}

}  // namespace parlo::win32
