#pragma once

#include "framework/controls/Control.h"

// A label, icon or picture.
class FW_API CStatic : public CControl {
public:
    BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF) {
        return CWnd::Create(WC_STATICA, text, style, rect, parent, id);
    }

    HICON SetIcon(HICON icon) { return Send<HICON>(STM_SETICON, icon); }
    HICON GetIcon() const { return Send<HICON>(STM_GETICON); }
    HBITMAP SetBitmap(HBITMAP bitmap) { return Send<HBITMAP>(STM_SETIMAGE, IMAGE_BITMAP, bitmap); }
    HBITMAP GetBitmap() const { return Send<HBITMAP>(STM_GETIMAGE, IMAGE_BITMAP); }
};
