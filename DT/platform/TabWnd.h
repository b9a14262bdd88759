#pragma once

#include <vector>

#include "DT/platform/Api.h"
#include "DT/platform/Messages.h"
#include "framework/controls/TabCtrl.h"
#include "framework/gdi/ImageList.h"

// A tab control that takes a window for each tab as its own child and shows one at a time. It sends WM_TAB_ACTIVATE
// to the page that it shows and then WM_TAB_SELCHANGE to its parent. It does not own the page objects.
class HOST_API CKSTabWnd : public CTabCtrl {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Appends a tab and returns its index. The bitmap, 16 pixels square, is copied; its top-left colour is clear.
    int AddTab(const char* title, CWnd* page, HBITMAP bitmap = nullptr);
    void SelectTab(int tab);
    CWnd* GetPage(int tab) const;
    void SizeTabsToWidest();
    // Fits a page into the area below the tabs, less a margin at each side.
    void ResizeViewWnd(CWnd* page, int marginX, int marginY);

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnSelChange(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    int AddImage(HBITMAP bitmap);

    std::vector<CWnd*> m_pages;
    CImageList m_images;
};
