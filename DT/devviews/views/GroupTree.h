#pragma once

#include <memory>

#include "DT/devviews/views/ObjectTree.h"
#include "DT/platform/ServerType.h"
#include "framework/gdi/ImageList.h"

struct DMGenericTapeInfo;

// The live tree of a server's device groups and their media, in which the destination of a backup is picked.
class CDMGroupTreeWnd : public CDMTreeWnd {
public:
    CDMGroupTreeWnd();
    ~CDMGroupTreeWnd() override;

    using CDMTreeWnd::Populate;
    void Populate(const CString& server, ServerType serverType);
    // Always covers the whole tree.
    void Refresh(WORD flags);

    // The selected group and medium; the name for "any" for what the selection leaves open. Pointers may be null.
    BOOL GetCurrentInfo(CString& group, CString& medium, DWORD* randomId = nullptr, DWORD* sequence = nullptr,
                        DMGenericTapeInfo* info = nullptr);
    // Selects the nearest ancestor of what cannot be found, and reports the selection before it returns.
    void SelectByName(const CString& group, const CString& medium);

    // While suspended, the console's reload and data-change messages are ignored. A server change ends the state.
    void SetSuspended(bool suspended) { m_suspended = suspended; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    class EventSink;

    void OpenAndSelectFirstGroup();
    HTREEITEM FirstGroupOrRoot() const;
    bool IsOwnServer(LPCSTR server) const;

    int OnCreate(CREATESTRUCT* create);
    LRESULT OnServerChanging(WPARAM, LPARAM);
    LRESULT OnServerChange(WPARAM server, LPARAM serverType);
    LRESULT OnGroupsReload(WPARAM server, LPARAM kind);
    LRESULT OnServerDataChanged(WPARAM server, LPARAM kind);
    LRESULT OnRefreshAll(WPARAM mode, LPARAM);
    LRESULT OnServerRefresh(WPARAM mode, LPARAM server);

    std::unique_ptr<EventSink> m_sink;
    std::shared_ptr<CImageList> m_images;
    bool m_suspended = false;
};
