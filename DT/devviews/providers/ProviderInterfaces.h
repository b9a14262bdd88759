// All that a view knows of a provider. Every call comes from the GUI thread.
#pragma once

#include "DT/common/ObjectKey.h"
#include "DT/devviews/CommandState.h"
#include "DT/platform/DMProperty.h"

class CWnd;

// Kinds of a DMObjectKey that stand for the root of a provider.
inline constexpr DWORD DM_PROVIDER_DEVICES = 0x80;  // Key text: server, blank, server type.
inline constexpr DWORD DM_PROVIDER_GROUPS = 0xD9;   // The same, a blank and the tree's window handle.

// Properties with fixed names. Those named by strings are in DT/platform/DeviceIds.h.
inline constexpr char kPropertyServer[] = "Server";
inline constexpr char kPropertyItemsFilter[] = "ItemsFilter";
inline constexpr char kPropertyTotalItems[] = "TotalItems";
inline constexpr char kPropertyTitle[] = "Title";
inline constexpr char kPropertyDescription[] = "Description";
inline constexpr char kPropertyExtended[] = "ExtendedProp";

inline constexpr char kEventExpand[] = "EXPAND";
inline constexpr int kFireExpand = 1;

// The mode bit of a refresh that discards the tape server handle and builds the tree anew.
inline constexpr WORD kRefreshRebuild = 4;

// The argument of IDTObjectProvider::Refresh. With fire set, the sinks hear of a change.
constexpr DWORD MakeRefreshRequest(bool fire, WORD mode) {
    return MAKELONG(fire ? 1 : 0, mode);
}

// Where an enumeration of children stands.
using DMCursor = DWORD;

struct DMProviderItem {
    CString text;
    DMObjectKey key;
    DWORD image = MAXDWORD;  // Low word normal, high word selected.
    DWORD state = 0;         // High word CDMObject::IsBusy, low word the object's state word.
};

struct DMProviderEvent {
    DMObjectKey key;
    CString action;
    CString detail;
};

struct IDTProviderManager : IUnknown {
    static constexpr IID kId = {0xB6C61B30, 0xC61F, 0x11D3, {0xB1, 0x1C, 0x00, 0x80, 0x5F, 0x61, 0x0B, 0xDB}};

    STDMETHOD(GetProvider)(const DMObjectKey* key, IUnknown** provider) = 0;
};

// A tree of objects and their properties. SetKey chooses the node that the other calls are about.
struct IDTObjectProvider : IUnknown {
    static constexpr IID kId = {0xB6C61B31, 0xC61F, 0x11D3, {0xB1, 0x1C, 0x00, 0x80, 0x5F, 0x61, 0x0B, 0xDB}};

    STDMETHOD(SetKey)(const CString* path) = 0;
    STDMETHOD(ReleaseKey)(const CString* path) = 0;
    STDMETHOD(Refresh)(const DWORD* request) = 0;
    STDMETHOD(EnumChild)(DWORD index, DMProviderItem* out, DMCursor* cursor) = 0;
    STDMETHOD(EnumProperty)(const CString* path, DWORD index, DMProperty* out, DWORD reserved) = 0;
    // One column of the child whose key text is rowPath.
    STDMETHOD(TransferTo)
    (const CString* rowPath, const CString* groupPrefix, DWORD index, DMProperty* out, DMCursor* cursor) = 0;
    STDMETHOD(GetProperty)(const CString* name, DMProperty* out) = 0;
    STDMETHOD(SetProperty)(const CString* path, const DMProperty* in) = 0;
    STDMETHOD(Reserved1)(void*, void*, void*) = 0;
    STDMETHOD(Reserved2)(void*) = 0;
};

struct IDTCommandProvider : IUnknown {
    static constexpr IID kId = {0xCCC5FBE7, 0xD69A, 0x11D3, {0xA0, 0x13, 0x00, 0x80, 0x5F, 0x61, 0x0B, 0xDB}};

    STDMETHOD(GetCommandStates)(CCommandState* head) = 0;
    STDMETHOD(ExecuteCommand)(UINT id, CWnd* caller) = 0;
};

struct IDTEventSink : IUnknown {
    static constexpr IID kId = {0xCCC5FBE6, 0xD69A, 0x11D3, {0xA0, 0x13, 0x00, 0x80, 0x5F, 0x61, 0x0B, 0xDB}};

    STDMETHOD(OnEvent)(const DMProviderEvent* event) = 0;
};

// A source holds no reference to its sinks: the owner unadvises before its sink goes.
struct IDTEventSource : IUnknown {
    static constexpr IID kId = {0xCCC5FBE5, 0xD69A, 0x11D3, {0xA0, 0x13, 0x00, 0x80, 0x5F, 0x61, 0x0B, 0xDB}};

    STDMETHOD(Advise)(IDTEventSink* sink, DWORD owner, DWORD* cookie) = 0;
    STDMETHOD(Unadvise)(DWORD owner, DWORD reserved) = 0;
};

struct IDTEventTrigger : IUnknown {
    static constexpr IID kId = {0x72BD2661, 0x35C1, 0x11D5, {0xBC, 0x8E, 0x00, 0xB0, 0xD0, 0x60, 0xFA, 0x1F}};

    STDMETHOD(FireEvent)(int mode) = 0;
};

struct IDTVisibleItems : IUnknown {
    static constexpr IID kId = {0x123500B8, 0x2F5A, 0x46A1, {0xAB, 0x35, 0x3A, 0xD5, 0x6E, 0xBA, 0x8C, 0x45}};

    STDMETHOD(RegisterVisibleItem)(const CString* nodeId, const HWND* window) = 0;
    STDMETHOD(ClearVisibleItems)() = 0;
    STDMETHOD(RemoveVisibleWindow)(const HWND* window) = 0;
    STDMETHOD(Reserved)(void*, void*) = 0;
};
