// What every harness shares: the input as text, and a property that must hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace parlo::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void Broken(const char* file, int line, const char* property) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
    std::abort();
}

// libFuzzer keeps an input out of the corpus when the harness returns this.
inline constexpr int kReject = -1;

}  // namespace parlo::fuzz

// A broken property stops the fuzzer, which then saves the input that broke it.
#define PARLO_REQUIRE(holds, property) \
    ((holds) ? void() : ::parlo::fuzz::Broken(__FILE__, __LINE__, property))
