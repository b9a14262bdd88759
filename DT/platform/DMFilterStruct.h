#pragma once

#include <cstdlib>

#include "DT/platform/DMFilterIds.h"
#include "DT/platform/Preferences.h"
#include "framework/Resources.h"
#include "framework/String.h"
#include "framework/Win32.h"

// The library display filter: which slots and media of a tape library the device views show.
// The console stores it, and the providers receive it, as one line of tab-separated key=value pairs.
// The module, the console and the device library all use it, so all of it is in this header.
struct DMFilterStruct {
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

    // The console's default filter.
    static DMFilterStruct Default();

    CString ToString() const;
    // What the text does not name becomes 0 or kAny. Always TRUE.
    BOOL FromString(const CString& text);
    BOOL IsEqual(const DMFilterStruct& other) const { return *this == other; }
    bool operator==(const DMFilterStruct&) const = default;

    // What the status bar says about this filter.
    CString GetDescription() const;

    // The value that follows the first occurrence of the key, without the blanks around it.
    static BOOL GetFilterKeyValue(const CString& text, const CString& key, CString& value);
};

inline DMFilterStruct DMFilterStruct::Default() {
    CString text;
    ksGetDefaultLibraryFilter(text);
    DMFilterStruct filter;
    filter.FromString(text);
    return filter;
}

inline CString DMFilterStruct::ToString() const {
    CString text;
    text.Format(
        "empty=%d\tblankMedia=%d\trange=%d\tslotNo1=%d\tslotNo2=%d\tbMediaPool=%d\tsMediaPool=%s\tbBarCode=%d\t"
        "sBarCode=%s",
        empty, blankMedia, range, slotNo1, slotNo2, bMediaPool, sMediaPool, bBarCode, sBarCode);
    return text;
}

inline BOOL DMFilterStruct::FromString(const CString& text) {
    DMFilterStruct parsed{.sMediaPool = kAny, .sBarCode = kAny};
    CString value;
    const auto readNumber = [&](const char* key, int& field) {
        const bool found = GetFilterKeyValue(text, key, value);
        if (found) field = std::atoi(value);
        return found;
    };

    readNumber("empty", parsed.empty);
    readNumber("blankMedia", parsed.blankMedia);
    readNumber("range", parsed.range);
    if (parsed.range) {
        readNumber("slotNo1", parsed.slotNo1);
        readNumber("slotNo2", parsed.slotNo2);
    }
    if (readNumber("bMediaPool", parsed.bMediaPool) && GetFilterKeyValue(text, "sMediaPool", value)) {
        parsed.sMediaPool = value;
    }
    readNumber("bBarCode", parsed.bBarCode);
    if (parsed.bBarCode && GetFilterKeyValue(text, "sBarCode", value)) parsed.sBarCode = value;

    *this = parsed;
    return TRUE;
}

inline BOOL DMFilterStruct::GetFilterKeyValue(const CString& text, const CString& key, CString& value) {
    value.Empty();
    const int keyAt = key.IsEmpty() ? -1 : text.Find(key);
    const int equalsAt = keyAt < 0 ? -1 : text.Find('=', keyAt + key.GetLength());
    if (equalsAt < 0) return FALSE;

    value = text.Mid(equalsAt + 1);
    if (const int tabAt = value.Find('\t'); tabAt >= 0) value = value.Left(tabAt);
    value.Trim();
    return TRUE;
}

inline CString DMFilterStruct::GetDescription() const {
    CString text = LoadText(IsEqual(Default()) ? IDS_DMFILTER_DEFAULT : IDS_DMFILTER_CUSTOM);
    text += LoadText(empty ? IDS_DMFILTER_EMPTY_ON : IDS_DMFILTER_EMPTY_OFF);

    const auto separator = [&text] { return text.IsEmpty() ? "" : ",  "; };
    if (range) {
        text +=
            FormatInserts(IDS_DMFILTER_RANGE, {separator(), FormatString("%d", slotNo1), FormatString("%d", slotNo2)});
    }
    if (blankMedia) text += FormatText(IDS_DMFILTER_BLANK, separator());
    if (bMediaPool) text += FormatInserts(IDS_DMFILTER_POOL, {separator(), sMediaPool});
    if (bBarCode) text += FormatInserts(IDS_DMFILTER_BAR_CODE, {separator(), sBarCode});
    return text;
}
