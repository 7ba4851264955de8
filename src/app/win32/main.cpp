// parlo.exe: chat bots for the Zone, from the tray. "parlo.exe --folder FOLDER" works in FOLDER
// (the Run value that starts it at logon says so); "--log FILE" also writes what happens into
// FILE. The program takes no other argument.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/command_line.h"
#include "app/win32/event_log.h"
#include "app/win32/parlo_app.h"
#include "platform/win32/win32_text.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; args && i < count; ++i) arguments.push_back(parlo::win32::Utf8(args[i]));
    if (args) LocalFree(args);
    parlo::CommandLine line = parlo::ParseCommandLine(arguments);
    if (!args) line.refusal = parlo::kUsage;
    if (!line.refusal.empty()) {
        if (!line.log_path.empty()) {
            parlo::win32::EventLog log;
            if (log.Open(parlo::win32::Wide(line.log_path))) log.Write("startup", line.refusal);
        }
        MessageBoxW(nullptr, parlo::win32::Wide(line.refusal).c_str(), L"Parlo v1.0",
                    MB_OK | MB_ICONINFORMATION);
        return 2;
    }
    parlo::win32::AppOptions options;
    options.log_path = parlo::win32::Wide(line.log_path);
    options.folder = parlo::win32::Wide(line.folder);
    parlo::win32::ParloApp app(instance, options);
    return app.Run();
}
