#include "DT/devviews/html/ObjectHtmlView.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>

#include "DT/common/PageHtml.h"
#include "DT/devviews/providers/ProviderManager.h"
#include "DT/devviews/views/ProviderAccess.h"
#include "DT/platform/Console.h"
#include "framework/App.h"

namespace {

constexpr UINT kFirstObjectCommand = 0x8000;
constexpr UINT kLastObjectCommand = 0xDFFF;
constexpr UINT kCommandThatReplacesObject = 0x8001;

constexpr std::string_view kTabScheme = "tab:";
constexpr std::string_view kCommandScheme = "comm:";

constexpr char kTab[] =
    R"(<table border="0" cellspacing="0" cellpadding="0" ><tr><td %s><img id="TabLeft" src="%s" width="16" ></td>)"
    R"(<td id="TabTitle" nowrap %s ><a id="kstab" class="%s" )"
    R"html(onfocus="changecolor(this, &quot;%s&quot;,&quot;%d&quot)" HREF="%s">%s</a></td>)html"
    R"(<td %s><img id="TabRight" src="%s" width="16" ></td></tr></table>)";
constexpr char kEndOfTabs[] = R"(<td width="100%%" background="GIF/GIF_UNDER_TABS_LINE"></td>)";
constexpr char kOldEndOfTabs[] = R"(<td width="100%%" class="tabsline_old"></td>)";
constexpr char kPropertyRow[] = R"(<tr><td class="%s">%s</td><td class="%s">%s</td></tr>)";
constexpr char kCommandsFrame[] =
    R"(<table width="100%%" border="0" cellpadding="0" cellspacing="0" class="%s"><tr><td>)"
    R"(<table width="100%%" border="0" cellpadding="0" cellspacing="0" class="%s">%s</td></tr></table></td></tr></table>)";
constexpr char kCommandRow[] =
    R"(<tr><td width="14" class="%s"><a id="kscomm" href="comm:%d" class="%s" )"
    R"html(onmouseover="mousein(this)" onmouseout="mouseout(this)">)html"
    R"(<img src="GIF/GIF_ARROW_SMALL" border="0" width="14" height="14" style="position: relative;" align="center">)"
    R"(</a></td><td class="%s"><a id="kscomm" href="comm:%d" class="%s" )"
    R"html(onmouseover="mousein(this)" onmouseout="mouseout(this)">%s</a></td></tr>)html";
constexpr char kExtendedFrame[] = R"(<IFRAME frameborder=0 width=700 height=700 SRC="%s"></IFRAME>)";
// A part that could be read is HTML that goes into the page as it is.
constexpr char kExtendedText[] = "<DIV>%s</DIV>";

CString TabLink(const CString& name) {
    return kTabScheme + name;
}

// Nothing for a value that has no text form.
std::optional<CString> TextOf(const DMVariant& value) {
    if (value.vt == VT_DATE) {
        char text[128];
        const bool isTime = value.date > 0 && value.date <= std::numeric_limits<std::time_t>::max();
        return isTime ? KSUtil.DateTimeToString(static_cast<std::time_t>(value.date), text) : "";
    }
    DMVariant text = value;
    if (FAILED(::VariantChangeType(&text, &text, 0, VT_BSTR))) return {};
    return text.Text();
}

CString ReadExtendedPart(const CString& url) {
    const CString scheme = url.Left(url.Find(':'));
    if (scheme == "res") return LoadHtmlResource(url).value_or("");
    if (scheme != "file" || url.Find('\\') < 0) return {};
    std::ifstream file{url.Mid(url.Find('\\') + 2).Str()};
    return std::string{std::istreambuf_iterator<char>{file}, {}};
}

}  // namespace

IMPLEMENT_DYNCREATE(CKSHtmlView, CHtmlView)

BEGIN_MESSAGE_MAP(CKSHtmlView, CHtmlView)
    ON_WM_DESTROY()
    ON_COMMAND_RANGE(ID_NEXT_PANE, ID_PREV_PANE, &CKSHtmlView::OnSwitchPane)
    ON_NOTIFY_EX(DTN_OBJECT_SELECTED, 0, &CKSHtmlView::OnObjectSelected)
    ON_COMMAND_EX_RANGE(kFirstObjectCommand, kLastObjectCommand, &CKSHtmlView::OnObjectCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kFirstObjectCommand, kLastObjectCommand, &CKSHtmlView::OnUpdateObjectCommand)
