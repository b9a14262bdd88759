/*
 * Splits a job's sources into NDMP servers and everything else, and from that split picks the
 * message that refuses the job, if one applies. The three gathering functions share one template
 * and differ in which records they walk and where the server's name is read from. Their result
 * then goes to the refusal function, which looks at no job record itself.
 */
#include "DT/jobwnd/rules/NdmpRules.h"

#include "DT/jobwnd/JobWindowIds.h"

namespace {

// Cuts from the first parenthesis on: "NAS1 (filer)" gives "NAS1", and a name that begins with one
// gives an empty text.
CString WithoutRemark(CString name) {
    if (const int remark = name.Find('('); remark >= 0) name = name.Left(remark);
    name.TrimRight(" ");
    return name;
}

CString ServerOfSession(const tagKSDMEDIA& session) {
    CString name = WithoutRemark(session.sourceName);
    name.TrimLeft("\\");
    return name;
}

// Duplicates stay: two sessions of one server give two entries in the list. No records at all
// leave the list empty and mixed false.
template <class Record, class IsNdmp, class ServerOf>
NdmpSources Collect(std::span<Record> records, IsNdmp isNdmp, ServerOf serverOf) {
    NdmpSources sources;
    for (const Record& record : records) {
        if (isNdmp(record)) {
            sources.servers.push_back(serverOf(record));
        } else {
            sources.mixed = true;
        }
    }
    return sources;
}

bool IsNdmpNode(const tagKSNODE& node) {
    return node.type == NodeType::Ndmp;
}

}  // namespace

NdmpSources NdmpSourcesOfBackup(const tagKSQJDATATRANSFER& header) {
    return Collect(header.Nodes(), IsNdmpNode, [](const tagKSNODE& node) { return WithoutRemark(node.name); });
}

NdmpSources NdmpSourcesOfCatalogRestore(const tagKSQJDATATRANSFER& header) {
    return Collect(header.Nodes(), IsNdmpNode, [](const tagKSNODE& node) {
        // A node without media still adds an entry, though an empty one, so the job counts as
        // having an NDMP source.
        return node.Media().empty() ? CString{} : ServerOfSession(node.Media().front());
    });
}

NdmpSources NdmpSourcesOfQueryRestore(const tagKSQJDATATRANSFER& header) {
    // Only the first node's sessions are looked at, and front() needs a node to exist.
    if (header.Nodes().empty()) return {};
    const auto isNdmp = [](const tagKSDMEDIA& session) { return session.tape.sessionKind == kNdmpSessionKind; };
    return Collect(header.Nodes().front().Media(), isNdmp, ServerOfSession);
}

UINT NdmpRefusalWithoutSharing(const NdmpSources& sources, bool backup, const CString& group, const CString& device) {
    const bool hasNdmp = !sources.servers.empty();
    // Tested ahead of the group, so even a "*" group does not let a mixed job through.
    if (hasNdmp && sources.mixed) return backup ? IDS_JOB_NDMP_BACKUP_MIXED : IDS_JOB_NDMP_RESTORE_MIXED;
    if (group.Find('*') >= 0) return 0;
    // A job that mixes both has returned by now, so mixed here means that there are no NDMP
    // sources at all.
    if (sources.mixed && !device.IsEmpty()) {
        return backup ? IDS_JOB_NDMP_BACKUP_DEVICE_ONLY : IDS_JOB_NDMP_RESTORE_DEVICE_ONLY;
    }
    if (hasNdmp && device.IsEmpty())
        return backup ? IDS_JOB_NDMP_BACKUP_NEEDS_DEVICE : IDS_JOB_NDMP_RESTORE_NEEDS_DEVICE;
    return 0;
}
