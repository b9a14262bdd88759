#pragma once

#include <optional>
#include <vector>

#include "DT/common/ObjectKey.h"
#include "DT/platform/MgrWnd.h"
#include "framework/frames/SplitterWnd.h"

// Shows a server's adapters, drives, libraries and media in the module's list and property views. The module exports
// neither, so the window creates them by name and talks to them as an explorer does: by DTN_OBJECT_SELECTED.
class DevicesWindow : public CKSMgrWnd {
public:
    DevicesWindow() { SetMgrWndType(MgrWndType::Devices); }

    void Startup() override;
    void OnCreateToolBar(CToolBarCreateContext* context) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    CWnd* ListPane() const;
    CWnd* PropertyPane() const;

protected:
    BOOL OnCreateClient(CREATESTRUCT* create, CCreateContext* context) override;
    BOOL OnObjectSelected(UINT id, NMHDR* header, LRESULT* result);
    void OnContextMenu(CWnd* window, CPoint position);
    void OnTimer(UINT_PTR id);
    LRESULT OnOpenSelected(WPARAM, LPARAM);
    LRESULT OnRefresh(WPARAM, LPARAM);
    LRESULT OnServerChange(WPARAM, LPARAM);
    void OnUp();
    void OnUpdateUp(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    void Refresh();
    void ShowOpenObject(ObjectAction action);
    void Tell(CWnd* pane, NMOBJECTSELECTED packet, ObjectAction action);

    CSplitterWnd m_splitter;
    std::vector<NMOBJECTSELECTED> m_openObjects;  // from the server down to the one whose children are listed
    std::optional<NMOBJECTSELECTED> m_selected;
};