END_MESSAGE_MAP()

CString ResolveAmpersands(const CString& text) {
    CString plain;
    for (int at = 0; at < text.GetLength(); ++at) {
        if (text[at] != '&' || ++at < text.GetLength()) plain += text[at];
    }
    return plain;
}

// --- The document

void CKSHtmlView::OnInitialUpdate() {
    CHtmlView::OnInitialUpdate();
    if (!m_external) m_external = std::make_unique<CExtIDispatch>();
}

void CKSHtmlView::OnDocumentComplete(const char* url) {
    CHtmlView::OnDocumentComplete(url);
    if (!m_menuExtension) m_menuExtension = std::make_unique<CCustomMenuExtension>(this);
    m_documentLoaded = true;
    m_menuExtension->SetCustomDoc(GetHtmlDocument());
    m_menuExtension->SetExternalIDisp(m_external.get());
}

void CKSHtmlView::OnBeforeNavigate2(const char* url, BOOL* cancel) {
    if (m_documentLoaded && OnLink(url)) *cancel = TRUE;
    CHtmlView::OnBeforeNavigate2(url, cancel);
}

void CKSHtmlView::OnDestroy() {
    m_provider.Reset();
    CHtmlView::OnDestroy();
}

void CKSHtmlView::ClearPage() {
    for (const char* holder : kPageHolders) SetElementHtml("DIV", holder, "");
}

std::optional<CString> CKSHtmlView::GetElementText(const CString& id) const {
    const HtmlNode* element = FindElement("DIV", id);
    return element != nullptr ? std::optional{CString{element->InnerText().c_str()}} : std::nullopt;
}

// --- The object

bool CKSHtmlView::IsShown(const NMOBJECTSELECTED& object) const {
    if (object.key.kind != m_key.kind || object.key.key != m_key.key || object.path != m_path) return false;
    return object.key.label.IsEmpty() ? object.name == m_name : object.key.label == m_key.label;
}

BOOL CKSHtmlView::OnObjectSelected(UINT /*id*/, NMHDR* header, LRESULT* /*result*/) {
    constexpr DWORD kReloadFlags = 0x1 | kRestoredAfterRefresh;
    const auto& object = *reinterpret_cast<const NMOBJECTSELECTED*>(header);
    if (header->hwndFrom == m_hWnd) return TRUE;
    if (object.action == ObjectAction::Changed) ClearPage();

    const bool isNewSelection =
        object.action == ObjectAction::Selected && ((object.flags & kReloadFlags) != 0 || !IsShown(object));
    if (!isNewSelection && object.action != ObjectAction::Refreshed) return TRUE;
    m_key = object.key;
    m_path = object.path;
    m_name = object.name;
    LoadProvider();
    return TRUE;
}

void CKSHtmlView::LoadProvider() {
    ClearPage();
    // The new reference is taken first, so that a provider which only this view holds is not built again.
    m_provider = OpenProvider(m_key);
    if (m_provider) Render();
}

DMVariant CKSHtmlView::ReadProperty(const CString& name) const {
    DMProperty property;
    m_provider->GetProperty(&name, &property);
    return std::move(property.value);
}

BOOL CKSHtmlView::Render() {
    if (!m_provider) return FALSE;
    m_provider->SetKey(&m_path);
    DMVariant title = ReadProperty(kPropertyTitle);
    SetTitle(&title);
    DMVariant description = ReadProperty(kPropertyDescription);
    SetDescription(&description);
    DMVariant extended = ReadProperty(kPropertyExtended);
    SetExtended(&extended);
    OnLink(BuildTabs());
    BuildCommands();
    return TRUE;
}

void CKSHtmlView::SetTitle(DMVariant* value) {
    const CString text = value->Text();
    SetHolder(EscapeHtml(text.IsEmpty() ? GetDefaultTitle() : text), kTitleHolder);
}

void CKSHtmlView::SetDescription(DMVariant* value) {
    const CString text = value->Text();
    SetHolder(EscapeHtml(text.IsEmpty() ? GetDefaultDescription() : text), kDescriptionHolder);
}

