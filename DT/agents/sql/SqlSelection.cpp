#include "DT/agents/sql/SqlSelection.h"

#include "DT/agents/sql/SqlOptionWord.h"

namespace {

bool IsFile(const tagSQLFILELIST& node) {
    return node.fileName[0] != '\0';
}

std::vector<tagSQLFILELIST*> FilesOfGroup(tagSQLFILELIST& group) {
    std::vector<tagSQLFILELIST*> files = SqlNodes(&group);
    std::erase_if(files, [&](const tagSQLFILELIST* node) { return !IsFile(*node) || !InSameGroup(*node, group); });
    return files;
}

CString FileEntry(const tagSQLFILELIST& file) {
    return FieldText(file.fileName) + ">" + FieldText(file.typeText) + "?" + FieldText(file.path) + "|";
}

bool IsListable(const tagSQLFILELIST& node) {
    // A path is the last field of its entry, so the colon of its drive is harmless.
    return SqlNodeName(node).FindOneOf(":?|<>") < 0 && FieldText(node.typeText).FindOneOf("?|<>") < 0 &&
           FieldText(node.path).FindOneOf("|<>") < 0;
}

}  // namespace

std::vector<tagSQLFILELIST*> SqlNodes(tagSQLFILELIST* head) {
    std::vector<tagSQLFILELIST*> nodes;
    for (tagSQLFILELIST* node = head; node != nullptr; node = node->next) nodes.push_back(node);
    return nodes;
}

CString SqlNodeName(const tagSQLFILELIST& node) {
    return IsFile(node) ? FieldText(node.fileName) : FieldText(node.groupName);
}

bool InSameGroup(const tagSQLFILELIST& first, const tagSQLFILELIST& second) {
    return strncmp(first.groupName, second.groupName, sizeof first.groupName) == 0;
}

CString BuildSelectionText(tagSQLFILELIST* head) {
    CString text = "/";
    for (tagSQLFILELIST* node : SqlNodes(head)) {
        if (!node->selected) continue;
        if (IsFile(*node)) {
            text += FileEntry(*node);
            continue;
        }
        const CString group = FieldText(node->groupName);
        text += group + "|";
        for (tagSQLFILELIST* file : FilesOfGroup(*node)) {
            text += ":" + group + ":" + FileEntry(*file);
            file->selected = FALSE;
        }
    }
    CString undoFile;
    if (head != nullptr && FindUndoFile(FieldText(head->optionText), undoFile)) text += "<" + undoFile;
    return text;
}

const tagSQLFILELIST* FindUnlistableNode(tagSQLFILELIST* head) {
    for (tagSQLFILELIST* node : SqlNodes(head)) {
        if (!node->selected) continue;
        if (!IsListable(*node)) return node;
        if (IsFile(*node)) continue;
        for (const tagSQLFILELIST* file : FilesOfGroup(*node)) {
            if (!IsListable(*file)) return file;
        }
    }
    return nullptr;
}

void SelectLogOrData(tagSQLFILELIST* head, bool log) {
    for (tagSQLFILELIST* node : SqlNodes(head)) node->selected = (node->kind == SqlFileKind::Log) == log;
}

std::vector<BOOL> ReadSelectedFlags(tagSQLFILELIST* head) {
    std::vector<BOOL> flags;
    for (const tagSQLFILELIST* node : SqlNodes(head)) flags.push_back(node->selected);
    return flags;
}

void WriteSelectedFlags(tagSQLFILELIST* head, const std::vector<BOOL>& flags) {
    for (size_t i = 0; head != nullptr && i < flags.size(); head = head->next) head->selected = flags[i++];
}
