#include "DT/explorer/pages/LocationPages.h"

#include <future>
#include <thread>

#include "DT/common/ItemTextIds.h"
#include "DT/platform/Tools.h"

namespace {

constexpr int kLookupBufferSize = 64;

// A path that does not hold its own item's name is still in the server's OEM code page.
CString InCodePageOf(const CString& name, CString path) {
    if (path.Find(name) < 0) path.OemToAnsi();
    return path;
}

// The thread owns all that it touches, so it can be left behind.
void LookupDomainServerThread(const std::wstring& domain, std::promise<std::wstring> answer) {
    const wchar_t* server = nullptr;
    const bool found = VHToolLookupDomainServer(nullptr, domain.c_str(), &server) == 0 && server != nullptr;
    answer.set_value(found ? std::wstring{server} : std::wstring{});
}

CString LookUpDomainServer(const CString& domain) {
    constexpr std::chrono::milliseconds kPatience{500};
    if (domain.GetLength() >= kLookupBufferSize) return {};  // cut short, it might name another domain

    wchar_t wideName[kLookupBufferSize];
    std::promise<std::wstring> promise;
    std::future<std::wstring> answer = promise.get_future();
    std::thread{LookupDomainServerThread, std::wstring{VHToolAnsiToWide(domain, wideName)}, std::move(promise)}
        .detach();
    if (answer.wait_for(kPatience) != std::future_status::ready) return {};

    char server[kLookupBufferSize];
    return VHToolWideToAnsi(answer.get().c_str(), server);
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