void CKSHtmlView::SetExtended(DMVariant* value) {
    const CString url = value->vt == VT_BSTR ? value->Text() : GetDefaultExtended();
    if (url.IsEmpty()) return SetHolder("", kExtendedHolder);
    const CString text = ReadExtendedPart(url);
    SetHolder(text.IsEmpty() ? FormatString(kExtendedFrame, EscapeHtml(url)) : FormatString(kExtendedText, text),
              kExtendedHolder);
}

// --- Tabs and rows

std::vector<CString> CKSHtmlView::ReadTabNames() const {
    const CString top;
    std::vector<CString> names;
    for (DWORD index = 0;; ++index) {
        DMProperty entry;
        if (m_provider->EnumProperty(&top, index, &entry, 0) != S_OK) return names;
        if (entry.IsTab()) names.push_back(entry.name);
    }
}

CString CKSHtmlView::BuildTabs() {
    const std::vector<CString> names = ReadTabNames();
    m_hasTabs = !names.empty();
    if (std::ranges::count(names, m_currentTab, TabLink) == 0) m_currentTab = m_hasTabs ? TabLink(names.front()) : "";

    m_tabsHtml.Empty();
    m_tabFound = false;
    if (m_hasTabs) {
        // Only the fixed pieces are formats: a name's "%" stays as it is.
        m_tabsHtml = FormatString(kTabStripHead) + "<tr  >";
        for (int index = 0; const CString& name : names) TabHtml(name, index++);
        m_tabsHtml += FormatString(ByPageStyle(kEndOfTabs, kOldEndOfTabs)) + "</tr></table>" +
                      FormatString(ByPageStyle("", kUnderTabsTable));
    }
    SetElementHtml("DIV", kTabsHolder, m_tabsHtml);
    return m_currentTab;
}

void CKSHtmlView::TabHtml(const CString& name, int index) {
    const bool selected = !m_tabFound && TabLink(name) == m_currentTab;
    m_tabFound |= selected;
    TabLook look = LookOfTab(selected);
    if (selected && index == 0 && IsOldPageStyle()) look.leftImage = look.rightImage = "classNone";
    m_tabsHtml += "<td>" + FormatTab(kTab, look, name, index) + "</td>";
}

// A scheme counts only at the start, or a tab named "comm:42022" would erase a tape.
BOOL CKSHtmlView::OnLink(const char* url) {
    if (!m_provider) return FALSE;
    const std::string_view link = url;
    if (link.starts_with(kCommandScheme)) {
        WORD command = 0;
        const bool isNumber =
            std::from_chars(link.begin() + kCommandScheme.size(), link.end(), command).ec == std::errc{};
        if (isNumber && GetNotifyFrame(*this) != nullptr)
            ::SendMessage(HandleOf(AfxGetMainWnd()), WM_COMMAND, command, 0);
        return TRUE;
    }
    if (!link.empty() && !link.starts_with(kTabScheme)) return FALSE;

    const CString name = CString{link}.Mid(static_cast<int>(kTabScheme.size()));
    const bool switches = std::exchange(m_currentTab, link) != link;
    m_provider->SetKey(&m_path);
    const bool isTabName = std::ranges::count(ReadTabNames(), name) != 0;
    ShowTab(isTabName ? name : GetElementText(name).value_or(name));
    if (switches && isTabName) BuildTabs();  // no script runs here to move the highlight
    return TRUE;
}

void CKSHtmlView::ShowTab(const CString& name) {
    m_provider->SetKey(&m_path);
    BuildPropertyRows(name, 0);
    const char* padding = m_hasTabs || IsOldPageStyle() ? "maincontentpadding" : "maincontentpadding_notabs";
    SetElementHtml("DIV", kPropertiesHolder, FrameRows(std::exchange(m_rowsHtml, {}), padding));
}

