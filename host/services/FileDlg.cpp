/*
 * Asks for the path and description under which a job is saved. The path can be typed or picked
 * with the system's dialog, but both ways end in the same edit field, so OnOK checks them alike:
 * it makes the path full, adds a missing extension and asks before an existing file is replaced.
 * ChooseJobFile wraps the system's dialog and also serves for opening.
 */
#include "DT/platform/FileDlg.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>

#include "DT/platform/Console.h"
#include "DT/platform/JobRecord.h"
#include "DT/platform/ProductInfo.h"
#include "framework/App.h"
#include "framework/Resources.h"
#include "host/HostIds.h"
#include "host/services/FileChooser.h"

BEGIN_MESSAGE_MAP(CKSFileDlg, CDialog)
    ON_BN_CLICKED(IDC_SAVE_JOB_BROWSE, &CKSFileDlg::OnBrowse)
    ON_BN_CLICKED(IDHELP, &CKSFileDlg::OnHelpButton)
END_MESSAGE_MAP()

CKSFileDlg::CKSFileDlg(WORD /*jobType*/, UINT titleId, const char* description, CWnd* parent, const char* extension,
                       UINT helpId)
    : CDialog(IDD_SAVE_JOB, parent),
      m_titleId(titleId),
      m_helpId(helpId),
      m_extension(extension),
      m_description(description) {}

void CKSFileDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Text(exchange, IDC_SAVE_JOB_PATH, m_path);
    DDX_Text(exchange, IDC_SAVE_JOB_DESCRIPTION, m_description);
    KSDDV_MaxChars(exchange, m_description, kMaxJobDescription);
}

BOOL CKSFileDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(LoadText(m_titleId));
    return TRUE;
}

void CKSFileDlg::OnOK() {
    // False when a field fails its check, such as a description longer than kMaxJobDescription;
    // the dialog then stays open.
    if (!UpdateData(TRUE)) return;
    m_path.TrimLeft();
    m_path.TrimRight();
    char fullPath[MAX_PATH]{};
    char* fileName = nullptr;
    const DWORD length = ::GetFullPathNameA(m_path, MAX_PATH, fullPath, &fileName);
    // A length of MAX_PATH or more is the size that would have been needed, and the buffer is not
    // filled. `fileName` is null when the path ends in a backslash, as "C:\Jobs\" does, and so
    // names no file.
    if (length == 0 || length >= MAX_PATH || !fileName) {
        AfxMessageBox(IDS_SAVE_JOB_BAD_PATH, MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_SAVE_JOB_PATH));
        return;
    }
    m_path = fullPath;
    // Looks for a dot in the file name alone: "C:\my.jobs\daily" gets the extension, while
    // "daily.old" keeps its own.
    if (!std::strchr(fileName, '.')) m_path += "." + m_extension;
    // Comes after the extension is added, so the question is about the file that will really be
    // written.
    const bool exists = ::GetFileAttributesA(m_path) != INVALID_FILE_ATTRIBUTES;
    // No is the default button, so a hasty Enter does not agree to the replacement.
    constexpr UINT kQuestion = MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2;
    if (exists && AfxMessageBox(FormatText(IDS_SAVE_JOB_REPLACE, m_path), kQuestion, IDS_SAVE_JOB_REPLACE) != IDYES) {
        return;
    }
    EndDialog(IDOK);
}

void CKSFileDlg::OnBrowse() {
    const CString path = host::ChooseJobFile(this, m_extension, host::FileUse::Save);
    // A cancelled choice leaves the typed path alone.
    if (!path.IsEmpty()) SetDlgItemText(IDC_SAVE_JOB_PATH, path);
}

void CKSFileDlg::OnHelpButton() {
    VarnProdShowHelp(GetSafeHwnd(), KSData.GetHelpFile(), HELP_CONTEXT, m_helpId);
}

CString host::ChooseJobFile(CWnd* parent, const char* extension, FileUse use) {
    std::string filter(FormatText(IDS_SAVE_JOB_FILTER, extension, extension).GetString());
    // The system wants null characters between the parts of the filter and two at its end. c_str()
    // supplies one of those two, so the resource text has to close with a '|'.
    std::ranges::replace(filter, '|', '\0');
    char path[MAX_PATH]{};
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = parent->GetSafeHwnd();
    request.lpstrFilter = filter.c_str();
    request.lpstrFile = path;
    request.nMaxFile = sizeof path;
    request.lpstrDefExt = extension;
    // For saving, no overwrite prompt is requested here, because OnOK asks that question itself,
    // for typed paths as well.
    request.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | (use == FileUse::Open ? OFN_FILEMUSTEXIST : 0);
    const BOOL chosen = use == FileUse::Open ? ::GetOpenFileNameA(&request) : ::GetSaveFileNameA(&request);
    return chosen ? path : "";
}
