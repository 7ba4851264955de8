// parlo.exe: chat bots for the Zone, from the tray. "parlo.exe --log FILE" also writes what
// happens into FILE; the program takes no other argument.
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "app/win32/parlo_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    parlo::win32::AppOptions options;
    bool usable = args != nullptr && (count == 1 || count == 3);
    if (usable && count == 3) {
        usable = std::wstring(args[1]) == L"--log" && args[2][0] != L'\0';
        if (usable) options.log_path = args[2];
    }
    if (args) LocalFree(args);
    if (!usable) {
        MessageBoxW(nullptr, L"Usage: parlo.exe [--log FILE]", L"Parlo v1.0", MB_OK | MB_ICONINFORMATION);
        return 2;
    }
    parlo::win32::ParloApp app(instance, options);
    return app.Run();
}
