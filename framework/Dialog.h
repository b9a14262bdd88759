#pragma once

#include "framework/DataExchange.h"
#include "framework/FrameworkIds.h"
#include "framework/Wnd.h"

// A modal or modeless dialog on a template of the resource chain.
class FW_API CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_templateId(templateId), m_pParentWnd(parent) {}

    // The value given to EndDialog, or -1 when the dialog could not be created.
    virtual INT_PTR DoModal();
    // Modeless. Without a parent the dialog belongs to the main window.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Ends a modal dialog; hides a modeless one.
    void EndDialog(int result);

    UINT GetTemplateId() const { return m_templateId; }
    void MapDialogRect(RECT* rect) const { ::MapDialogRect(m_hWnd, rect); }
    // Gives a control the focus as the Tab key would: an edit's text is selected, a button becomes the default.
    void GotoDlgCtrl(CWnd* control) { SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(HandleOf(control)), TRUE); }

    // Fills the controls. An override returns FALSE when it has set the focus itself.
    virtual BOOL OnInitDialog();

    // Dialog navigation; inside a frame, the frames' shortcuts come first.
    BOOL PreTranslateMessage(MSG* message) override;
    // Commands from 0x8000 up that the dialog does not handle go on to its parent and the application.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

protected:
    virtual void OnOK();
    virtual void OnCancel();
    // Offers the key to the frames around the dialog, the nearest first; true when one took it.
    bool TranslateForFrames(MSG* message) const;
    DECLARE_MESSAGE_MAP()

    UINT m_templateId = 0;
    CWnd* m_pParentWnd = nullptr;

private:
    using CWnd::Create;

    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    bool m_isModal = false;
};

// Creates `window` from a dialog template, and reports a failure. For dialogs, and for views that are made like them.
FW_API bool CreateFromTemplate(CWnd& window, UINT templateId, HWND parent);

// The dialog procedure of all our dialogs: it leaves everything to their window procedure.
FW_API INT_PTR CALLBACK IdleDialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
