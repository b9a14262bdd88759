#pragma once

#include <map>
#include <optional>
#include <vector>

#include "DT/common/PopupMenu.h"
#include "DT/devviews/providers/AutoRefreshWnd.h"
#include "DT/devviews/providers/InterfacePart.h"
#include "DT/devviews/providers/NodeList.h"
#include "DT/devviews/providers/SlotsUpdateReceiver.h"
#include "DT/devviews/providers/TapeServerLink.h"
#include "DT/platform/DMFilterStruct.h"

class CProviderCache;

// What the devices provider and the groups provider have in common: a tree of device objects read from one tape
// server, served through the provider interfaces. A provider lives as long as references to it do.
class CDMProvider : public CCmdTarget,
                    public CSlotsUpdateCBReceiver,
                    public InterfacePart<IDTObjectProvider>,
                    public InterfacePart<IDTCommandProvider>,
                    public InterfacePart<IDTEventSource> {
    DECLARE_DYNAMIC(CDMProvider)

public:
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP SetKey(const CString* path) override;
    STDMETHODIMP ReleaseKey(const CString* /*path*/) override { return E_FAIL; }
    STDMETHODIMP Refresh(const DWORD* request) override;
    STDMETHODIMP EnumChild(DWORD index, DMProviderItem* out, DMCursor* cursor) override;
    STDMETHODIMP EnumProperty(const CString* path, DWORD index, DMProperty* out, DWORD reserved) override;
    STDMETHODIMP TransferTo(const CString* rowPath, const CString* groupPrefix, DWORD index, DMProperty* out,
                            DMCursor* cursor) override;
    STDMETHODIMP GetProperty(const CString* name, DMProperty* out) override;
    STDMETHODIMP SetProperty(const CString* path, const DMProperty* in) override;
    STDMETHODIMP Reserved1(void*, void*, void*) override { return E_FAIL; }
    STDMETHODIMP Reserved2(void*) override { return E_FAIL; }

    STDMETHODIMP GetCommandStates(CCommandState* head) override;
    STDMETHODIMP ExecuteCommand(UINT id, CWnd* caller) override;

    STDMETHODIMP Advise(IDTEventSink* sink, DWORD owner, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD owner, DWORD reserved) override;

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    Registration ReSetupCB() override;

protected:
    // What tells the two providers apart without code.
    struct Traits {
        DWORD kind;
        const char* className;
        CProviderCache& (*cache)();
        DMPageMode pageMode;
        bool switchesDevices;  // Offers the online and offline commands.
        const std::vector<PM_STRUCT>* menu;
    };

    // The rows of a provider's context menu, one for each command that it offers, and the end row.
    static std::vector<PM_STRUCT> MenuTable(bool switchesDevices);

    CDMProvider(const Traits& traits, const DMObjectKey& key);

    // The last step of a constructor: the first build, the slot callback and the timer.
    void Start(ServerType timerServerType);
    virtual void Rebuild();
    virtual void ListenForSlotUpdates();

    // Adds the nodes, with a handle and to an empty list; returns whether it added any.
    virtual bool Build() = 0;
    // Drops whatever refers to the nodes of the last build.
    virtual void ForgetBuild() {}
    // Returns whether anything changed.
    virtual bool RefreshTree(WORD mode) = 0;
    virtual CString ItemText(const CDMObject& object) const = 0;
    // Whether the object's children are files to the console's preference that hides files from trees.
    virtual bool HoldsOnlyFiles(const CDMObject& object) const = 0;
    virtual bool IsGreyed(UINT command, const CDMObject& object) const = 0;
    IUnknown* FindInterface(REFIID id) override;

    CProviderNode* GetCurrentNode() const { return m_nodes.Find(m_currentId); }
    CDMObject* GetCurrentObject() const;
    void SetServerKind(DWORD deviceFlags);
    // Whether a build now would give another tree than updating this one in place.
    bool NeedsRebuild() const { return m_outdated || m_link.CanFillGap(); }
    // The node list may have been replaced when this returns.
    void AnnounceStructureChange();
    DMUpdate UpdateNode(CProviderNode& node);
    void FireEvents(const char* action);
    // Greyed for eject and mount on a Unix server, whatever the media.
    static bool IsChangerOrSlot(const CDMObject& object);
    static void LogSlot(const CDMObject& object, const _TSI_SLOT_INFO_EX& slot);

    CTapeServerLink m_link;
    CProviderNodeList m_nodes;
    bool m_slow = false;

private:
    void AddPlaceholderNode();
    void CreateAutoRefreshWnd(ServerType timerServerType);
    void Describe(const CProviderNode& node, DMProviderItem& item) const;
    BOOL OnFillContextMenu(UINT id, NMHDR* packet, LRESULT* result);
    BOOL OnMenuItemState(UINT id, NMHDR* packet, LRESULT* result);

    const Traits& m_traits;
    LONG m_references = 0;
    DWORD m_currentId = 0;
    DMFilterStruct m_filter;
    std::optional<UINT> m_serverKindText;  // Fixed by the first device that tells; 0 for a kind without a name.
    std::map<DWORD, IDTEventSink*> m_sinks;
    std::unique_ptr<CDMAutoRefreshWnd> m_autoRefresh;
    bool m_commandRunning = false;
    bool m_outdated = false;

    DECLARE_MESSAGE_MAP()
};
