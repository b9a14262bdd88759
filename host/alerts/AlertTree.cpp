// A plain editor of alert configurations: a tree with the configuration at its root and the recipients below it.

#include "DT/platform/AlertTree.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "DT/platform/ProductInfo.h"
#include "framework/App.h"
#include "framework/Dialog.h"
#include "framework/Resources.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/TreeCtrl.h"
#include "host/alerts/RecipientIds.h"
#include "host/site/Faults.h"

namespace {

constexpr int kChannelCount = std::size(kAlertChannelSlots);
constexpr int kMaxRecipients = 1000;
// The key that Describe gives out and that a caller must hand back with kCopyConfig.
constexpr DWORD kConfigKey = 1;
// The item data of the root. Recipients carry their index, which is never negative, so the two
// cannot be confused.
constexpr LPARAM kRootData = -1;

// The library's own numbers for its messages and for the kind of a closed entry, which callers use as they were built
// with them.
enum Message : UINT {
    kAddRecipient = WM_USER + 1,
    kEditRecipient = WM_USER + 2,
    kRemoveRecipient = WM_USER + 3,
    kGetCurrentConfig = WM_USER + 8,
    kCopyConfig = WM_USER + 9,
    kNewConfig = WM_USER + 10,
    kReset = WM_USER + 11,
    kGetCount = WM_USER + 13,
    kGetKind = WM_USER + 14,
};
constexpr LRESULT kClosedKind = 9;

struct Recipient {
    int channel = 0;
    CString address;
};

struct HelpPlace {
    CString file;
    int topic = 0;
};

// One place for the whole process: SetHelpFilePathEx fills it and each recipient dialog reads it
// when its help button is pressed.
HelpPlace& RecipientHelp() {
    static HelpPlace place;
    return place;
}

CString ChannelName(int channel) {
    return LoadText(IDS_RECIPIENT_FIRST_CHANNEL + channel);
}

// Works on its own copy of a recipient. The caller takes m_recipient back after IDOK, so a
// cancelled dialog changes nothing in the tree.
class RecipientDialog : public CDialog {
public:
    RecipientDialog(const Recipient& recipient, CWnd* parent)
        : CDialog(IDD_RECIPIENT, parent), m_recipient(recipient) {}

    Recipient m_recipient;

protected:
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, IDC_RECIPIENT_CHANNEL, m_channels);
        // The exchange runs when the dialog opens and again when it is saved. Starting at the
        // present count adds the names only once, and they must be there before the index below
        // can select one.
        for (int channel = m_channels.GetCount(); channel < kChannelCount; ++channel) {
            m_channels.AddString(ChannelName(channel));
        }
        DDX_CBIndex(dx, IDC_RECIPIENT_CHANNEL, m_recipient.channel);
        DDX_Text(dx, IDC_RECIPIENT_ADDRESS, m_recipient.address);
        // One character less than the field, which leaves room for the final null.
        DDV_MaxChars(dx, m_recipient.address, kAlertFieldSize - 1);
        if (dx->m_bSaveAndValidate && m_recipient.address.IsEmpty()) {
            AfxMessageBox(IDS_RECIPIENT_NO_ADDRESS, MB_ICONSTOP);
            dx->Fail();
        }
    }

private:
    void OnHelp() { VarnProdShowHelp(m_hWnd, RecipientHelp().file, HELP_CONTEXT, RecipientHelp().topic); }

    CComboBox m_channels;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecipientDialog, CDialog)
    ON_BN_CLICKED(IDHELP, &RecipientDialog::OnHelp)
END_MESSAGE_MAP()

std::vector<Recipient> ReadRecipients(const void* data) {
    std::vector<Recipient> recipients;
    // No data means a configuration without recipients.
    if (!data) return recipients;

    AlertConfigHeader header;
    // Copied out, so `data` may have any alignment.
    std::memcpy(&header, data, sizeof(header));
    const char* field = static_cast<const char*>(data) + sizeof(header);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        // The fields follow the header without gaps, channel after channel, and only the counts
        // tell where one channel ends. With counts of 2 and 1 for the first two channels, the
        // first two fields belong to channel 0 and the third to channel 1.
        for (int i = 0; i < header.counts[kAlertChannelSlots[channel]]; ++i, field += kAlertFieldSize) {
            // A field that is full and has no null yields its first kAlertFieldSize - 1
            // characters.
            recipients.push_back({channel, CString(field, strnlen(field, kAlertFieldSize - 1))});
        }
    }
    return recipients;
}

