/*
 * Sets up a console window and a simulated server for a test, and turns what a provider answers
 * into texts and maps that are easy to compare. The constructor creates the window and installs a
 * Windows server, which a test may replace before it opens a provider. The helpers share the
 * provider's current node: Items, Select, Children and Everything move it, while Property,
 * Commands and Execute act on wherever it was left. Select therefore comes last before any of
 * those three.
 */
#include "tests/DT/devviews/providers/ProviderFixture.h"

#include <algorithm>

#include "DT/platform/Tools.h"
#include "framework/App.h"
#include "host/site/Site.h"

namespace {

// Drives, RAID members and groups refer to devices by their zero-based position, so inserting a
// device anywhere but at the end shifts them. Slots count from zero too: slot 0 is shown as "Slot
// 1: ZULU". Two tapes are called MONDAY and share random id 4660 but differ in serial, so neither
// name nor random id alone tells them apart.
constexpr char kSmallHardware[] = R"({
  "adapters": [{"name": "SCSI"}, {"name": "Disk", "backupToDisk": true}],
  "devices": [
    {"product": "Drive", "description": "Top shelf",
     "tape": {"name": "MONDAY", "serial": "S1", "randomId": 4660, "sequence": 2}},
    {"product": "Drive"},
    {"kind": "changer", "name": "LIB", "product": "Library", "drives": [4, 3], "slots": 8, "group": "LIB",
     "slotGroups": [{"first": 3, "last": 3, "groups": ["VAULT", "LIB"]}, {"first": 7, "last": 7, "groups": ["VAULT"]}],
     "hiddenSlots": [5],
     "tapes": [{"slot": 0, "name": "ZULU", "serial": "BAR1", "pool": "DAILY", "randomId": 1},
               {"slot": 1, "name": "ALPHA", "serial": "BAR2", "randomId": 2},
               {"slot": 2, "serial": "OTHER", "is": ["blank"]},
               {"slot": 3, "name": "KEEP", "randomId": 3, "is": ["writeProtected"]},
               {"slot": 6, "name": "MONDAY", "serial": "S2", "randomId": 4660}]},
    {"product": "First"},
    {"product": "Second"},
    {"product": "Striped", "tape": {"name": "BIG", "randomId": 4}},
    {"product": "Striped"},
    {"kind": "changer", "product": "Mirror", "slots": 4, "tapeSets": [[0, 1], [2, 3]],
     "tapes": [{"slot": 0, "name": "PAIR", "randomId": 5}]},
    {"kind": "opticalChanger", "name": "DISCS", "product": "Jukebox", "slots": 3, "group": "DISCS",
     "tapes": [{"slot": 1, "name": "SCANS", "randomId": 6}]},
    {"kind": "changer", "product": "Wide", "slots": 1},
    {"kind": "other", "product": "Scanner", "adapter": 1}
  ],
  "raids": [{"name": "Stripe", "members": [5, 6]}, {"name": "Across", "members": [9]}],
  "groups": [{"name": "VAULT", "changer": 2}, {"name": "LIB", "changer": 2}, {"name": "DRIVES", "drives": [0, 1]},
             {"name": "STRIPE", "raids": [0]}, {"name": "MIRROR", "changer": 7}, {"name": "DISCS", "changer": 8},
             {"name": "ACROSS", "raidOfChangers": 1}]
})";

// ALPHA has a pool only here; its entry in the hardware gives none.
constexpr char kCatalog[] =
    R"({"SRV": {"tapes": [{"name": "ALPHA", "randomId": 2, "sequence": 1, "pool": "WEEKLY"}]}})";

// The leading space separates the pairs when they are strung together, as in " Media pool=DAILY".
// Any type other than a string is printed as its 64-bit integer member.
std::string Shown(const DMProperty& property) {
    const DMVariant& value = property.value;
    return ' ' + property.name.Str() + '=' + (value.vt == VT_BSTR ? value.Text().Str() : std::to_string(value.llVal));
}

// Walks the property rows of the current node depth first. A container adds its rows but not its
// own name. The first index that does not return S_OK ends the level.
std::string Page(const Provider& provider, const CString& path) {
    std::string page;
    DMProperty row;
    for (DWORD index = 0; provider->EnumProperty(&path, index, &row, 0) == S_OK; ++index) {
        // A name at the top level gets no backslash in front; deeper names are joined to their
        // parent's path.
        page += row.IsContainer() ? Page(provider, path.IsEmpty() ? row.name : path + '\\' + row.name) : Shown(row);
    }
    return page;
}

}  // namespace

HRESULT ProviderFixture::Sink::OnEvent(const DMProviderEvent* event) {
    // Copies the event, so a test can read it after the call has returned.
    events.push_back(*event);
    return S_OK;
}

LRESULT ProviderFixture::Listener::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MGR_REFRESH_ALL) ++broadcasts;
    return CWnd::WindowProc(message, wParam, lParam);
}

ProviderFixture::ProviderFixture() : m_desktop(new CKSDesktopWindow) {
    m_desktop->Create(nullptr, "Console");
    AfxGetApp()->m_pMainWnd = m_desktop;
    // The listener is a child of the main window, so destroying that window in the destructor
    // takes the listener's window with it.
    m_listener.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(), m_desktop, 1);
    UseServer(ServerType::Windows);
}

ProviderFixture::~ProviderFixture() {
    // Providers that are local to a test are gone by now, so a handle still open was not closed by
    // its provider.
    EXPECT_EQ(Server().OpenHandles(), 0);
    Server().WaitForCallbacks();
    // MFC may post a quit message when the application's main window is destroyed, and that could
    // end a message loop in a later test. Clearing the pointer first avoids it.
    AfxGetApp()->m_pMainWnd = nullptr;
    m_desktop->DestroyWindow();
}

