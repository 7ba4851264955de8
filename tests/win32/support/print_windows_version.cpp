// Prints the Windows version this process is told ("MAJOR.MINOR PLATFORM"), for tests of what
// zone-sim's `os` makes Wine report to the programs started after it.
#include <windows.h>

#include <cstdio>

int main() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info)) return 1;
    std::printf("%lu.%lu %lu\n", info.dwMajorVersion, info.dwMinorVersion, info.dwPlatformId);
    return 0;
}