// Deletes itself with its window.
class AlertTree : public CTreeCtrl {
public:
    void ShowConfiguration(const char* name, std::vector<Recipient> recipients) {
        m_hasConfig = true;
        m_name = name;
        m_recipients = std::move(recipients);
        Fill(kRootData);
    }

    // Stays false until the window exists. If creation fails, the unique_ptr in
    // CreateAlertExtendedTree still owns the object, and a delete in PostNcDestroy would be a
    // second one.
    bool m_ownsItself = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void PostNcDestroy() override {
        if (m_ownsItself) delete this;
    }

private:
    void Fill(LPARAM selected);
    void Reset();
    LPARAM SelectedRecipient() const;
    void Edit(LPARAM index);
    void Remove(LPARAM index);
    const AlertTreeConfig* Describe();
    void CopyTo(char* data) const;

    bool m_hasConfig = false;
    CString m_name;
    std::vector<Recipient> m_recipients;  // by channel
    // Callers of kGetCurrentConfig get a pointer to this member, so the next such request
    // overwrites what they see.
    AlertTreeConfig m_description{};
};

// Builds the whole tree anew, because each item holds its index in m_recipients and an insertion
// or removal shifts those behind it. An index that matches no recipient, such as kRootData,
// selects the root.
void AlertTree::Fill(LPARAM selected) {
    DeleteAllItems();
    const HTREEITEM root = InsertItem(m_name);
    SetItemData(root, kRootData);
    HTREEITEM current = root;
    for (LPARAM index = 0; index < std::ssize(m_recipients); ++index) {
        const Recipient& recipient = m_recipients[index];
        const HTREEITEM item = InsertItem(ChannelName(recipient.channel) + ": " + recipient.address, root);
        SetItemData(item, index);
        if (index == selected) current = item;
    }
    Expand(root, TVE_EXPAND);
    SelectItem(current);
}

void AlertTree::Reset() {
    m_hasConfig = false;
    m_recipients.clear();
    DeleteAllItems();
}

LPARAM AlertTree::SelectedRecipient() const {
    const HTREEITEM item = GetSelectedItem();
    // No selection counts as the root.
    return item ? static_cast<LPARAM>(GetItemData(item)) : kRootData;
}

// On the root this adds a recipient.
void AlertTree::Edit(LPARAM index) {
    RecipientDialog dialog(index == kRootData ? Recipient() : m_recipients[index], GetParent());
    if (!m_hasConfig || dialog.DoModal() != IDOK) return;

    // The old entry goes first, then the new one is placed behind the last of its channel. With
    // channels 0, 0, 1, moving the first to channel 1 leaves 0, 1 and inserts at index 2. This
    // keeps the list sorted by channel, which upper_bound needs and the data format depends on.
    if (index != kRootData) m_recipients.erase(m_recipients.begin() + index);
    const auto place = std::ranges::upper_bound(m_recipients, dialog.m_recipient.channel, {}, &Recipient::channel);
    const auto inserted = m_recipients.insert(place, dialog.m_recipient);
    Fill(inserted - m_recipients.begin());
}

void AlertTree::Remove(LPARAM index) {
    m_recipients.erase(m_recipients.begin() + index);
    // Selects the recipient that moved up into the gap, or the one before it if the last was
    // removed. When none is left the result is -1, which is kRootData.
    Fill(std::min<LPARAM>(index, std::ssize(m_recipients) - 1));
}

const AlertTreeConfig* AlertTree::Describe() {
    // The size is exactly what CopyTo writes, so a caller can allocate its buffer from it.
    m_description = {kConfigKey, m_name, sizeof(AlertConfigHeader) + m_recipients.size() * kAlertFieldSize};
    return m_hasConfig ? &m_description : nullptr;
}

