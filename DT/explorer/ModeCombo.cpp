#include "DT/explorer/ModeCombo.h"

#include <algorithm>

#include "DT/explorer/ExplorerIds.h"
#include "DT/platform/Console.h"
#include "DT/platform/ServerInfo.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"
#include "framework/gdi/DC.h"

namespace {

constexpr RECT kRect = {2, 2, 232, 115};
constexpr int kNormalDpi = 97;
constexpr int kExtraForLargeFonts = 70;
constexpr int kExtraForLongWords = 100;

int ExtraWidth() {
    int extra = CClientDC(nullptr).GetDeviceCaps(LOGPIXELSX) > kNormalDpi ? kExtraForLargeFonts : 0;
    const LanguageId language = KSVctlGetLanguageId();
    if (language == LanguageId::French) extra += kExtraForLongWords;
    if (language == LanguageId::German) extra += 2 * kExtraForLongWords;
    return extra;
}

}  // namespace

bool ModeCombo::CreateIn(CWnd& explorer) {
    constexpr DWORD kStyle =
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    CRect rect = ScaleForDpi(kRect, explorer.m_hWnd);
    rect.right += ScaleForDpi(ExtraWidth(), explorer.m_hWnd);
    if (!Create(kStyle, rect, &explorer, IDC_EXPLORER_MODE)) return false;
    SetFont(KSData.GetDialogFont(), FALSE);
    return true;
}

void ModeCombo::AddRestoreModes(const CString& server, ServerType type) {
    const auto addWith = [&](ProfileRight right, ExplorerMode mode, UINT textId, UINT bitmapId) {
        if (GetProfileRight(server, right)) Add(mode, textId, bitmapId);
    };
    addWith(ProfileRight::RestoreByTree, DTMM_RESTORE_BY_TREE, IDS_MODE_BY_TREE, IDB_MODE_BY_TREE);
    addWith(ProfileRight::RestoreByTape, DTMM_RESTORE_BY_TAPE, IDS_MODE_BY_TAPE, IDB_MODE_BY_TAPE);
    addWith(ProfileRight::RestoreByQuery, DTMM_RESTORE_BY_QUERY, IDS_MODE_BY_QUERY, IDB_MODE_BY_QUERY);
    if (type == ServerType::Windows) Add(DTMM_RESTORE_MODE4, IDS_MODE_IMAGE_WINDOWS, IDB_MODE_IMAGE);
    if (type == ServerType::NetWare) Add(DTMM_RESTORE_MODE4, IDS_MODE_IMAGE_NETWARE, IDB_MODE_IMAGE);
    addWith(ProfileRight::RestoreBySession, DTMM_RESTORE_BY_SESSION, IDS_MODE_BY_SESSION, IDB_MODE_BY_SESSION);
}

void ModeCombo::AddMediaModes() {
    Add(DTMM_MEDIA, IDS_MODE_MEDIA, IDB_MODE_MEDIA);
    Add(DTMM_TROT, IDS_MODE_ROTATION, IDB_MODE_ROTATION);
}

void ModeCombo::Add(ExplorerMode mode, UINT textId, UINT bitmapId) {
    const int index = AddString(LoadText(textId));
    if (index < 0) return;
    auto picture = std::make_unique<CBitmap>();
    picture->LoadBitmap(bitmapId);
    SetItemDataPtr(index, picture->GetSafeHandle());
    m_entries.push_back({mode, std::move(picture)});
}

int ModeCombo::IndexOf(int mode) const {
    const auto entry = std::ranges::find(m_entries, mode, &Entry::mode);
    return entry == m_entries.end() ? -1 : static_cast<int>(entry - m_entries.begin());
}

int ModeCombo::ModeAt(int index) const {
    return index >= 0 && index < std::ssize(m_entries) ? m_entries[index].mode : DTMM_NONE;
}
