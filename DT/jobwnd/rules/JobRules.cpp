#include "DT/jobwnd/rules/JobRules.h"
#include "framework/Secret.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

QueueJobType JobTypeOf(MgrWndType manager) {
    constexpr std::pair<MgrWndType, QueueJobType> kJobTypes[] = {
        {MgrWndType::Backup, QueueJobType::Backup},
        {MgrWndType::Restore, QueueJobType::Restore},
        {MgrWndType::RecoverDatabase, QueueJobType::RecoverDatabase},
        {MgrWndType::Merge, QueueJobType::Merge},
        {MgrWndType::Scan, QueueJobType::Scan},
        {MgrWndType::Compare, QueueJobType::Compare},
        {MgrWndType::Count, QueueJobType::Count},
        {MgrWndType::Purge, QueueJobType::Purge},
        {MgrWndType::CopyMvs, QueueJobType::TapeCopy},
    };
    for (const auto& [kind, jobType] : kJobTypes) {
        if (kind == manager) return jobType;
    }
    return QueueJobType::Copy;
}

bool HasDestinationTab(DType type) {
    return type == DType::Backup || type == DType::Copy || type == DType::Restore || type == DType::Compare;
}

bool IsBackupKind(DType type) {
    return type == DType::Backup || (type >= DType::BackupVariant1 && type <= DType::BackupVariant4);
}

void ReplaceJobText(char*& field, const char* text) {
    std::free(std::exchange(field, _strdup(text)));
}

void ReplaceJobSecret(char*& field, const char* text) {
    char* const copy = _strdup(text);
    FreeSecret(field);
    field = copy;
}

bool LacksMedium(const tagKSNODE& node) {
    return node.kind == NodeKind::Tape && node.Media().empty();
}

void ClearDestTapeForRepeat(tagKSQJDATATRANSFER& header) {
    if (header.jobType != QueueJobType::Backup || header.repeatMethod == RepeatMethod::Once) return;
    tagKSDTAPE* const tape = header.destination ? header.destination->FirstTape() : nullptr;
    if (tape && tape->lastSession != 0) tape->randomId = 0;
}

bool HasSourceGroupNumbers(const tagKSQJDATATRANSFER& header) {
    return std::ranges::any_of(header.Nodes(), [](const tagKSNODE& node) {
        if (node.kind != NodeKind::Disk && node.kind != NodeKind::Agent) return false;
        if (node.Disks().empty()) return node.group != 0;
        return std::ranges::any_of(node.Disks(), [](const tagKSDDISK& disk) { return disk.group != 0; });
    });
}

bool HasSourceOrderNumbers(const tagKSQJDATATRANSFER& header) {
    return std::ranges::any_of(header.Nodes(), [](const tagKSNODE& node) {
        return node.order != 0 ||
               std::ranges::any_of(node.Disks(), [](const tagKSDDISK& disk) { return disk.order != 0; });
    });
}

CString GetDestGroupName(const tagKSQJDATATRANSFER& header) {
    if (!header.destination) return kAnyGroup;
    const tagKSDTAPE* const tape = header.destination->FirstTape();
    return header.destination->kind == NodeKind::Tape && tape ? tape->groupName : "";
}

void MaskObjectOptions(const tagKSNODE& node) {
    if (node.Disks().empty()) return;
    tagKSDDISK& first = node.Disks().front();
    if (first.objectType == ObjectType::MaskedOptionsA || first.objectType == ObjectType::MaskedOptionsB) {
        first.options &= ~(kObjectPackagingFlags | static_cast<DWORD>(first.objectType));
    }
}

CString ShortScriptName(const CString& path) {
    const CString extension = ".KSX";
    const CString name = path.Mid(path.ReverseFind('\\') + 1);
    const int stemLength = name.GetLength() - extension.GetLength();
    return stemLength > 0 && name.Mid(stemLength).CompareNoCase(extension) == 0 ? name.Left(stemLength) : name;
}

CString Scramble(const CString& text, const CString& key) {
    if (key.IsEmpty()) return text;
    std::string result = text.Str();
    for (int i = 0; i < text.GetLength(); ++i) {
        const char mask = key[i % key.GetLength()];
        if (result[i] != mask) result[i] = static_cast<char>(result[i] ^ mask);
    }
    return result;
}
