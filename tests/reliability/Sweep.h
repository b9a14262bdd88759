#pragma once

// What the sweeps share. They are short among the tests, and long under scripts/soak.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "framework/String.h"
#include "framework/Win32.h"

namespace sweep {

inline bool IsLong() {
    return std::getenv("QUENMOOR_SOAK") != nullptr;
}

// QUENMOOR_SOAK is the part of the long run to make, in per cent.
inline int Rounds(int shortRun, int longRun) {
    const char* percent = std::getenv("QUENMOOR_SOAK");
    return percent != nullptr ? std::max(shortRun, longRun * std::atoi(percent) / 100) : shortRun;
}

inline std::mt19937 SeededRandom() {
    const char* chosen = std::getenv("QUENMOOR_SEED");
    const unsigned seed = chosen != nullptr ? std::strtoul(chosen, nullptr, 10) : 1;
    std::printf("QUENMOOR_SEED=%u repeats this run.\n", seed);
    std::fflush(stdout);
    return std::mt19937{seed};
}

// The line that scripts/soak shows for the sweep.
template <class... Figures>
void Report(const char* format, Figures... figures) {
    std::printf("Figures: %s\n", FormatString(format, figures...).GetString());
}

inline bool IsHeapSound() {
    return ::HeapValidate(::GetProcessHeap(), 0, nullptr) != FALSE;
}

}  // namespace sweep
