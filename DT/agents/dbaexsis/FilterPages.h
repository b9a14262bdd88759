#pragma once

// The pages of CBackupFilterDlg. Each creates its window in its constructor, as a child of that dialog.

#include "DT/agents/dbaexsis/BackupFilter.h"
#include "DT/agents/dbaexsis/TabbedDialog.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/ListCtrl.h"
#include "framework/gdi/ImageList.h"

constexpr UINT WM_DT_CONTENT_CHANGED = WM_USER + 0x64;  // from a page to its dialog
constexpr UINT WM_DT_FILTER_ADD = WM_USER + 0x3B6;      // to a page, as a click on its Add button
constexpr UINT WM_DT_FILTER_REMOVE = WM_USER + 0x3B7;   // likewise Remove

namespace DBAEXSIS {

// A list of patterns; the other two pages add to it.
class DT_API CDTMailboxFilterDlg : public CTabPage {
public:
    CDTMailboxFilterDlg(const CBackupFilter* filter, CWnd* dialog);

    virtual void Update(const CBackupFilter* filter);
    // Writes the page's part of the filter. FALSE when a field was refused.
    virtual BOOL Save(CBackupFilter* filter);
    virtual int GetCategory() const { return kMailbox; }

    void FocusPattern();

protected:
    // Creates no window yet: the derived page's constructor does.
    CDTMailboxFilterDlg(UINT templateId, const CBackupFilter* filter, CWnd* dialog);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void ReportChange();

    DECLARE_MESSAGE_MAP()

private:
    void OnAddPattern();
    void OnRemovePattern();
    void OnSelChange();
    void OnEditPattern();
    LRESULT OnFilterAdd(WPARAM, LPARAM);
    LRESULT OnFilterRemove(WPARAM, LPARAM);
    void SelectPattern(int index);

    CString m_pattern;
    CListBox m_patterns;
    const CBackupFilter* m_filter;
};

// Folder patterns, and the default folders to leave out.
class DT_API CDTFolderFilterDlg : public CDTMailboxFilterDlg {
public:
    CDTFolderFilterDlg(const CBackupFilter* filter, CWnd* dialog);

    void Update(const CBackupFilter* filter) override;
    BOOL Save(CBackupFilter* filter) override;
    int GetCategory() const override { return kFolder; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnClickFoldersList(NMHDR* header, LRESULT* result);
    void OnFoldersKeyDown(NMHDR* header, LRESULT* result);
    void OnExclDefFolders();
    void FillFolders();
    void ToggleFolder(int row);
    int BitOfRow(int row) const { return 1 << m_folders.GetItemData(row); }

    CImageList m_checkBoxes;
    CListCtrl m_folders;
    int m_mask = 0;

    DECLARE_MESSAGE_MAP()
};

// Attachment patterns, and the size above which attachments are left out.
class DT_API CDTAttchFilterDlg : public CDTMailboxFilterDlg {
public:
    CDTAttchFilterDlg(const CBackupFilter* filter, CWnd* dialog);

    void Update(const CBackupFilter* filter) override;
    BOOL Save(CBackupFilter* filter) override;
    int GetCategory() const override { return kAttachment; }

private:
    void OnUseMaxAttachmentSize();
    void OnEditChange() { ReportChange(); }
    void EnableSize();

    DECLARE_MESSAGE_MAP()
};

}  // namespace DBAEXSIS
