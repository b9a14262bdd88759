#pragma once

#include <memory>

#include "framework/String.h"
#include "framework/Win32.h"

// One command of a provider object with its menu state, and the chain of commands behind it. The caller owns the head;
// the provider fills it with the first command and appends the others.
class CCommandState {
public:
    static constexpr int kNoCommand = -1;

    CCommandState() = default;
    CCommandState(const CCommandState&) = delete;
    CCommandState& operator=(const CCommandState&) = delete;
    virtual ~CCommandState() = default;

    // The record of a command, from this one on, or null.
    const CCommandState* Find(UINT command) const {
        const CCommandState* record = this;
        while (record && record->id != static_cast<int>(command)) record = record->next.get();
        return record;
    }

    int id = kNoCommand;
    int reserved = -1;
    UINT state = 0;  // as GetMenuState reports it
    CString text;
    std::unique_ptr<CCommandState> next;
};
