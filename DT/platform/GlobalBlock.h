#pragma once

#include "framework/Win32.h"

// A job's arrays (nodes, sub-records, packed filters) are movable, zero-filled global-memory blocks that stay locked
// for life and are known by their address.

// Allocates a block (`block` null) or resizes one. Null when memory runs out; the old block then stays valid.
inline void* ExpandOrCreate(void* block, DWORD size) {
    constexpr UINT kFlags = GMEM_MOVEABLE | GMEM_ZEROINIT;
    if (!block) {
        const HGLOBAL created = GlobalAlloc(kFlags, size);
        void* const address = created ? GlobalLock(created) : nullptr;
        if (created && !address) GlobalFree(created);  // a block of no bytes cannot be locked
        return address;
    }
    const HGLOBAL old = GlobalHandle(block);
    const HGLOBAL resized = GlobalReAlloc(old, size, kFlags);
    if (!resized) return nullptr;
    GlobalUnlock(resized);
    return GlobalLock(resized);
}

template <class Record>
Record* AllocateRecords(size_t count) {
    if (count > MAXDWORD / sizeof(Record)) return nullptr;
    return static_cast<Record*>(ExpandOrCreate(nullptr, count * sizeof(Record)));
}

// Returns what GlobalFree returns: null on success.
inline HGLOBAL FreeGlobalBlock(void* block) {
    if (!block) return nullptr;
    const HGLOBAL handle = GlobalHandle(block);
    GlobalUnlock(handle);
    return GlobalFree(handle);
}
