#pragma once

#include "framework/controls/Control.h"
#include "framework/gdi/GdiObjects.h"

// A push button, check box, radio button or group box.
class FW_API CButton : public CControl {
public:
    BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_BUTTONA, text, style, rect, parent, id);
    }

    int GetCheck() const { return Send(BM_GETCHECK); }
    void SetCheck(int check) { Send(BM_SETCHECK, check); }
    UINT GetState() const { return Send<UINT>(BM_GETSTATE); }
    void SetState(BOOL pushed) { Send(BM_SETSTATE, pushed); }
    HICON SetIcon(HICON icon) { return Send<HICON>(BM_SETIMAGE, IMAGE_ICON, icon); }
    HICON GetIcon() const { return Send<HICON>(BM_GETIMAGE, IMAGE_ICON); }
    HBITMAP SetBitmap(HBITMAP bitmap) { return Send<HBITMAP>(BM_SETIMAGE, IMAGE_BITMAP, bitmap); }
    HBITMAP GetBitmap() const { return Send<HBITMAP>(BM_GETIMAGE, IMAGE_BITMAP); }
};

// A check box or radio button clips its label to the width that it measures for it, at least while it has the focus,
// and draws it with the widths of the glyphs as the face draws them; at some sizes some faces draw them wider than they
// are measured, and the end of the label is cut off. This gives each such label among the children of `parent` the
// blanks at its end that make the measure hold the ink: blanks are measured and not drawn.
FW_API void LeaveRoomForLabelInk(HWND parent);

// An owner-drawn button that shows a bitmap for each of its states.
class FW_API CBitmapButton : public CButton {
public:
    // A state without a bitmap of its own (id 0) shows the normal one.
    BOOL LoadBitmaps(UINT normalId, UINT pushedId = 0, UINT focusedId = 0, UINT disabledId = 0);
    void SizeToContent();

protected:
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    HGDIOBJ BitmapFor(UINT itemState) const;

    CBitmap m_normal;
    CBitmap m_pushed;
    CBitmap m_focused;
    CBitmap m_disabled;
};
