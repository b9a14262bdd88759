/*
 * Builds HTML fragments for property pages: tabs, group rows and the frame around rows.
 * IsOldPageStyle reads the console's setting anew at each call and decides which classes and
 * images they use. Names and titles are escaped here before they enter a format, but rows given to
 * FrameRows must be HTML already.
 */
#include "DT/common/PageHtml.h"

#include "DT/platform/Console.h"

namespace {

constexpr char kGroupRow[] = R"(<tr><td class="%s" colspan="2"><b>%s</b></td></tr>)";
// Takes the border class, then the padding class. It is a format, so its percent signs are
// doubled.
constexpr char kFrameHead[] =
    R"(<table width="100%%" border="0" cellpadding="0" cellspacing="0"><tr><td colspan="3" class="%s">)"
    R"(<table width="100%%" border="0" cellpadding="0" cellspacing="0" class="%s"><tr><td>)"
    R"(<table width="100%%" border="0" cellpadding="0" cellspacing="0">)";
constexpr char kFrameTail[] = "</table></td></tr></table></td></tr></table>";

constexpr char kHiddenCell[] = R"(style="display:none;")";
constexpr TabLook kSelectedTab{"", "GIF/GIF_SELECTED_TAB_LEFT", R"(background="GIF/GIF_SELECTED_TAB_TITLE")", "seltab",
                               "GIF/GIF_SELECTED_TAB_RIGHT"};
constexpr TabLook kUnselectedTab{"", "GIF/GIF_UNSELECTED_TAB_LEFT", R"(background="GIF/GIF_UNSELECTED_TAB_TITLE")",
                                 "tab", "GIF/GIF_UNSELECTED_TAB_RIGHT"};
constexpr TabLook kOldSelectedTab{kHiddenCell, "", R"(class="title_seltab_old")", "seltab_old", ""};
constexpr TabLook kOldUnselectedTab{kHiddenCell, "", R"(class="title_tab_old")", "tab_old", ""};

}  // namespace

// None of these four can be the second byte of a double-byte character.
CString EscapeHtml(std::string_view text) {
    CString html;
    // One pass over the source, so the ampersand of an inserted entity is not escaped again.
    for (const char character : text) {
        switch (character) {
            case '&': html += "&amp;"; break;
            case '<': html += "&lt;"; break;
            case '>': html += "&gt;"; break;
            case '"': html += "&quot;"; break;
            default: html += character;
        }
    }
    return html;
}

CString ValueHtml(std::string_view text) {
    return text.empty() ? "&nbsp;" : EscapeHtml(text);
}

bool IsOldPageStyle() {
    constexpr WORD kFirstNormalLevel = 11;
    // With the flag set, level 10 gives the old style and 11 the normal one; without it the level
    // does not matter.
    return KSData.m_styleFlag != 0 && KSData.m_styleLevel < kFirstNormalLevel;
}

TabLook LookOfTab(bool selected) {
    if (IsOldPageStyle()) return selected ? kOldSelectedTab : kOldUnselectedTab;
    return selected ? kSelectedTab : kUnselectedTab;
}

CString FormatTab(const char* format, const TabLook& look, const CString& name, int index) {
    const CString escaped = EscapeHtml(name);
    // The format must take these ten values in this order: the sixth is a number, the others are
    // strings.
    return FormatString(format, look.imageCell, look.leftImage, look.titleCell, look.linkClass, escaped, index,
                        "tab:" + escaped, escaped, look.imageCell, look.rightImage);
}

RowClasses ClassesOfRow(bool standAlone) {
    if (IsOldPageStyle()) return {"prop_old", "value_old"};
    return standAlone ? RowClasses{"propStandAlone", "valueStandAlone"} : RowClasses{"prop", "value"};
}

CString MakeGroupRow(const CString& title) {
    return FormatString(kGroupRow, ByPageStyle("group", "group_old"), EscapeHtml(title));
}

CString FrameRows(const CString& rows, const char* paddingClass) {
    if (rows.IsEmpty()) return rows;
    // The rows are joined after formatting, so a percent sign in them is not read as a conversion.
    return FormatString(kFrameHead, ByPageStyle("contentBorder", "classNone"), paddingClass) + rows + kFrameTail;
}
