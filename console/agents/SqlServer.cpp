#include <deque>

#include "DT/agents/sql/SqlIds.h"
#include "DT/agents/sql/SqlServerDialogs.h"
#include "DT/platform/DiskTreeWnd.h"
#include "console/agents/ItemDialogs.h"
#include "console/agents/StoredOptions.h"

namespace {

constexpr char kSelection[] = "selection";

// A database's file list, ticked as its stored selection text says.
class FileList {
public:
    FileList(const CDiskTreeWnd& tree, const TreeDialogRequest& request) {
        // With a bar in place of its slash, every entry of the text starts with one.
        const CString selection = "|" + request.options.Text(kSelection).Mid(1);
        const auto listed = [&](const CString& entry) { return selection.Find(entry) >= 0; };
        for (const DatabaseFile& file : tree.GetDatabaseFiles(&request.item)) {
            const bool wholeGroup = listed("|" + file.group + "|");
            if (m_nodes.empty() || FieldText(m_nodes.back().groupName) != file.group) {
                Append(SqlFileKind::FileGroup, {file.group, {}, {}}).selected = wholeGroup;
            }
            Append(SqlFileKind::File, file).selected = wholeGroup || listed("|" + file.name + ">");
        }
        Append(SqlFileKind::Log, {{}, request.item.m_name + "_Log", {}});
        CopyText(Head()->optionText, tree.GetAgentProperty(&request.item, "options"));
    }

    tagSQLFILELIST* Head() { return &m_nodes.front(); }

private:
    tagSQLFILELIST& Append(SqlFileKind kind, const DatabaseFile& file) {
        tagSQLFILELIST* previous = m_nodes.empty() ? nullptr : &m_nodes.back();
        tagSQLFILELIST& node = m_nodes.emplace_back();
        if (previous != nullptr) previous->next = &node;
        node.kind = kind;
        CopyText(node.groupName, file.group);
        CopyText(node.fileName, file.name);
        CopyText(node.path, file.path);
        CopyText(node.typeText, kind == SqlFileKind::Log ? "Log" : "Data");
        return node;
    }

    std::deque<tagSQLFILELIST> m_nodes;  // never moves a node
};

int VersionOf(const CDiskTreeWnd& tree, const CTreeItem& item) {
    return std::atoi(tree.GetAgentProperty(&item, "version"));
}

bool Edit(CDTSqlOptionsDlg& dialog, const TreeDialogRequest& request, StoredFields ownFields) {
    dialog.m_databaseName = request.item.m_name;
    dialog.m_optionWord = request.options.flags.bits;
    LoadFields(request.options, ownFields);
    if (!EditFields(dialog, request.options,
                    {{kSelection, &dialog.m_selectionText}, {"undoFile", &dialog.m_undoFile}})) {
        return false;
    }
    StoreFields(request.options, ownFields);
    request.options.flags.bits = dialog.m_optionWord;
    return true;
}

}  // namespace

bool EditSql70Options(const TreeDialogRequest& request) {
    auto& tree = dynamic_cast<CDiskTreeWnd&>(request.tree);
    FileList files(tree, request);
    const int version = VersionOf(tree, request.item);
    const UINT layout = version == CDTSqlOptionsDlg::kVersion8 ? IDD_SQL70_OPTIONS_V8 : IDD_SQL70_OPTIONS;
    CDTSql70Options dialog(layout, &tree, files.Head(), version);
    return Edit(dialog, request, {});
}

bool EditSql2000Options(const TreeDialogRequest& request) {
    auto& tree = dynamic_cast<CDiskTreeWnd&>(request.tree);
    FileList files(tree, request);
    const int version = VersionOf(tree, request.item);
    const UINT layout = version == CDTSqlOptionsDlg::kVersion8 ? IDD_SQL2001_OPTIONS_V8 : IDD_SQL2001_OPTIONS;
    CDTSql2001Options dialog(layout, &tree, files.Head(), version);
    dialog.m_databaseHost = tree.GetServerName(&request.item);
    dialog.m_serverName = tree.GetCurrHost();
    dialog.m_serverType = static_cast<DWORD>(tree.GetTreeKind());
    return Edit(dialog, request,
                {{"streams", &dialog.m_count},
                 {"snapshotMode", &dialog.m_snapshotMode},
                 {"snapshotOption", &dialog.m_snapshotOption}});
}
