#pragma once

#include <optional>
#include <vector>

#include "framework/Dialog.h"

// A page of a property sheet. It gets its window when it is first shown, so a page never visited exchanges nothing.
class FW_API CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)

public:
    // Without a caption id the tab shows the template's caption.
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    void SetModified(BOOL changed = TRUE);

    virtual BOOL OnSetActive();
    // Reads the controls; FALSE keeps the page in front.
    virtual BOOL OnKillActive();
    // FALSE keeps the sheet open.
    virtual BOOL OnApply();
    virtual BOOL OnQueryCancel() { return TRUE; }
    void OnOK() override {}
    void OnCancel() override {}

    // Keys are the sheet's business.
    BOOL PreTranslateMessage(MSG* /*message*/) override { return FALSE; }

    PROPSHEETPAGE m_psp;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    friend class CPropertySheet;

    static UINT CALLBACK Callback(HWND window, UINT message, PROPSHEETPAGE* page) noexcept;

    CString m_caption;
    std::optional<CCreationHook> m_creation;
    bool m_activatedBefore = false;
};

// A modal dialog of tabbed pages. The pages stay their creator's.
class FW_API CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)

public:
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);

    // Before DoModal.
    void AddPage(CPropertyPage* page) { m_pages.push_back(page); }
    void EnableStackedTabs(BOOL stacked) { m_stacked = stacked; }
    void SetTitle(const char* caption);

    // IDOK or IDCANCEL, or -1 when the sheet could not be created.
    virtual INT_PTR DoModal();

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const { return m_pages.at(index); }
    int GetPageIndex(const CPropertyPage* page) const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
    CWnd* GetTabControl() const { return FromHandle(PropSheet_GetTabControl(m_hWnd)); }

    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* message) override;

    PROPSHEETHEADER m_psh;

protected:
    BOOL ContinueModal() override;
    DECLARE_MESSAGE_MAP()

    CWnd* m_pParentWnd;

private:
    friend class CPropertyPage;

    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    void FocusShownPage();
    bool DescribePages(std::vector<PROPSHEETPAGE>& descriptions);

    CString m_caption;
    std::vector<CPropertyPage*> m_pages;
    bool m_stacked = true;
};
