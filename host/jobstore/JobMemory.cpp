/*
 * Releases a job record from the leaves up: texts and selections inside a sub-record go first,
 * then the block of sub-records, then the nodes that own them. Pointers in the record are nulled
 * and counts zeroed along the way, so a part can be released and filled again while the record
 * lives on. KSCoreFreeJob runs the partial releases in turn and then deletes the record itself.
 */
#include "host/jobstore/JobMemory.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "DT/platform/JobStore.h"
#include "DT/platform/TreeItem.h"
#include "framework/Secret.h"
#include "host/jobstore/JobQueue.h"

namespace host {
namespace {

// Nulls the field before the block is freed, so a second call on the same field ends in
// free(nullptr), which does nothing.
template <class... Blocks>
void Free(Blocks*&... blocks) {
    (std::free(std::exchange(blocks, nullptr)), ...);
}

void FreeSubRecord(tagKSDDISK& disk) {
    // A null array counts as empty whatever its count says.
    for (char*& path : std::span(disk.subPaths, disk.subPaths ? disk.subPathCount : 0)) Free(path);
    Free(disk.name, disk.subPaths);
    delete disk.selection;
}

void FreeSubRecord(tagKSDMEDIA& media) {
    Free(media.tape.groupName, media.tape.tapeName, media.sourceName, media.poolName);
    delete media.selection;
}

void FreeNodes(tagKSNODE*& nodes, DWORD count) {
    for (tagKSNODE& node : std::span(nodes, nodes ? count : 0)) {
        if (node.kind == NodeKind::Tape) {
            for (tagKSDMEDIA& media : node.Media()) FreeSubRecord(media);
        } else {
            for (tagKSDDISK& disk : node.Disks()) FreeSubRecord(disk);
        }
        // Must follow the loop above, which still reads the sub-records to find their texts.
        FreeGlobalBlock(node.subRecords);
        Free(node.name);
        delete node.selection;
    }
    FreeGlobalBlock(std::exchange(nodes, nullptr));
}

void FreeFilters(void*& filters, DWORD& count) {
    for (tagKSFILTER_FILE& filter : std::span(static_cast<tagKSFILTER_FILE*>(filters), filters ? count : 0)) {
        // For the other types the field is not treated as a heap text and is left alone.
        if (HasPatterns(filter.type)) Free(filter.patterns);
    }
    FreeGlobalBlock(std::exchange(filters, nullptr));
    count = 0;
}

}  // namespace

void AssignText(char*& field, const char* text) {
    // The copy is made before the old text is freed, so `text` may be the field's own text, and a
    // failed allocation leaves the field as it was.
    std::free(std::exchange(field, Allocated(_strdup(text))));
}

void FreeSources(tagKSQJDATATRANSFER& job) {
    FreeNodes(job.nodes, std::exchange(job.nodeCount, 0));
}

void FreeDestination(tagKSQJDATATRANSFER& job) {
    FreeNodes(job.destination, 1);
}

void FreePackaging(tagKSQJDATATRANSFER& job) {
    // Both passwords are also in kPackagedTexts, so they come before the loop, which would
    // otherwise free them as plain texts.
    FreeSecret(job.password);
    FreeSecret(job.unixPassword);
    for (const auto text : kPackagedTexts) Free(job.*text);
    FreeSources(job);
    FreeDestination(job);
    FreeFilters(job.filters, job.filterCount);
}

void FreeSchedule(tagKSQJDATATRANSFER& job) {
    Free(job.exceptions, job.rotationPool, job.rotationName, job.rotationBlock);
    job.exceptionCount = 0;
}

void FreeOptions(tagKSQJDATATRANSFER& job) {
    tagDTOPTIONEX*& options = job.options;
    if (!options) return;
    // The filters hang from `aux`, so they go before it.
    if (options->aux) FreeFilters(options->aux->groomFilters, options->aux->groomFilterCount);
    FreeSecret(options->runAsPassword);
    Free(options->aux, options->runAsUser, options->exitCodeText);
    Free(options);
}

}  // namespace host

void KSCoreFreeJob(tagKSQJDATATRANSFER* job) {
    if (!job) return;
    host::JobQueue::ReleaseLocksOf(job);  // before its address can be given to another job
    host::FreePackaging(*job);
    host::FreeSchedule(*job);
    host::FreeOptions(*job);
    // _msize gives the real size of the heap block, so the whole block is wiped and no separate
    // length is needed.
    if (job->alerts) WipeSecret(job->alerts, _msize(job->alerts));
    std::free(job->alerts);
    delete job;
}
