#pragma once

// What the object tree and the property list do alike with providers and with the panes around them.

#include <functional>

#include "DT/common/PopupMenu.h"
#include "DT/devviews/providers/ProviderManager.h"
#include "framework/Wnd.h"

struct DMGenericTapeInfo;

using ObjectProviderPtr = InterfacePtr<IDTObjectProvider>;

// The commands that the views hand to the selected object's provider.
constexpr UINT kFirstProviderCommand = 0x8000;
constexpr UINT kLastProviderCommand = 0xDFFF;
// The one command after which a view drops the object itself, without waiting for a refresh.
constexpr UINT kRemoveObjectCommand = 0x8001;

// The mode bit of a refresh that covers every top-level item, not only the caret's branch.
constexpr WORD kRefreshWholeTree = 1;

constexpr COLORREF kDefaultTextColor = CLR_NONE;

// One object of a provider, made the provider's current one. Use it at once: any other user of the provider moves on
// from it. Every operation of an object that was not found fails.
class ProviderObject {
public:
    ProviderObject() = default;
    ProviderObject(const DMObjectKey& key, const CString& path) : m_provider(OpenProvider(key, path)) {}

    bool GetCommandStates(CCommandState& head) const;
    bool ExecuteCommand(UINT id, CWnd* caller) const;
    // The object's commands, and a separator after them.
    void AppendProviderCommands(CMenu& menu) const;
    // Leaves as it is whatever the object does not tell. Pointers may be null.
    void ReadMedium(CString& group, CString& medium, DWORD* randomId, DWORD* sequence, DMGenericTapeInfo* info) const;
    void ReadDeviceIndex(DMGenericTapeInfo& info) const;

private:
    DMVariant GetProperty(UINT nameId) const;

    ObjectProviderPtr m_provider;
};

struct ProviderChild {
    DMProviderItem item;
    DMCursor cursor = 0;
};

// Calls `visit` for each child of `path` that passes the display filter. With a `progressParent`, a long enumeration
// shows its progress there and can be cancelled.
void ReadChildren(IDTObjectProvider& provider, const CString& path, const CString& filter, CWnd* progressParent,
                  const std::function<void(const ProviderChild&)>& visit);

// Puts a backslash between the two, unless one is empty.
CString JoinObjectPath(const CString& first, const CString& second);

COLORREF TextColorOf(const DMProviderItem& child);

// Whether the operator wants media, slots and tape sets treated like any other object.
bool GetShowFileSetting(HKEY hive);

// The nearest ancestor that is not a splitter, or null.
CWnd* GetNotifyFrame(const CWnd& window);
// Delivers the packet to the notify frame as coming from `sender`.
void ReportObject(const CWnd& sender, NMOBJECTSELECTED packet);

bool IsProviderCommandsRow(const PM_STRUCT& row);
// Where the message being handled happened, in the window's client coordinates.
CPoint MessagePointIn(const CWnd& window);
// Keeps a provider's greyed menu item from being enabled merely because a handler exists. The routing goes on.
void KeepDisabledMenuItem(CCmdUI& ui);
