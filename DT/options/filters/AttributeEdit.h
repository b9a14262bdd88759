#pragma once

#include <array>
#include <memory>

#include "DT/common/Api.h"
#include "DT/common/filters/FilterText.h"
#include "DT/platform/EditControls.h"
#include "framework/Dialog.h"

constexpr UINT WM_DT_ATTR_POPUP_CLOSED = WM_USER + 0x71;  // wParam: the popup's window

class CDTAttribEdit;

// The drop-down of the attribute edit: a check box for each letter. It keeps the focus and the mouse to itself,
// so that any key and any click elsewhere can close it.
class DT_API CDTAttrPopupDlg : public CDialog {
public:
    explicit CDTAttrPopupDlg(CWnd* parent = nullptr);

    // Returns the previous owner.
    CDTAttribEdit* SetOwnerEdit(CDTAttribEdit* owner);

    // In the order of kFilterAttributeLetters, which is also that of the check boxes.
    std::array<int, std::size(kFilterAttributeLetters)> m_flags{};

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;

private:
    void NotifyOwner(UINT message);
    void Close();
    void Toggle(int id);

    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSysKeyDown(UINT key, UINT repeat, UINT flags);

    std::array<char, std::size(kFilterAttributeLetters)> m_hotKeys{};
    CDTAttribEdit* m_owner = nullptr;

    DECLARE_MESSAGE_MAP()
};

// An edit for file attribute letters, which can be typed or picked from a drop-down.
class DT_API CDTAttribEdit : public C_Edit {
public:
    // Narrows the edit to make room for the button. A second call does nothing.
    void AttachDropButton();
    void ShowAttribPopup();

private:
    LRESULT OnDropDown(WPARAM button, LPARAM);
    LRESULT OnAttribPopupClosed(WPARAM, LPARAM);
    void OnShowWindow(BOOL show, UINT status);
    void OnDestroy();

    std::unique_ptr<CFauxCmb> m_button;
    std::unique_ptr<CDTAttrPopupDlg> m_popup;

    DECLARE_MESSAGE_MAP()
};