void CKSHtmlView::BuildPropertyRows(const CString& path, DWORD index) {
    for (DMProperty entry; m_provider->EnumProperty(&path, index, &entry, 0) == S_OK; ++index, entry = {}) {
        if (entry.kind == DMProperty::kValue) {
            PropertyRowHtml(&entry, index == 0 && path.Find('\\') < 0);
        } else if (entry.kind == DMProperty::kSkip) {
            SkipRow(&entry);
        } else if (!entry.name.IsEmpty()) {  // without a name it would be entered for ever
            if (!entry.IsTab() && index > 0) m_rowsHtml += kSpacerRow;
            if (!entry.IsTab()) GroupRowHtml(&entry);
            BuildPropertyRows(JoinObjectPath(path, entry.name), 0);
        }
    }
}

void CKSHtmlView::GroupRowHtml(DMProperty* entry) {
    m_rowsHtml += MakeGroupRow(entry->name);
}

void CKSHtmlView::PropertyRowHtml(DMProperty* entry, BOOL standAlone) {
    std::optional<CString> text = TextOf(entry->value);
    if (!text) return;
    const RowClasses classes = ClassesOfRow(standAlone);
    m_rowsHtml += FormatString(kPropertyRow, classes.label, EscapeHtml(entry->name), classes.value,
                               ValueHtml(text->TrimRight(' ')));
}

// --- Commands

std::unique_ptr<CCommandState> CKSHtmlView::ReadCommandStates() const {
    const auto commands = m_provider.Query<IDTCommandProvider>();
    if (!commands) return nullptr;
    m_provider->SetKey(&m_path);
    auto head = std::make_unique<CCommandState>();
    return commands->GetCommandStates(head.get()) == S_OK ? std::move(head) : nullptr;
}

void CKSHtmlView::BuildCommands() {
    m_commandsHtml.Empty();
    const auto head = ReadCommandStates();
    for (CCommandState* state = head.get(); state != nullptr; state = state->next.get()) CommandRowHtml(state);
    if (!m_commandsHtml.IsEmpty()) {
        m_commandsHtml = FormatString(kCommandsFrame, ByPageStyle("commandsPerimeter", "classNone"),
                                      ByPageStyle("commandsPadding", "commandsPadding_old"), m_commandsHtml);
    }
    SetElementHtml("DIV", kCommandsHolder, m_commandsHtml);
}

void CKSHtmlView::CommandRowHtml(CCommandState* state) {
    // A state of -1, that of a command which the menu lacks, has the grey bit too.
    if (state->id == CCommandState::kNoCommand || (state->state & MF_GRAYED) != 0) return;
    const char* linkClass = ByPageStyle("command", "command_old");
    m_commandsHtml += FormatString(kCommandRow, ByPageStyle("commandPad", "commandPad_hide"), state->id, linkClass,
                                   ByPageStyle("commandPad", "classNone"), state->id, linkClass,
                                   EscapeHtml(ResolveAmpersands(state->text)));
}

HRESULT CKSHtmlView::ExecuteCommand(UINT id) {
    const auto commands = m_provider.Query<IDTCommandProvider>();
    if (!commands) return m_provider ? E_NOINTERFACE : E_FAIL;
    m_provider->SetKey(&m_path);
    return commands->ExecuteCommand(id, this);
}

// The range also holds the job window's own commands, which must go on to it.
BOOL CKSHtmlView::OnObjectCommand(UINT id) {
    const auto states = ReadCommandStates();
    if (!states || states->Find(id) == nullptr) return FALSE;
    if (FAILED(ExecuteCommand(id)) || !m_provider) return TRUE;

    if (id == kCommandThatReplacesObject) {
        ClearPage();
        ReportObject(*this, {.name = m_name, .key = m_key, .path = m_path, .action = ObjectAction::Changed});
    } else {
        const DWORD request = MakeRefreshRequest(true, 0);
        const auto provider = m_provider;  // the events may have this view load another one
        provider->Refresh(&request);
        Render();
    }
    return TRUE;
}

void CKSHtmlView::OnUpdateObjectCommand(CCmdUI* ui) {
    const CMenu* menu = ui->m_pMenu;
    const bool isOffered = menu != nullptr && m_provider && [&] {
        const auto states = ReadCommandStates();
        return states && states->Find(ui->m_nID) != nullptr;
    }();
    if (isOffered && (menu->GetMenuState(ui->m_nID, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) != 0) ui->Enable(FALSE);
    ui->ContinueRouting();
}
