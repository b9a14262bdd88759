#pragma once

#include <cstddef>

#include "DT/platform/Api.h"
#include "framework/String.h"
#include "framework/Win32.h"

// The library display filter: which slots and media of a tape library the device views show.
// The console stores it, and the providers receive it, as one line of tab-separated key=value pairs.
struct HOST_API DMFilterStruct {
    // The pool name or bar code that selects everything.
    static constexpr const char* kAny = "*";

    int empty = 0;       // hide empty slots
    int blankMedia = 0;  // show blank media only
    int range = 0;       // show the slots from slotNo1 to slotNo2 only
    int slotNo1 = 0;
    int slotNo2 = 0;
    int bMediaPool = 0;
    CString sMediaPool;
    int bBarCode = 0;
    CString sBarCode;

    CString ToString() const;
    BOOL FromString(const CString& text);
    BOOL IsEqual(const DMFilterStruct& other) const;

    // What the status bar says about this filter.
    CString GetDescription() const;

    static BOOL GetFilterKeyValue(const CString& text, const CString& key, CString& value);
};
