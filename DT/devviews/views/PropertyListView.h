#pragma once

#include "DT/devviews/views/PropertyList.h"
#include "framework/frames/View.h"

// Lets a property list stand as a pane of a splitter: commands and notifications go down to the list, and the list's
// reports go up under the view's own window.
class CKSListView : public CView {
    DECLARE_DYNCREATE(CKSListView)

public:
    CPropertyListCtrl& GetListCtrl() { return m_list; }

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

protected:
    void OnActivateView(BOOL activate, CView* view, CView* previous) override;
    void OnDraw(CDC*) override {}

    void OnSize(UINT type, int width, int height);
    BOOL OnObjectSelected(UINT id, NMHDR* header, LRESULT* result);

    CPropertyListCtrl m_list;

    DECLARE_MESSAGE_MAP()

private:
    int OnCreate(CREATESTRUCT* create);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSetFocus(CWnd* previous);
    BOOL OnSwitchPane(UINT command);
};
