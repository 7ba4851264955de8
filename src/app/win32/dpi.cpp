/*
 * Gives DPI-aware sizes by looking up newer user32 and shcore functions at run time and falling
 * back to the system DPI and the plain calls when they are absent. SystemDpiCalls finds the DPI
 * queries once, and DpiOf tries them in order. MetricFor, MessageFontFor and FrameSize each cache
 * their own user32 lookup in a function-local static.
 */
#include "app/win32/dpi.h"

namespace parlo::win32 {

namespace {

// A function of user32 that this system may not have; nothing when it has not.
template <typename Function>
Function User32(const char* name) {
    // Looks only in the user32 already loaded; a name it does not export gives nullptr.
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                  : nullptr;
}

UINT SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    // A failed screen DC or a zero reading falls back to 96.
    return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

}  // namespace

const DpiCalls& SystemDpiCalls() {
    // Built once, on the first call; C++11 makes the initialisation of this static thread-safe.
    static const DpiCalls calls = [] {
        DpiCalls found;
        found.for_window = User32<decltype(found.for_window)>("GetDpiForWindow");
        // Only the system's copy: never one planted beside parlo.exe.
        if (const HMODULE shcore =
                LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            // The shcore module is never freed here, so for_monitor stays valid for the life of
            // the process.
            found.for_monitor = reinterpret_cast<decltype(found.for_monitor)>(
                reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
        }
        return found;
    }();
    return calls;
}

UINT DpiOf(HWND window, const DpiCalls& calls) {
    if (!window) return SystemDpi();
    if (calls.for_window) {
        // A zero answer falls through to the monitor query.
        if (const UINT dpi = calls.for_window(window)) return dpi;
    }
    constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    UINT x = 0, y = 0;
    if (calls.for_monitor &&
        SUCCEEDED(calls.for_monitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST),
                                    kEffectiveDpi, &x, &y)) &&
        y > 0)
        return y;
    return SystemDpi();
}

int MetricFor(int index, UINT dpi) {
    using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
    static const auto metric = User32<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    if (metric) return metric(index, dpi);
    // Without the per-DPI call, the system-DPI metric is scaled instead: e.g. 16 at 96 DPI becomes
    // 24 at 144.
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

HFONT MessageFontFor(UINT dpi) {
    using ParametersForDpiFunction = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    static const auto parameters =
        User32<ParametersForDpiFunction>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (parameters && parameters(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
        return CreateFontIndirectW(&metrics.lfMessageFont);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return nullptr;
    // The system's font is sized for the system's DPI.
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                            static_cast<int>(SystemDpi()));
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

SIZE FrameSize(HWND window, SIZE client, UINT dpi) {
    using AdjustForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjust = User32<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    RECT frame{0, 0, client.cx, client.cy};
    // Falls back to the plain call when the per-DPI one is missing or fails; that call sizes the
    // frame at the system DPI.
    if (!adjust || !adjust(&frame, style, FALSE, ex_style, dpi))
        AdjustWindowRectEx(&frame, style, FALSE, ex_style);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace parlo::win32
