/*
 * Fills an owner-drawn combo box with the modes that an explorer may switch to, and translates
 * between list positions and mode numbers. Each entry pairs a mode with the bitmap drawn beside
 * it, in the order of the combo's items. CreateIn must come before modes are added, and
 * RemoveModes before the list is filled afresh.
 */
#include "DT/explorer/ModeCombo.h"

#include <algorithm>

#include "DT/explorer/ExplorerIds.h"
#include "DT/platform/Console.h"
#include "DT/platform/ServerInfo.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"
#include "framework/controls/ComboBox.h"

namespace {

// Written for 96 dpi; its place and its size are each laid out once at the explorer's density, which widens it for
// larger fonts as well.
constexpr RECT kRect = {2, 2, 232, 115};
constexpr int kExtraForLongWords = 100;

// The names of the modes are longer in some languages.
int ExtraWidth() {
    int extra = 0;
    const LanguageId language = KSVctlGetLanguageId();
    if (language == LanguageId::French) extra += kExtraForLongWords;
    if (language == LanguageId::German) extra += 2 * kExtraForLongWords;
    return extra;
}

}  // namespace

bool ModeCombo::CreateIn(CWnd& explorer) {
    // There is no sorting style, so items stay in the order added and their indexes match
    // m_entries.
    constexpr DWORD kStyle =
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    CRect box = kRect;
    box.right += ExtraWidth();
    const int dpi = DpiOf(explorer.m_hWnd);
    // At 144 dpi the corner 2,2 moves to 3,3 and the width of 230 becomes 345.
    const CRect rect{ScaleForDpi(box.TopLeft(), dpi), ScaleForDpi(box.Size(), dpi)};
    if (!Create(kStyle, rect, &explorer, IDC_EXPLORER_MODE)) return false;
    SetFont(KSData.GetDialogFont(), FALSE);
    FitComboBoxToDensity(m_hWnd);
    return true;
}

void ModeCombo::AddRestoreModes(const CString& server, ServerType type) {
    const auto addWith = [&](ProfileRight right, ExplorerMode mode, UINT textId, UINT bitmapId) {
        if (GetProfileRight(server, right)) Add(mode, textId, bitmapId);
    };
    addWith(ProfileRight::RestoreByTree, DTMM_RESTORE_BY_TREE, IDS_MODE_BY_TREE, IDB_MODE_BY_TREE);
    addWith(ProfileRight::RestoreByTape, DTMM_RESTORE_BY_TAPE, IDS_MODE_BY_TAPE, IDB_MODE_BY_TAPE);
    addWith(ProfileRight::RestoreByQuery, DTMM_RESTORE_BY_QUERY, IDS_MODE_BY_QUERY, IDB_MODE_BY_QUERY);
    // The image mode depends on the server's type rather than on a profile right, and only its
    // text differs between the two.
    if (type == ServerType::Windows) Add(DTMM_RESTORE_MODE4, IDS_MODE_IMAGE_WINDOWS, IDB_MODE_IMAGE);
    if (type == ServerType::NetWare) Add(DTMM_RESTORE_MODE4, IDS_MODE_IMAGE_NETWARE, IDB_MODE_IMAGE);
    addWith(ProfileRight::RestoreBySession, DTMM_RESTORE_BY_SESSION, IDS_MODE_BY_SESSION, IDB_MODE_BY_SESSION);
}

void ModeCombo::AddMediaModes() {
    Add(DTMM_MEDIA, IDS_MODE_MEDIA, IDB_MODE_MEDIA);
    Add(DTMM_TROT, IDS_MODE_ROTATION, IDB_MODE_ROTATION);
}

void ModeCombo::RemoveModes() {
    // The items go first, because their data are handles of bitmaps that clearing the entries
    // destroys.
    ResetContent();
    m_entries.clear();
}

void ModeCombo::Add(ExplorerMode mode, UINT textId, UINT bitmapId) {
    const int index = AddString(LoadText(textId));
    // A failed insertion adds no entry either, which keeps both lists in step.
    if (index < 0) return;
    auto picture = std::make_unique<CBitmap>();
    picture->LoadBitmap(bitmapId);
    // The combo gets just the handle; the entry below owns the bitmap and must outlive the item.
    SetItemDataPtr(index, picture->GetSafeHandle());
    m_entries.push_back({mode, std::move(picture)});
}

int ModeCombo::IndexOf(int mode) const {
    const auto entry = std::ranges::find(m_entries, mode, &Entry::mode);
    return entry == m_entries.end() ? -1 : static_cast<int>(entry - m_entries.begin());
}

int ModeCombo::ModeAt(int index) const {
    // An index of -1, as for no selection, gives DTMM_NONE.
    return index >= 0 && index < std::ssize(m_entries) ? m_entries[index].mode : DTMM_NONE;
}