// Writes the format that ReadRecipients reads. The buffer must have the size that Describe
// reports. The header goes in last, since its counts are gathered while the fields are written.
void AlertTree::CopyTo(char* data) const {
    AlertConfigHeader header{};
    char* next = data + sizeof(header);
    for (const Recipient& recipient : m_recipients) {
        ++header.counts[kAlertChannelSlots[recipient.channel]];
        // Cleared for each recipient, so the bytes behind a short address are zero.
        char field[kAlertFieldSize] = {};
        CopyText(field, recipient.address);
        next = std::ranges::copy(field, next).out;
    }
    std::memcpy(data, &header, sizeof(header));
}

LRESULT AlertTree::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kAddRecipient:
            // The press of the first button comes with -1; any other value adds nothing.
            if (static_cast<LPARAM>(wParam) == kRootData) Edit(kRootData);
            return 0;
        case kEditRecipient:
        case kRemoveRecipient:
            // The root is no recipient, so there is nothing to edit or remove.
            if (const LPARAM index = SelectedRecipient(); index == kRootData) {
                MessageBeep(MB_OK);
            } else if (message == kEditRecipient) {
                Edit(index);
            } else {
                Remove(index);
            }
            return 0;
        case kGetCurrentConfig: return reinterpret_cast<LRESULT>(Describe());
        case kCopyConfig:
            // Any other key copies nothing and returns 0.
            if (wParam == kConfigKey) CopyTo(reinterpret_cast<char*>(lParam));
            return wParam == kConfigKey;
        case kNewConfig:
            // A new configuration is asked for with 0; the tree refuses any other value.
            if (wParam != 0 || host::faults::Hit("ATM_NEWCONFIG")) return FALSE;
            ShowConfiguration(reinterpret_cast<const char*>(lParam), {});
            return TRUE;
        case kReset: Reset(); return 0;
        // The root counts too: a configuration with three recipients gives 4, and an empty tree
        // gives 0.
        case kGetCount: return m_hasConfig ? 1 + std::ssize(m_recipients) : 0;
        // Answers 0 while there is room for another recipient, and kClosedKind when the limit is
        // reached or no configuration is shown.
        case kGetKind: return m_hasConfig && std::ssize(m_recipients) < kMaxRecipients ? 0 : kClosedKind;
        default: return CTreeCtrl::WindowProc(message, wParam, lParam);
    }
}

}  // namespace

// Puts the tree in the place of a control from the dialog template, with its rectangle, its id and
// its position in the tab order. On failure it returns null and the placeholder stays.
HWND CreateAlertExtendedTree(HWND placeholder, int /*mode*/) {
    CRect rect;
    if (host::faults::Hit(__func__) || !::GetWindowRect(placeholder, &rect)) return nullptr;
    CWnd* const parent = CWnd::FromHandle(::GetParent(placeholder));
    // GetWindowRect gives screen coordinates, while a child window is placed in those of its
    // parent's client area.
    parent->ScreenToClient(&rect);

    auto tree = std::make_unique<AlertTree>();
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASLINES | TVS_SHOWSELALWAYS;
    if (!tree->CreateEx(WS_EX_CLIENTEDGE, kStyle, rect, parent, ::GetDlgCtrlID(placeholder))) {
        return nullptr;
    }
    tree->SendMessage(WM_SETFONT, parent->SendMessage(WM_GETFONT));
    ::SetWindowPos(tree->m_hWnd, placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::DestroyWindow(placeholder);
    // From here on the window owns the object, and PostNcDestroy deletes it.
    tree->m_ownsItself = true;
    return tree.release()->m_hWnd;
}

void SetHelpFilePathEx(const char* helpFile, const int* topics, int count) {
    // Only the first topic is kept, or 0 if there are none.
    RecipientHelp() = {helpFile, count > 0 ? topics[0] : 0};
}

void SetConfigurationExtended(HWND tree, const char* name, const void* data) {
    // A handle that does not belong to such a tree is passed over.
    if (auto* const editor = dynamic_cast<AlertTree*>(CWnd::FromHandle(tree))) {
        editor->ShowConfiguration(name, ReadRecipients(data));
    }
}
