#pragma once

// What the sweeps share. They are short among the tests, and long under scripts/soak.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>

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

// A copy of bytes that ends where readable memory ends, so that reading one byte past them traps.
class GuardedCopy {
public:
    explicit GuardedCopy(std::string_view bytes) : m_size(bytes.size()) {
        SYSTEM_INFO system;
        ::GetSystemInfo(&system);
        const size_t page = system.dwPageSize;
        const size_t readable = (m_size + page - 1) / page * page;
        m_base = static_cast<char*>(::VirtualAlloc(nullptr, readable + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        ::VirtualProtect(m_base + readable, page, PAGE_NOACCESS, &old);
        m_data = m_base + readable - m_size;
        std::copy(bytes.begin(), bytes.end(), m_data);
    }
    GuardedCopy(const GuardedCopy&) = delete;
    GuardedCopy& operator=(const GuardedCopy&) = delete;
    ~GuardedCopy() { ::VirtualFree(m_base, 0, MEM_RELEASE); }

    char* data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    size_t m_size;
    char* m_base;
    char* m_data;
};

}  // namespace sweep
