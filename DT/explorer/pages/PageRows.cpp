#include "DT/explorer/pages/PageRows.h"

#include <utility>

#include "DT/platform/Console.h"
#include "DT/platform/Tools.h"
#include "framework/Resources.h"

namespace {

constexpr char kTab[] =
    R"(<table border="0" cellspacing="0" cellpadding="0"><tr><td %s><img id="TabLeft" src="%s" width="16"></td>)"
    R"(<td id="TabTitle" nowrap %s><a id="kstab" class="%s" )"
    R"html(onfocus="changecolor(this, &quot;%s&quot;,&quot;%d&quot)" HREF="%s">%s</a></td>)html"
    R"(<td %s><img id="TabRight" src="%s" width="16"></td></tr></table>)";
constexpr char kLineCell[] = R"(<td width="100%%" background="GIF/GIF_UNDER_TABS_LINE">&nbsp;</td>)";
constexpr char kOldLineCell[] = R"(<td width="100%%" class="tabsline_old">&nbsp;</td>)";
constexpr char kEmptyStrip[] =
    R"(<table border="0" cellspacing="0" cellpadding="0" class="maintabstable"><tr><td>%s</td></tr></table>)";
constexpr char kHeaderRow[] = R"(<tr><td class="%s"><b>%s</b></td><td class="%s"><b>%s</b></td></tr>)";
constexpr char kPropertyRow[] = R"(<tr><td class="%s" wrap>%s</td><td class="%s">%s</td></tr>)";
constexpr char kSpanRow[] = R"(<tr><td class="%s" colspan="2">%s%s%s</td></tr>)";

}  // namespace

CString MakeTabStrip(const CString& title) {
    if (title.IsEmpty()) return FormatString(kEmptyStrip, EscapeHtml(LoadText(IDS_PAGE_NOTHING)));
    return CString{kTabStripHead} + "<tr><td>" + FormatTab(kTab, LookOfTab(true), title, 0) +
           ByPageStyle(kLineCell, kOldLineCell) + "</td>" + ByPageStyle(kLineCell, "") + "</tr></table>" +
           ByPageStyle("", kUnderTabsTable);
}

CString MakeHeaderRow(const CString& left, const CString& right) {
    return kSpacerRow + FormatString(kHeaderRow, ByPageStyle("header_left", "header_old"), EscapeHtml(left),
                                     ByPageStyle("header_right", "header_old"), EscapeHtml(right));
}

CString MakeHtmlPropertyRow(const CString& label, const CString& valueHtml, bool standAlone) {
    const RowClasses classes = ClassesOfRow(standAlone);
    return FormatString(kPropertyRow, classes.label, EscapeHtml(label), classes.value, valueHtml);
}

CString MakePropertyRow(const CString& label, CString value, bool standAlone) {
    return MakeHtmlPropertyRow(label, ValueHtml(value.TrimLeft(' ')), standAlone);
}

CString MakeSpanRow(const CString& text, bool bold, bool standAlone) {
    return FormatString(kSpanRow, ClassesOfRow(standAlone).label, bold ? "<b>" : "", EscapeHtml(text),
                        bold ? "</b>" : "");
}

CString MakeGroup(const std::vector<PageRow>& rows, UINT titleId, FirstRow first) {
    CString html = MakeGroupRow(LoadText(titleId));
    bool standAlone = first == FirstRow::StandsAlone;
    for (const PageRow& row : rows) {
        // A label that a title also uses has a tab where the others have their colon.
        CString label = LoadText(row.labelId);
        label.Replace('\t', ':');
        html += MakePropertyRow(label, row.value, std::exchange(standAlone, false));
    }
    return html;
}

CString NormalizeSlashes(const char* path) {
    CString text = path;
    for (const char* slashes : {R"(\/\)", R"(\/)", "/"}) text.Replace(slashes, "\\");
    return text;
}

CString NumberText(ULONGLONG number) {
    char text[64];
    const auto high = static_cast<DWORD>(number >> 32);
    const auto low = static_cast<DWORD>(number);
    return high != 0 ? VHToolFormatNumber64(text, high, low) : VHToolFormatNumber(text, low);
}

CString TimeText(std::time_t time) {
    char text[128];
    return KSUtil.DateTimeToString(time, text);
}
