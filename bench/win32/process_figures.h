// Figures of a process under Wine, for the Windows benchmarks.
#pragma once

#include <windows.h>

#include <psapi.h>

#include <filesystem>

namespace parlo::bench {

// CPU seconds, kernel and user, this process has used. Wine 8 gives another process's times far
// from what Linux counts for it (a trivial program's as nothing, parlo.exe's several times over).
inline double ProcessCpuSeconds() {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    auto value = [](FILETIME t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime) *
               1e-7;
    };
    return value(kernel) + value(user);
}

// Peak working set and peak private bytes (commit), in MB.
struct PeakMemory {
    double working_set = -1;
    double private_bytes = -1;
};

inline PeakMemory PeakMemoryOf(HANDLE process) {
    PROCESS_MEMORY_COUNTERS memory{};
    if (!GetProcessMemoryInfo(process, &memory, sizeof memory)) return {};
    constexpr double kMb = 1024.0 * 1024.0;
    return {static_cast<double>(memory.PeakWorkingSetSize) / kMb,
            static_cast<double>(memory.PeakPagefileUsage) / kMb};
}

// trivial_window.exe, beside this program, started; false when it could not be.
inline bool StartTrivialProgram(PROCESS_INFORMATION& process) {
    wchar_t self[MAX_PATH];
    const std::filesystem::path path =
        std::filesystem::path(std::wstring(self, GetModuleFileNameW(nullptr, self, MAX_PATH)))
            .parent_path() /
        L"trivial_window.exe";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    process = {};
    return CreateProcessW(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process) != 0;
}

inline void EndTrivialProgram(PROCESS_INFORMATION& process) {
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
}

// trivial_window.exe's peak memory after a second of its loop.
inline PeakMemory TrivialProgramMemory() {
    PROCESS_INFORMATION process;
    if (!StartTrivialProgram(process)) return {};
    Sleep(1000);
    const PeakMemory memory = PeakMemoryOf(process.hProcess);
    EndTrivialProgram(process);
    return memory;
}

// Milliseconds from CreateProcess of trivial_window.exe until its window exists: its first
// effect, as the Loaded banner is parlo.exe's. The window is looked for every millisecond; -1
// when it did not come within 5 s.
inline double TrivialProgramLaunchMs() {
    LARGE_INTEGER frequency, started, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&started);
    PROCESS_INFORMATION process;
    if (!StartTrivialProgram(process)) return -1;
    const auto elapsed_ms = [&] {
        QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart - started.QuadPart) * 1000.0 /
               static_cast<double>(frequency.QuadPart);
    };
    double ms = -1;
    while (elapsed_ms() < 5000) {
        const auto its_window = [&] {
            for (HWND window = FindWindowExW(nullptr, nullptr, L"Static", L"trivial"); window;
                 window = FindWindowExW(nullptr, window, L"Static", L"trivial")) {
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                if (owner == process.dwProcessId) return true;
            }
            return false;
        };
        if (its_window()) {
            ms = elapsed_ms();
            break;
        }
        Sleep(1);
    }
    EndTrivialProgram(process);
    return ms;
}

}  // namespace parlo::bench
