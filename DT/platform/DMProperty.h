// The property record that device objects fill and the providers pass on to the views.
#pragma once

#include "framework/String.h"
#include "framework/Win32.h"

#include <oleauto.h>

#include <utility>

// A VARIANT that owns its value.
struct DMVariant : VARIANT {
    DMVariant() : VARIANT{} {}
    DMVariant(const DMVariant& other) : DMVariant() { VariantCopy(this, const_cast<DMVariant*>(&other)); }
    DMVariant(DMVariant&& other) noexcept : VARIANT(other) { other.vt = VT_EMPTY; }
    DMVariant& operator=(DMVariant other) noexcept {
        std::swap<VARIANT>(*this, other);
        return *this;
    }
    ~DMVariant() {
        if (vt != VT_EMPTY) VariantClear(this);
    }

    static DMVariant FromText(const char* text) {
        const int bytes = lstrlenA(text);
        const int length = MultiByteToWideChar(CP_ACP, 0, text, bytes, nullptr, 0);
        DMVariant value = Make(VT_BSTR, SysAllocStringLen(nullptr, length));
        if (value.bstrVal) MultiByteToWideChar(CP_ACP, 0, text, bytes, value.bstrVal, length);
        return value;
    }
    static DMVariant FromShort(SHORT number) { return Make(VT_I2, number); }
    static DMVariant FromWord(WORD number) { return Make(VT_UI2, number); }
    static DMVariant FromLong(LONG number) { return Make(VT_I4, number); }
    static DMVariant FromDword(DWORD number) { return Make(VT_UI4, number); }
    static DMVariant FromBool(bool on) { return Make(VT_BOOL, on ? VARIANT_TRUE : VARIANT_FALSE); }
    // Dates are seconds since 1970 here, not OLE dates.
    static DMVariant FromTime(DWORD seconds) { return Make(VT_DATE, static_cast<DATE>(seconds)); }

    // The text of a VT_BSTR in the ANSI code page; empty for any other type.
    CString Text() const {
        CString text;
        if (vt != VT_BSTR) return text;
        const int length = static_cast<int>(SysStringLen(bstrVal));
        const int bytes = WideCharToMultiByte(CP_ACP, 0, bstrVal, length, nullptr, 0, nullptr, nullptr);
        WideCharToMultiByte(CP_ACP, 0, bstrVal, length, text.GetBuffer(bytes), bytes, nullptr, nullptr);
        text.ReleaseBuffer(bytes);
        return text;
    }

private:
    template <class T>
    static DMVariant Make(VARTYPE type, T content) {
        DMVariant value;
        value.vt = type;
        CopyMemory(&value.llVal, &content, sizeof content);
        return value;
    }
};

// One property, or one tab or group of a property page.
struct DMProperty {
    static constexpr int kValue = 0;
    static constexpr int kSkip = -1;
    static constexpr int kContainer = 1;  // So is every other kind.
    static constexpr SHORT kTab = 1;      // The value of a container that is a tab.

    CString name;
    int kind = kValue;
    DMVariant value;
    int id = -1;
    int width = -1;  // Of a list column, in pixels; -1 lets the list choose.

    bool IsContainer() const { return kind != kValue && kind != kSkip; }
    bool IsTab() const { return IsContainer() && value.iVal == kTab; }
};

// Names a property, or a column of a list, to a device object.
struct DMPropertyName {
    CString name;
    CString group;
};
