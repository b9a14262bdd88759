#pragma once

#include "DT/platform/Api.h"
#include "framework/Dialog.h"

// Asks where to save a job, and for its description. Run it with DoModal.
class HOST_API CKSFileDlg : public CDialog {
public:
    CKSFileDlg(WORD jobType, UINT titleId, const char* description, CWnd* parent, const char* extension, UINT helpId);

    // A full path, with the default extension when the user typed none.
    const CString& GetPathName() const { return m_path; }
    const CString& GetJobDescription() const { return m_description; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    void OnHelpButton();
    DECLARE_MESSAGE_MAP()

private:
    UINT m_titleId;
    UINT m_helpId;
    CString m_extension;
    CString m_path;
    CString m_description;
};
