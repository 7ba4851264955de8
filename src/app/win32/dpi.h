// Sizes for the monitor a window is on. parlo.exe declares itself aware of each monitor's DPI;
// Windows 10 has the functions that answer per monitor, older systems (and Wine 8) answer with
// the system's DPI, which these fall back to.
#pragma once

#include <windows.h>

namespace parlo::win32 {

inline constexpr UINT kDefaultDpi = 96;

// The calls that tell a window's or a monitor's DPI; a system without one has it null.
struct DpiCalls {
    UINT(WINAPI* for_window)(HWND) = nullptr;  // GetDpiForWindow: Windows 10 1607 and later
    // GetDpiForMonitor (shcore.dll): Windows 8.1 and later
    HRESULT(WINAPI* for_monitor)(HMONITOR, int, UINT*, UINT*) = nullptr;
};
// The calls this system has.
const DpiCalls& SystemDpiCalls();

// The DPI of the monitor the window is on: the window's own where the system tells it, else its
// monitor's, else the system's.
UINT DpiOf(HWND window, const DpiCalls& calls = SystemDpiCalls());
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
