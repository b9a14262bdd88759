#pragma once

#include <utility>

#include "framework/Api.h"
#include "framework/Geometry.h"
#include "framework/Win32.h"

// Owns one GDI object and deletes it on destruction. Creating or attaching another releases the one held.
class FW_API CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(CGdiObject&& other) noexcept : m_hObject(other.Detach()) {}
    CGdiObject& operator=(CGdiObject&& other) noexcept {
        Attach(other.Detach());
        return *this;
    }
    ~CGdiObject() { DeleteObject(); }

    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    BOOL Attach(HGDIOBJ object) {
        if (object != m_hObject) DeleteObject();
        m_hObject = object;
        return object != nullptr;
    }
    HGDIOBJ Detach() { return std::exchange(m_hObject, nullptr); }
    BOOL DeleteObject() { return m_hObject && ::DeleteObject(Detach()); }

    HGDIOBJ m_hObject = nullptr;
};

class FW_API CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }

    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
};

class FW_API CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
};

class FW_API CFont : public CGdiObject {
public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }

    BOOL CreateFontIndirect(const LOGFONT* font) { return Attach(::CreateFontIndirect(font)); }
    // A copy of `base` (the default GUI font when null) in another weight, optionally underlined.
    BOOL CreateVariant(HFONT base, int weight, bool underline = false);
    // A copy of `base`, a font made for 96 dpi that the system does not scale, at the density given.
    BOOL CreateForDpi(HFONT base, int dpi);
};

class CDC;

class FW_API CBitmap : public CGdiObject {
public:
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    // Both search the resource chain.
    BOOL LoadBitmap(LPCSTR name);
    BOOL LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCE(id)); }
    BOOL CreateCompatibleBitmap(const CDC* dc, int width, int height);

    int GetBitmap(BITMAP* bitmap) const { return ::GetObject(m_hObject, sizeof(BITMAP), bitmap); }
    CSize GetSize() const;
};
