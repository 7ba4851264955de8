// The smallest Windows program with a message loop: the baseline for parlo.exe's memory.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"trivial", WS_OVERLAPPED, 0, 0, 100,
                                  100, nullptr, nullptr, instance, nullptr);
    SetTimer(window, 1, 1000, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}
