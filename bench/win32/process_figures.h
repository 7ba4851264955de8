// Figures of a process under Wine, for the Windows benchmarks.
#pragma once

#include <windows.h>
#include <psapi.h>

#include <filesystem>

namespace parlo::bench {

// CPU seconds, kernel and user, the process has used.
inline double ProcessCpuSeconds(HANDLE process = GetCurrentProcess()) {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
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

struct TrivialFigures {
    PeakMemory memory;
    double cpu_share = -1;  // percent of one core
};

// trivial_window.exe (beside this program): its peak memory after a second of its loop, and its
// CPU share over the next `idle_ms`.
inline TrivialFigures TrivialProgramFigures(DWORD idle_ms = 0) {
    wchar_t self[MAX_PATH];
    const std::filesystem::path path =
        std::filesystem::path(std::wstring(self, GetModuleFileNameW(nullptr, self, MAX_PATH)))
            .parent_path() /
        L"trivial_window.exe";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return {};
    Sleep(1000);
    TrivialFigures figures;
    figures.memory = PeakMemoryOf(process.hProcess);
    if (idle_ms > 0) {
        const double before = ProcessCpuSeconds(process.hProcess);
        Sleep(idle_ms);
        figures.cpu_share = (ProcessCpuSeconds(process.hProcess) - before) / (idle_ms / 1000.0) * 100;
    }
    TerminateProcess(process.hProcess, 0);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return figures;
}

}  // namespace parlo::bench
