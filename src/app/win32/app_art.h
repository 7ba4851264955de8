// The program's icon and its beep, both made here rather than shipped as files.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace parlo::win32 {

// A blue speech bubble with three white dots, at the given size in pixels; nullptr on failure.
HICON MakeAppIcon(int size);

// A short, soft two-tone chime as a complete WAV file in memory.
std::vector<std::uint8_t> MakeBeepWave();

}  // namespace parlo::win32