nlohmann::json ProviderFixture::SmallHardware() {
    return nlohmann::json::parse(kSmallHardware);
}

void ProviderFixture::UseServer(ServerType type, nlohmann::json hardware) {
    const std::map<ServerType, std::string> names = {
        {ServerType::Windows, "windows"}, {ServerType::NetWare, "netware"}, {ServerType::Unix, "unix"}};
    m_type = type;
    // The extra braces around the server make an array with one object in it. A type that is not
    // in the map above throws.
    host::Site::Replace({{"servers", {{{"name", "SRV"}, {"type", names.at(type)}}}},
                         {"tapeServers", {{"SRV", std::move(hardware)}}},
                         {"catalog", nlohmann::json::parse(kCatalog)}});
    // Resetting last lets a test count calls from zero after it has chosen its server.
    host::faults::Reset();
}

void ProviderFixture::SetPreference(const char* name, DWORD value) {
    VHToolSetConfigDword(nullptr, "KSMgr", nullptr, name, value);
}

Provider ProviderFixture::Open(DWORD kind) {
    // The counter gives each key a new text. The manager shares a provider between equal keys, so
    // without it a second call could return the first provider.
    return OpenProvider({0, kind, FormatString("SRV %d %d", static_cast<int>(m_type), ++m_opened), {}});
}

Provider ProviderFixture::OpenGroups() {
    return Open(DM_PROVIDER_GROUPS);
}

Provider ProviderFixture::OpenDevices() {
    return Open(DM_PROVIDER_DEVICES);
}

bool ProviderFixture::Refresh(const Provider& provider, WORD mode) {
    Server().WaitForCallbacks();
    Sink sink;
    const auto source = provider.Query<IDTEventSource>();
    // The sink is a local without a reference count, so it has to be unadvised before this method
    // returns. MAXDWORD serves as its owner number; a test that advises its own sink needs another
    // number, or the Unadvise below would drop that one too.
    source->Advise(&sink, MAXDWORD, nullptr);
    const DWORD request = MakeRefreshRequest(true, mode);
    EXPECT_EQ(provider->Refresh(&request), S_OK);
    source->Unadvise(MAXDWORD, 0);
    return !sink.events.empty();
}

void ProviderFixture::ExpectRecovery(const Provider& provider, const std::string& expected) {
    host::faults::Heal();
    Server().SetReplyHook({});
    Refresh(provider);
    Refresh(provider);
    EXPECT_EQ(Everything(provider), expected);
}

std::vector<DMProviderItem> ProviderFixture::Items(const Provider& provider, const CString& path) {
    provider->SetKey(&path);
    std::vector<DMProviderItem> items;
    DMCursor cursor = 0;
    // The number of items so far is also the next index, and the cursor carries the provider's
    // position from call to call.
    for (DMProviderItem item; provider->EnumChild(items.size(), &item, &cursor) == S_OK;) items.push_back(item);
    return items;
}

CString ProviderFixture::Select(const Provider& provider, const Texts& texts) {
    CString path;
    for (const std::string& text : texts) {
        const std::vector<DMProviderItem> items = Items(provider, path);
        // The first item with the text wins where several share it. A text that is not found
        // throws, so a test cannot go on with the wrong node.
        const auto item = std::ranges::find_if(items, [&](const DMProviderItem& child) { return child.text == text; });
        if (item == items.end()) throw std::runtime_error("there is no item " + text);
        path += '\\' + item->key.key;
    }
    // Items left the parent current, so the node itself still has to be set. With no texts the
    // path is empty, which is the root.
    provider->SetKey(&path);
    return path;
}

Texts ProviderFixture::Children(const Provider& provider, const Texts& parent) {
    Texts texts;
    for (const DMProviderItem& item : Items(provider, Select(provider, parent))) texts.push_back(item.text.Str());
    return texts;
}

std::string ProviderFixture::Everything(const Provider& provider, const CString& path) {
    std::string all;
    for (const DMProviderItem& item : Items(provider, path)) {
        all += FormatString("%s [%s] %lx %lx %lx", item.text, item.key.label, item.key.flags, item.image, item.state)
                   .Str();
        // The previous item's page and subtree moved the current node, so the parent is set again
        // before its columns are read.
        provider->SetKey(&path);
        DMProperty cell;
        for (DWORD column = 0; provider->TransferTo(&item.key.key, &path, column, &cell, nullptr) == S_OK; ++column) {
            all += Shown(cell);
        }
        // Page reads the current node, so the item has to become current first. A bare item key is
        // enough here, whereas Select joins the keys of all levels.
        provider->SetKey(&item.key.key);
        all += Page(provider, {}) + '\n';
        all += Everything(provider, item.key.key);
    }
    return all;
}

DMVariant ProviderFixture::Property(const Provider& provider, const CString& name) {
    DMProperty property;
    provider->GetProperty(&name, &property);
    return property.value;
}

std::map<int, UINT> ProviderFixture::Commands(const Provider& provider) {
    CCommandState head;
    EXPECT_EQ(provider.Query<IDTCommandProvider>()->GetCommandStates(&head), S_OK);
    std::map<int, UINT> states;
    for (const CCommandState* record = &head; record; record = record->next.get()) {
        // The head lives on the stack and the other records hang from it. A record without a
        // command is skipped, so a node that offers nothing gives an empty map.
        if (record->id != CCommandState::kNoCommand) states[record->id] = record->state;
    }
    return states;
}

void ProviderFixture::Execute(const Provider& provider, UINT command) {
    EXPECT_EQ(provider.Query<IDTCommandProvider>()->ExecuteCommand(command, nullptr), S_OK);
}
