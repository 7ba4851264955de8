// zone-sim.exe in serve mode, in a process of its own: the test drives its world line by line
// in the scenario language, while the test's own thread runs Parlo.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace parlo::win32::testing {

class ZoneSimProcess {
public:
    // Answers of a line.
    static constexpr LRESULT kDone = 1;

    ZoneSimProcess() {
        wchar_t self[MAX_PATH];
        const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring folder(self, n);
        folder.resize(folder.find_last_of(L'\\') + 1);
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        transcript_ = std::wstring(temp) + L"zone-sim-" + std::to_wstring(GetCurrentProcessId()) + L".txt";

        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE out = CreateFileW(transcript_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = out;
        startup.hStdError = out;
        std::wstring command = L"\"" + folder + L"zone-sim.exe\" --serve";
        started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE,
                                  CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process_) != 0;
        CloseHandle(out);
        const ULONGLONG deadline = GetTickCount64() + 15000;
        while (started_ && !control_ && GetTickCount64() < deadline) {
            if (WaitForSingleObject(process_.hProcess, 20) == WAIT_OBJECT_0) break;
            control_ = FindWindowW(L"ZoneSimControl", nullptr);
        }
    }
    ~ZoneSimProcess() {
        if (started_) {
            if (control_) Do("quit");
            if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0)
                TerminateProcess(process_.hProcess, 3);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
        DeleteFileW(transcript_.c_str());
    }
    ZoneSimProcess(const ZoneSimProcess&) = delete;
    ZoneSimProcess& operator=(const ZoneSimProcess&) = delete;

    bool Ready() const { return control_ != nullptr; }

    // Performs one script line (UTF-8); kDone when it was done or held.
    LRESULT Do(std::string_view line) {
        COPYDATASTRUCT data{};
        data.dwData = 1;
        data.cbData = static_cast<DWORD>(line.size());
        data.lpData = const_cast<char*>(line.data());
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutW(control_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                 SMTO_NORMAL, 30000, &answer))
            return -1;
        return static_cast<LRESULT>(answer);
    }

    // What zone-sim printed so far, for a failure's report.
    std::string Transcript() const {
        std::string text;
        HANDLE in = CreateFileW(transcript_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (in == INVALID_HANDLE_VALUE) return text;
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(in, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
        CloseHandle(in);
        return text;
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
    HWND control_ = nullptr;
    std::wstring transcript_;
};

}  // namespace parlo::win32::testing
