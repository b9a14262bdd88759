#pragma once

#include <string>

#include "DT/platform/Api.h"
#include "framework/controls/Button.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/Edit.h"

// An edit that filters what is typed or pasted into it.
class HOST_API C_Edit : public CEdit {
public:
    // With `refuse` the edit takes every character but these, otherwise only these.
    void SetOnlyValidChar(const char* characters, BOOL refuse);
    BOOL IsOnlyValidCheckOKFix(char character) const;
    // Turns letters to upper case before they are tested.
    void SetUpperCase(BOOL on) { m_upperCase = on != FALSE; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::string Filtered(const std::string& text) const;

    std::string m_characters;
    bool m_refuse = true;
    bool m_upperCase = false;
    char m_leadByte = 0;
};

constexpr UINT WM_CEDIT_DROPDOWN = WM_USER + 0x78;  // wParam: the drop button's window

// The drop button that makes an edit look like a combo box.
class HOST_API CFauxCmb : public CButton {
public:
    // A rectangle without width grows to the left, to the width of a scroll bar.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The window that receives WM_CEDIT_DROPDOWN when the button is pressed.
    void SetAssociate(CWnd* associate) { m_associate = associate; }

protected:
    void DrawItem(DRAWITEMSTRUCT* item) override;
    void OnClicked();
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_associate = nullptr;
};

// An owner-drawn drop-down list whose item data are the bitmaps (HBITMAP) shown before the texts.
class HOST_API CXBmpComboBox : public CComboBox {
public:
    // The panel to which the Tab key moves on.
    void SetToolbar(CWnd* panel) { m_panel = panel; }

protected:
    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    BOOL PreTranslateMessage(MSG* message) override;

private:
    CWnd* m_panel = nullptr;
};
