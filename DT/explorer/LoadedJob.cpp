/*
 * Turns the nodes of a loaded job back into the media identity and the paths that panels display.
 * The node's subRecords pointer is read as a media record in one function and as a disk record in
 * the other, so the caller must pass the matching kind of node.
 */
#include "DT/explorer/LoadedJob.h"

namespace {

constexpr const char* kUnknownAddress = "0.0.0.0";

// A drive of this machine goes into a job as its administrative share: the drive's letter and a dollar sign.
bool IsDriveShare(const CString& share) {
    return share.GetLength() == 2 && share[1] == '$';
}

CString SharePathOf(const tagKSNODE& node, const CString& share) {
    CString path = node.name;
    if (const int open = path.Find('('); open > 0 && path.Find(kUnknownAddress) >= 0) path = path.Left(open - 1);
    path += "\\" + share;
    if (node.subtype == NodeSubtype::NetWare) path.TrimRight(':');
    return path;
}

}  // namespace

std::optional<LoadedMedia> MediaOfNode(const tagKSNODE* node) {
    if (!node || !node->subRecords) return std::nullopt;
    const auto& record = *static_cast<const tagKSDMEDIA*>(node->subRecords);
    LoadedMedia media;
    media.group = record.tape.groupName;
    media.mediaName = record.tape.tapeName;
    media.randomId = record.tape.randomId;
    media.sequence = record.tape.sequence;
    media.pool = record.poolName;
    media.session = record.tape.session;
    media.lastSession = record.tape.lastSession;
    media.options = record.flags.bits;
    return media;
}

CString PathOfNode(const tagKSNODE& node, const CString& localHost) {
    if (!node.subRecords) return node.name;
    const auto& record = *static_cast<const tagKSDDISK*>(node.subRecords);
    const CString share = record.name;
    // All three must hold: on the local host "C$" becomes "C:\", while a share called "DATA" or a
    // drive share elsewhere keeps its machine name.
    const bool localDrive =
        node.subtype == NodeSubtype::Share && CString(node.name) == "\\\\" + localHost && IsDriveShare(share);
    CString path = localDrive ? share.Left(1) + ":\\" : SharePathOf(node, share);
    if (!record.subPaths || !record.subPaths[0]) return path;

    const CString subPath = record.subPaths[0];
    // The first character of the sub-path is replaced by the separator added here.
    if (node.type == NodeType::RootedPath) return path + "\\" + subPath.Mid(1);
    // Avoids a doubled separator: "C:\" and "\DATA" give "C:\DATA".
    path.TrimRight('\\');
    return path + subPath;
}

CString WithoutMachineAddress(const CString& path) {
    const int machineStart = path.Left(2) == "\\\\" ? 2 : 0;
    const int machineEnd = path.Find('\\', machineStart);
    const int open = path.Find('(');
    const int close = path.Find(')');
    if (open < 0 || close < open || (machineEnd >= 0 && close > machineEnd)) return path;

    CString machine = path.Left(open);
    machine.TrimRight(' ');
    return machine + path.Mid(close + 1);
}
