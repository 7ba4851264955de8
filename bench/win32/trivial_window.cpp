// The smallest Windows program with a message loop and a timer: the baseline for parlo.exe's
// memory, launch and CPU share. The argument is the timer's interval in ms (default 1000).
#include <windows.h>

#include <cstdlib>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int) {
    const int interval = std::atoi(command_line);
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"trivial", WS_OVERLAPPED, 0, 0, 100,
                                  100, nullptr, nullptr, instance, nullptr);
    SetTimer(window, 1, interval > 0 ? static_cast<UINT>(interval) : 1000, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}
