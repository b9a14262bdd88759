#pragma once

#include "framework/frames/View.h"

// A view whose controls come from a dialog template. The template has the child style and no caption. It never scrolls.
class FW_API CFormView : public CView {
    DECLARE_DYNAMIC(CFormView)

public:
    BOOL Create(const char* className, const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    void OnInitialUpdate() override;

protected:
    explicit CFormView(UINT templateId);

    void OnDraw(CDC* dc) override;

private:
    UINT m_templateId;
};
