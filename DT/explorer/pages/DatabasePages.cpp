#include "DT/explorer/pages/DatabasePages.h"

#include <utility>

#include "DT/common/ItemTextIds.h"
#include "framework/Resources.h"

namespace {

constexpr const char* kAgentMarkers[] = {
    "dbanotes",
    "Sybase Adaptive Server",
    "dbasyb",
    "dbasql60",
    "dbaora7@",
    "dbaxchg2",
    "dbaxchg3",
    "dbaexch",
    "dbasql70",
    "dbaexchis",
    "Microsoft Exchange Server",
    "Zentrova Quillbase Database Server",
};
constexpr char kHeaderStart[] = "<p><b>";
constexpr char kHeaderEnd[] = "</b>";

bool CutAt(CString& text, const char* marker) {
    const int at = text.Find(marker);
    if (at >= 0) text = text.Left(at);
    return at >= 0;
}

// The path up to, but without, the agent.
CString AgentLocation(CString path) {
    if (const int last = path.ReverseFind('\\'); last >= 0) return path.Left(last + 1);
    for (const char* marker : kAgentMarkers) CutAt(path, marker);
    if (!CutAt(path, "dbasbora")) CutAt(path, "dbasql@");
    return path;
}

// The texts of the buffer. One that starts with blanks and a tab continues the one before it on a new line.
std::vector<CString> SplitObjectTexts(const DBObjectInfo& info) {
    std::string area{info.texts, sizeof info.texts};
    area.resize(area.find_last_not_of('\0') + 1);
    for (size_t end = area.find('\0'); end != std::string::npos;) {
        const size_t next = area.find_first_not_of(' ', end + 1);
        if (next == std::string::npos) break;
        if (area[next] == '\t') area[end] = '\n';
        end = area.find('\0', next + 1);  // the empty text that ends the list is never continued
    }

    std::vector<CString> texts;
    for (size_t at = 0; at < area.size() && area[at] != '\0'; at += texts.back().GetLength() + 1) {
        texts.emplace_back(area.c_str() + at);
    }
    return texts;
}

CString ObjectLocation(const CString& text, const CTreeItem* current) {
    if (current == nullptr || (current->GetParent() != nullptr && current->GetParent()->m_name == "dbaexch")) return {};
    return text.Mid(text.Find('\t') + 1).TrimLeft();
}

// Empty when the text is not a label and a value.
CString ObjectRow(const CString& text, bool& standAlone) {
    const int tab = text.Find('\t');
    CString label = text.Left(tab).TrimLeft(' ');
    CString value = text.Mid(tab + 1).TrimLeft(' ');
    const bool isHeader = label.Find(kHeaderStart) >= 0;
    if (isHeader) {
        for (const char* markup : {kHeaderStart, kHeaderEnd}) {
            label.Replace(markup, "");
            value.Replace(markup, "");
        }
    }
    if (label.IsEmpty() || value.IsEmpty()) return {};
    return isHeader ? MakeHeaderRow(label, value) : MakePropertyRow(label, value, std::exchange(standAlone, false));
}

}  // namespace

ItemPage RenderDBAgentPage(const tree_item_data* record, const CTreeItem* current) {
    CString location = AgentLocation(record != nullptr ? FieldText(record->parentPath) : "");
    ItemPage page{MakePropertyRow(LoadText(IDS_LABEL_NAME), "", true)};
    if (current != nullptr) {
        const CString& name = current->GetShownName();
        if (location.Find(name) != 0) location += name;
        page.rows = MakeGroup({{IDS_LABEL_NAME, name}});
    }
    if (record != nullptr) page.folderName = location;
    return page;
}

ItemPage RenderDBObjectPage(const DBObjectInfo* info, const CTreeItem* current) {
    const CString name = current != nullptr ? current->GetShownName() : "";
    CString rows = MakeGroupRow(LoadText(IDS_PAGE_GENERAL));
    if (name.Find(LoadText(IDS_PAGE_UNREACHABLE_MARK)) >= 0) {
        return {rows + MakeSpanRow(LoadText(IDS_PAGE_AGENT_UNREACHABLE), false, true), name};
    }

    // The first text is a title, shown only when it is alone; the second holds the location.
    const std::vector<CString> texts = info != nullptr ? SplitObjectTexts(*info) : std::vector<CString>{};
    const CString location = texts.empty() ? "" : ObjectLocation(texts[texts.size() > 1 ? 1 : 0], current);
    bool standAlone = location.IsEmpty();
    if (!location.IsEmpty()) rows += MakePropertyRow(LoadText(IDS_PAGE_LOCATION), location, true);
    for (size_t index = 2; index < texts.size(); ++index) rows += ObjectRow(texts[index], standAlone);
    return {rows, name};
}
