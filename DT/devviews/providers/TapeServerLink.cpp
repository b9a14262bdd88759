/*
 * Holds the handle and the server name of one provider, and keeps a list of reads that did not
 * come back sound. Need adds such a read as a gap, FetchMediaHistory notes a catalog that did not
 * answer, and CanFillGap tries both again; CreateTsiHandle starts with a clean list.
 */
#include "DT/devviews/providers/TapeServerLink.h"

#include "DT/platform/Catalog.h"
#include "DT/platform/DMMedia.h"

namespace {

bool AskCatalog(const CString& server, ServerType type, std::span<CDMMedia* const> media) {
    KSDBSession* session = ksGetDBHandle(server, type);
    if (!IsCatalogOpen(session)) return false;

    // Both arrays run parallel to the media; a null entry keeps its place with a blank request.
    std::vector<KSDBMediaRequest> requests(media.size());
    std::vector<KSDBMediaReply> replies(media.size());
    for (size_t i = 0; i < media.size(); ++i) {
        if (media[i]) media[i]->FillHistoryRequest(requests[i], replies[i]);
    }
    KSDBMediaReplies block{media.size(), replies.data()};
    if (KSDBGetMediaHistory(session, media.size(), requests.data(), &block) != 0) return false;
    for (size_t i = 0; i < media.size(); ++i) {
        if (media[i]) media[i]->SetHistory(replies[i]);
    }
    return true;
}

}  // namespace

// "alpha 1 65552" gives server alpha and type 1, as atoi stops at the second blank. Without a
// blank the server stays empty.
CTapeServerLink::CTapeServerLink(const CString& keyText) {
    const int blank = keyText.Find(' ');
    if (blank < 0) return;
    m_server = keyText.Left(blank);
    m_type = static_cast<ServerType>(std::atoi(keyText.Mid(blank + 1)));
}

bool CTapeServerLink::CreateTsiHandle() {
    const auto lock = LockHandle();
    // Takes the same lock again on this thread, so the lock must be re-entrant.
    DestroyTsiHandle();
    m_gaps.clear();
    m_historyMissing = false;
    m_handle = ksCreateTsiHandle(m_server);
    return m_handle != nullptr;
}

void CTapeServerLink::DestroyTsiHandle() {
    const auto lock = LockHandle();
    if (m_handle && !m_server.IsEmpty()) ksDestroyTsiHandle(m_server);
    m_handle = nullptr;
}

void CTapeServerLink::Adopt(TSIHANDLE* handle) {
    const auto lock = LockHandle();
    m_handle = handle;
}

bool CTapeServerLink::CanFillGap() const {
    // One blank request is enough to learn whether the catalog answers again.
    CDMMedia* const noMedia[] = {nullptr};
    return (m_historyMissing && AskCatalog(m_server, m_type, noMedia)) ||
           std::ranges::any_of(m_gaps, [&](const auto& canBeFilled) { return canBeFilled(*m_handle); });
}

void CTapeServerLink::FetchMediaHistory(std::span<CDMMedia* const> media) {
    if (!media.empty() && !AskCatalog(m_server, m_type, media)) m_historyMissing = true;
}
