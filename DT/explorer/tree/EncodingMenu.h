#pragma once

#include <memory>
#include <vector>

#include "framework/String.h"
#include "framework/Win32.h"

// The commands of the encoding menu. The job window handles the whole range.
inline constexpr UINT kFirstRecentEncodingCommand = 50000;
inline constexpr UINT kFirstEncodingCommand = 50004;
inline constexpr UINT kLastEncodingCommand = 50200;

// The sub-menu in which the code page of an agent's names is chosen: the four used last, then all that are installed.
class EncodingMenu {
public:
    // A code page and the name that the menu shows for it.
    struct Lan_Item {
        UINT number;
        CString name;
    };
    using CodePageList = std::vector<Lan_Item>;

    EncodingMenu();
    EncodingMenu(const EncodingMenu&) = delete;
    EncodingMenu& operator=(const EncodingMenu&) = delete;
    ~EncodingMenu();

    // Appends this menu to a context menu. Take it back before that menu is destroyed.
    void LendTo(HMENU contextMenu);
    void TakeBackFrom(HMENU contextMenu) const;

    // Both give 0 for what the menu does not hold.
    UINT CodePageOf(UINT command) const;
    UINT CommandOf(UINT codePage) const;

    // Marks the command's code page among the recent entries, replacing one of them when it is not there.
    void MarkRecent(UINT command);

private:
    void Fill();

    std::shared_ptr<const CodePageList> m_installed;  // Sorted by name; shared by all menus that exist.
    HMENU m_menu = nullptr;
    std::vector<UINT> m_recent;
};
