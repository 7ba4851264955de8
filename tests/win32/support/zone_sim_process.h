// zone-sim.exe in serve mode, in a process of its own: the test drives its world line by line
// in the scenario language, while the test's own thread runs Parlo.
#pragma once

#include <windows.h>

#include <iostream>
#include <string>
#include <string_view>

#include "support/zone_sim_server.h"

namespace parlo::win32::testing {

class ZoneSimProcess final : public ZoneSimServer {
  public:
    ZoneSimProcess() {
        wchar_t self[MAX_PATH];
        const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring folder(self, n);
        folder.resize(folder.find_last_of(L'\\') + 1);
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        transcript_ =
            std::wstring(temp) + L"zone-sim-" + std::to_wstring(GetCurrentProcessId()) + L".txt";

        // Wine has once failed to start zone-sim within milliseconds, with no output, in a
        // run that passed otherwise: one more try, said on stderr, so that a second failure
        // alone fails the test, with the reasons of both.
        const std::wstring command = L"\"" + folder + L"zone-sim.exe\" --serve";
        Launch(command);
        if (!control_) {
            std::cerr << "zone-sim did not come up, trying again: " << not_up_ << '\n';
            Launch(command);
        }
    }
    ~ZoneSimProcess() override {
        if (started_) End();
        DeleteFileW(transcript_.c_str());
    }
    ZoneSimProcess(const ZoneSimProcess&) = delete;
    ZoneSimProcess& operator=(const ZoneSimProcess&) = delete;

    std::string Transcript() const override {
        std::string text;
        HANDLE in =
            CreateFileW(transcript_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (in == INVALID_HANDLE_VALUE) return text;
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(in, buffer, sizeof buffer, &read, nullptr) && read > 0)
            text.append(buffer, read);
        CloseHandle(in);
        return text;
    }

    int Quit() override {
        if (!started_) return -1;
        if (control_) Do("quit");
        control_ = nullptr;
        if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) return -1;
        DWORD status = 0;
        GetExitCodeProcess(process_.hProcess, &status);
        return static_cast<int>(status);
    }

  private:
    void Launch(std::wstring command) {
        if (started_) End();
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE out = CreateFileW(transcript_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = out;
        startup.hStdError = out;
        started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                  nullptr, nullptr, &startup, &process_) != 0;
        const DWORD error = GetLastError();
        if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
        if (!started_) {
            not_up_ += "zone-sim.exe could not be started (error " + std::to_string(error) + "); ";
            return;
        }
        FindControl([this] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; });
        if (control_) return;
        DWORD status = 0;
        GetExitCodeProcess(process_.hProcess, &status);
        not_up_ += "zone-sim.exe showed no control window (exit status " + std::to_string(status) +
                   ", output: " + Transcript() + "); ";
    }

    // Ends the process started last: asked to quit, then ended after five seconds.
    void End() {
        if (control_) Do("quit");
        control_ = nullptr;
        if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0)
            TerminateProcess(process_.hProcess, 3);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
        started_ = false;
    }

    PROCESS_INFORMATION process_{};
    bool started_ = false;
    std::wstring transcript_;
};

}  // namespace parlo::win32::testing
