#pragma once

// The dialogs in which a restore source is looked up in the catalog.

#include <memory>
#include <vector>

#include "DT/platform/DBTreeWnd.h"
#include "framework/Dialog.h"

// The pane of a restore by query: a pattern, and the versions that match it, to be ticked.
class HOST_API CRSQueryDlg : public CDialog {
public:
    static constexpr UINT IDD = 7007;

    explicit CRSQueryDlg(CWnd* parent = nullptr);

    // Runs the query that the pane's fields describe.
    void DoQueryPopup();
    KSDBSession* GetSession() const { return m_session; }
    std::vector<DWORD> GetTickedObjects() const;
    // The NAS servers whose sessions the ticked objects come from, each once, in the order of the list.
    std::vector<CString> GetSelectedNasServers() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override {}

    DECLARE_MESSAGE_MAP()

private:
    LRESULT OnResize(WPARAM, LPARAM size);
    LRESULT OnServerChange(WPARAM, LPARAM);

    KSDBSession* m_session = nullptr;
};

// Lists the backed-up versions of the catalog tree's item. OK makes the chosen one the version that is restored.
class HOST_API CRSVerHistDlg : public CDialog {
public:
    CRSVerHistDlg(CWnd* parent, CDBTreeWnd* tree);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CDBTreeWnd* m_tree;
    CTreeItem* m_item;
};

// Finds files by name in the catalog. After OK the two members go to CDBTreeWnd::ConstructCTreeBranch.
class HOST_API CRSFindFileDlg : public CDialog {
public:
    CRSFindFileDlg(CWnd* parent, CDBTreeWnd* tree);

    DWORD m_objectId = 0;
    CString m_path;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()

private:
    void OnFind();

    CDBTreeWnd* m_tree;
};
