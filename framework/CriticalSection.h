#pragma once

#include "framework/Win32.h"

// A lock that its holder may take again, for std::unique_lock and std::scoped_lock. It stands in for
// std::recursive_mutex, which with this toolchain's thread library leaves a block on the heap behind for every one that
// has been locked.
class CCriticalSection {
public:
    CCriticalSection() { ::InitializeCriticalSection(&m_section); }
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;
    ~CCriticalSection() { ::DeleteCriticalSection(&m_section); }

    void lock() { ::EnterCriticalSection(&m_section); }
    bool try_lock() { return ::TryEnterCriticalSection(&m_section) != FALSE; }
    void unlock() { ::LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};
