// The program's generator, seeded from the clock at start-up.
#pragma once

#include <windows.h>

#include <random>

#include "platform/random_source.h"

namespace parlo::win32 {

class Win32Random final : public RandomSource {
public:
    void SeedFromClock() override {
        LARGE_INTEGER counter{};
        QueryPerformanceCounter(&counter);
        engine_.seed(static_cast<std::uint64_t>(counter.QuadPart) ^
                     (GetTickCount64() << 32) ^ GetCurrentProcessId());
    }
    double Next() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_{1};
};

}  // namespace parlo::win32
