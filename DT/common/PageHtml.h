#pragma once

// What the property pages of tree items and of device objects have in common.

#include "framework/String.h"

// The HTML for a text, whatever it holds. It may also stand in a quoted attribute.
CString EscapeHtml(std::string_view text);

// The same for the value of a row; an empty one keeps its cell from collapsing.
CString ValueHtml(std::string_view text);

// The console chooses between the normal style and the old, flat one.
bool IsOldPageStyle();
inline const char* ByPageStyle(const char* normal, const char* old) {
    return IsOldPageStyle() ? old : normal;
}

// The values that fill the format of a tab.
struct TabLook {
    const char* imageCell;
    const char* leftImage;
    const char* titleCell;
    const char* linkClass;
    const char* rightImage;
};
TabLook LookOfTab(bool selected);
CString FormatTab(const char* format, const TabLook& look, const CString& name, int index);

struct RowClasses {
    const char* label;
    const char* value;
};
RowClasses ClassesOfRow(bool standAlone);

CString MakeGroupRow(const CString& title);
CString FrameRows(const CString& rows, const char* paddingClass = "maincontentpadding");

inline constexpr char kTabStripHead[] =
    R"(<table width="100%%" border="0" cellpadding="0" cellspacing="0" class="maintabstable">)";
inline constexpr char kUnderTabsTable[] =
    R"(<table cellpadding="0" cellspacing="0"  width="100%%" border="0"><tr class="undertabs_old"><td></td></tr></table>)";
inline constexpr char kSpacerRow[] = R"(<tr><td colspan="2">&nbsp;</td></tr>)";

inline constexpr char kTabsHolder[] = "TabsHolder";
inline constexpr char kPropertiesHolder[] = "PropertiesHolder";
inline constexpr char kCommandsHolder[] = "CommandsHolder";
inline constexpr char kTitleHolder[] = "Title";
inline constexpr char kDescriptionHolder[] = "Description";
inline constexpr char kExtendedHolder[] = "IDFrame";
inline constexpr const char* kPageHolders[] = {kTabsHolder,  kPropertiesHolder,  kCommandsHolder,
                                               kTitleHolder, kDescriptionHolder, kExtendedHolder};
