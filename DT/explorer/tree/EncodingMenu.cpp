/*
 * Builds the encoding sub-menu and translates between its command ids and code pages. The first
 * LendTo fills the menu from a sorted list that all menus share, and until then both translations
 * give 0. An id is simply a first id plus a position, either among the recent entries or in that
 * list, so neither order may change once the menu is filled. The menu handle belongs to this class
 * and is only lent to a context menu.
 */
#include "DT/explorer/tree/EncodingMenu.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "DT/explorer/tree/TreePaneIds.h"
#include "framework/Resources.h"

namespace {

using Lan_Item = EncodingMenu::Lan_Item;
using CodePageList = EncodingMenu::CodePageList;

// The ids from 50000 up to 50004 leave room for 50004 - 50000 = 4 recent entries.
constexpr size_t kMaxRecent = kFirstEncodingCommand - kFirstRecentEncodingCommand;
constexpr UINT kSupportedCodePages[] = {1252, 1255, 20936, 28591, 28605, 932, 936, 949, 950, 54936, 65000, 65001};

// The recent entry that the next new code page replaces. All menus take turns in one rotation.
size_t g_recentSlot = 0;

// The system's enumeration hands its callback no context.
CodePageList* g_enumerated = nullptr;

// The system reports "1252  (ANSI - Latin I)"; the menu shows the description alone.
CString Description(std::string_view name) {
    // Text without a parenthesis is kept whole; otherwise "1252  (ANSI - Latin I)" becomes "ANSI -
    // Latin I".
    if (const size_t open = name.find('('); open != name.npos) name.remove_prefix(open);
    while (name.starts_with('(')) name.remove_prefix(1);
    while (name.ends_with(')')) name.remove_suffix(1);
    return CString(name.data(), static_cast<int>(name.size()));
}

// Runs only inside LoadLocaleCodePages, while g_enumerated points to its list.
BOOL CALLBACK EnumCodePagesProc(char* numberText) {
    const UINT number = std::strtoul(numberText, nullptr, 10);
    CPINFOEXA info{};
    if (std::ranges::count(kSupportedCodePages, number) != 0 && ::GetCPInfoExA(number, 0, &info)) {
        g_enumerated->push_back({number, Description(info.CodePageName)});
    }
    // TRUE continues the enumeration, also after a code page that was skipped.
    return TRUE;
}

// The installed code pages are enumerated once while any menu holds the list, and freed with the last.
std::shared_ptr<const CodePageList> LoadLocaleCodePages() {
    // A weak pointer, so that this static does not itself keep the list alive.
    static std::weak_ptr<const CodePageList> shared;
    if (auto list = shared.lock()) return list;

    auto list = std::make_shared<CodePageList>();
    g_enumerated = list.get();
    ::EnumSystemCodePagesA(EnumCodePagesProc, CP_INSTALLED);
    g_enumerated = nullptr;
    // Sorted before it is shared, because positions in it become command ids.
    std::ranges::sort(*list, [](const Lan_Item& a, const Lan_Item& b) { return a.name.Compare(b.name) < 0; });
    shared = list;
    return list;
}

}  // namespace

EncodingMenu::EncodingMenu() : m_installed(LoadLocaleCodePages()) {}

EncodingMenu::~EncodingMenu() {
    // Destroys the sub-menu of all code pages too, as it is attached to this one.
    if (m_menu) ::DestroyMenu(m_menu);
}

void EncodingMenu::LendTo(HMENU contextMenu) {
    if (!m_menu) Fill();
    if (::GetMenuItemCount(contextMenu) > 0) ::AppendMenuA(contextMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(contextMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(m_menu), LoadText(IDS_ENCODING_MENU));
}

void EncodingMenu::TakeBackFrom(HMENU contextMenu) const {
    const int last = ::GetMenuItemCount(contextMenu) - 1;
    // Removing, unlike deleting, keeps the sub-menu's handle valid for the next loan. Left
    // attached, it would be destroyed together with the context menu. The separator stays behind.
    if (m_menu && last >= 0 && ::GetSubMenu(contextMenu, last) == m_menu) {
        ::RemoveMenu(contextMenu, last, MF_BYPOSITION);
    }
}

void EncodingMenu::Fill() {
    m_menu = ::CreatePopupMenu();
    const HMENU all = ::CreatePopupMenu();
    // The first four code pages get two ids: the one at index 2 is both 50002 and 50006.
    for (UINT index = 0; const Lan_Item& codePage : *m_installed) {
        if (index < kMaxRecent) {
            ::AppendMenuA(m_menu, MF_STRING, kFirstRecentEncodingCommand + index, codePage.name);
            m_recent.push_back(codePage.number);
        }
        ::AppendMenuA(all, MF_STRING, kFirstEncodingCommand + index++, codePage.name);
    }
    ::AppendMenuA(m_menu, MF_POPUP, reinterpret_cast<UINT_PTR>(all), LoadText(IDS_ENCODING_MENU_ALL));
}

UINT EncodingMenu::CodePageOf(UINT command) const {
    // Smaller commands must be refused here, as the unsigned subtraction below would wrap around.
    if (!m_menu || command < kFirstRecentEncodingCommand) return 0;
    if (const size_t recent = command - kFirstRecentEncodingCommand; recent < kMaxRecent) {
        return recent < m_recent.size() ? m_recent[recent] : 0;
    }
    const size_t index = command - kFirstEncodingCommand;
    return index < m_installed->size() ? (*m_installed)[index].number : 0;
}

UINT EncodingMenu::CommandOf(UINT codePage) const {
    const auto found = std::ranges::find(*m_installed, codePage, &Lan_Item::number);
    if (!m_menu || found == m_installed->end()) return 0;
    // Gives the id in the full list, never that of a recent entry.
    return kFirstEncodingCommand + static_cast<UINT>(found - m_installed->begin());
}

void EncodingMenu::MarkRecent(UINT command) {
    // An unknown command gives code page 0, which is not in the list, so nothing is marked.
    const auto codePage = std::ranges::find(*m_installed, CodePageOf(command), &Lan_Item::number);
    if (codePage == m_installed->end()) return;

    // Fill appends the recent entries first, so an index in m_recent is also a menu position.
    UINT position = static_cast<UINT>(std::ranges::find(m_recent, codePage->number) - m_recent.begin());
    if (position == m_recent.size()) {
        // A code page can only be missing when all four recent entries exist.
        position = g_recentSlot;
        // Slots are replaced in the order 0, 1, 2, 3, 0. The entry keeps its command id and
        // changes only its text and code page.
        g_recentSlot = (g_recentSlot + 1) % kMaxRecent;
        m_recent[position] = codePage->number;
        ::ModifyMenuA(m_menu, position, MF_BYPOSITION, kFirstRecentEncodingCommand + position, codePage->name);
    }
    ::CheckMenuRadioItem(m_menu, 0, m_recent.size() - 1, position, MF_BYPOSITION);
}
