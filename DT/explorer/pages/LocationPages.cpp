#include "DT/explorer/pages/LocationPages.h"

#include <process.h>

#include <memory>
#include <string>

#include "DT/common/ItemTextIds.h"
#include "DT/platform/Tools.h"

namespace {

constexpr int kLookupBufferSize = 64;

// A path that does not hold its own item's name is still in the server's OEM code page.
CString InCodePageOf(const CString& name, CString path) {
    if (path.Find(name) < 0) path.OemToAnsi();
    return path;
}

// What a look-up and the page share. The thread holds its share to the end, so the page can leave it behind.
struct DomainLookup {
    std::wstring domain;
    std::wstring server;
};
using SharedLookup = std::shared_ptr<DomainLookup>;

unsigned __stdcall LookupDomainServerThread(void* argument) {
    const std::unique_ptr<SharedLookup> lookup{static_cast<SharedLookup*>(argument)};
    const wchar_t* server = nullptr;
    if (VHToolLookupDomainServer(nullptr, (*lookup)->domain.c_str(), &server) == 0 && server != nullptr) {
        (*lookup)->server = server;
    }
    return 0;
}

// The thread is the system's own: threads of the C++ library share a lock of that library's, and the first time that
// two of them meet on it, the lock takes a handle that it keeps for good, at whichever look-up that happens to be.
CString LookUpDomainServer(const CString& domain) {
    constexpr DWORD kPatienceMs = 500;
    if (domain.GetLength() >= kLookupBufferSize) return {};  // cut short, it might name another domain

    wchar_t wideName[kLookupBufferSize];
    const auto lookup = std::make_shared<DomainLookup>(std::wstring{VHToolAnsiToWide(domain, wideName)});
    auto threadsShare = std::make_unique<SharedLookup>(lookup);
    const auto thread = reinterpret_cast<HANDLE>(
        ::_beginthreadex(nullptr, 0, LookupDomainServerThread, threadsShare.get(), 0, nullptr));
    if (thread == nullptr) return {};
    threadsShare.release();  // the thread's own now
    // Waiting for the thread's end, not for its answer, leaves no thread behind when the answer comes in time.
    const bool answered = ::WaitForSingleObject(thread, kPatienceMs) == WAIT_OBJECT_0;
    ::CloseHandle(thread);
    if (!answered) return {};
    char server[kLookupBufferSize];
    return VHToolWideToAnsi(lookup->server.c_str(), server);
}

}  // namespace

ItemPage RenderGenericPage(const CString& name, const CString& path) {
    const CString location = NormalizeSlashes(path);
    return {location.IsEmpty() ? CString{} : MakeGroup({{IDS_LABEL_NAME, location}}), name};
}

ItemPage RenderPathPage(const CString& name, const CString& path) {
    const CString shown = InCodePageOf(name, NormalizeSlashes(path));
    const int last = shown.ReverseFind('\\');
    return {
        MakeGroup({{IDS_PAGE_LOCATION, shown.Left(last)}, {IDS_PAGE_FOLDER_NAME, last < 0 ? "" : shown.Mid(last + 1)}}),
        name};
}

ItemPage RenderContextPage(const CString& name, const CString& path) {
    const CString shown = InCodePageOf(name, path);
    return {MakeGroup({{IDS_PAGE_LOCATION, shown.Mid(shown.Find('.') + 1)}}), name};
}

ItemPage RenderNamePage(const CString& name) {
    return {MakeGroup({{IDS_LABEL_NAME, name}}), name};
}

ItemPage RenderDomainPage(const CString& name) {
    return {MakeGroup({{IDS_LABEL_NAME, name}, {IDS_PAGE_DOMAIN_SERVER, LookUpDomainServer(name)}}), name};
}

ItemPage RenderObjectInfoPage(const tree_item_data& record) {
    return {MakeGroup({{IDS_PAGE_VALUE_NAME, FieldText(record.name)},
                       {IDS_PAGE_VALUE_TYPE, FieldText(record.valueType)},
                       {IDS_PAGE_VALUE_DATA, FieldText(record.valueText)}}),
            FieldText(record.parentPath)};
}
