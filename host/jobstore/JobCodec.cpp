/*
 * Turns a job record and all that hangs from it into two byte strings, and back. JobCodec
 * describes the record once; Flatten runs that description with two Writers and Inflate with two
 * Readers, so the order of its calls is the stored format and cannot change without changing what
 * existing data means. Records go out as raw bytes with their pointers zeroed, followed by what
 * the pointers led to. Whatever may hold a password goes to m_secret, the rest to m_open.
 */
#include "host/jobstore/JobCodec.h"

#include <malloc.h>

#include "DT/platform/TreeItem.h"
#include "host/jobstore/Archive.h"

namespace host {
namespace {

constexpr int kMaxSelectionDepth = 400;  // far more than a path can have parts

// The zero fill matters: a record that a Reader has only partly filled can then be freed, since
// its untouched pointers are null. A failed allocation gives null, so callers pass the result
// through Allocated.
template <class Record>
Record* AllocateOnHeap(size_t count) {
    return static_cast<Record*>(std::calloc(count, sizeof(Record)));
}

// Describes a job record to a Writer or a Reader. With a Writer it changes nothing.
template <class Archive>
class JobCodec {
public:
    JobCodec(Archive& open, Archive& secret) : m_open(open), m_secret(secret) {}

    void Header(tagKSQJDATATRANSFER& job) {
        // Every pointer member must be named here. A Reader sets them to null before it reads
        // further, so a failure midway leaves no stored address to be freed.
        m_open.Record(job, job.nodes, job.destination, job.user, job.logFile, job.description, job.preCommand,
                      job.postCommand, job.exceptions, job.unixUser, job.unixPassword, job.options, job.mailUser,
                      job.mailHost, job.printer, job.rotationPool, job.rotationName, job.rotationBlock, job.server,
                      job.filters, job.domain, job.password, job.alerts);
        for (const auto text : kPackagedTexts) {
            const bool secret = text == &tagKSQJDATATRANSFER::password || text == &tagKSQJDATATRANSFER::unixPassword;
            (secret ? m_secret : m_open).Text(job.*text);
        }
        Schedule(job);
        Alerts(job.alerts);
        Filters(job.filters, job.filterCount);
        for (tagDTOPTIONEX& options : Single(job.options, AllocateOnHeap<tagDTOPTIONEX>)) Options(options);
        for (tagKSNODE& node : Array(job.nodes, job.nodeCount, AllocateRecords<tagKSNODE>)) Node(node);
        for (tagKSNODE& node : Single(job.destination, AllocateRecords<tagKSNODE>)) Node(node);
    }

private:
    // Passes the length of an array; a Reader then allocates it, zero-filled.
    template <class Pointer, class Counter, class Element>
    std::span<Element> Array(Pointer& array, Counter& count, Element* (*allocate)(size_t)) {
        // A null array counts as empty even if its counter is not zero; a Reader replaces the
        // counter with the length read here.
        const DWORD length = m_open.Count(array ? count : 0, sizeof(Element));
        if constexpr (Archive::kReading) {
            count = static_cast<Counter>(length);
            // Catches a length that the counter's type cannot hold: in 16 bits, 70000 would turn
            // into 4464.
            if (count != length) Reader::Refuse();
            // Stored before its elements are read, so the job already owns the array if one of
            // them throws.
            if (length) array = Allocated(allocate(length));
        }
        return {static_cast<Element*>(array), length};
    }

    template <class Element>
    std::span<Element> Single(Element*& record, Element* (*allocate)(size_t)) {
        if (!m_open.Flag(record != nullptr)) return {};
        if constexpr (Archive::kReading) record = Allocated(allocate(1));
        return {record, 1};
    }

    // The rotation block has no size field, so _msize asks the heap; the block must therefore come
    // from malloc or its kin.
    void Schedule(tagKSQJDATATRANSFER& job) {
        for (ScheduleException& exception :
             Array(job.exceptions, job.exceptionCount, AllocateOnHeap<ScheduleException>)) {
            m_open.Value(exception);
        }
        m_open.Text(job.rotationPool);
        m_open.Text(job.rotationName);
        // Only the rotation page knows the layout of its block.
        m_open.Block(job.rotationBlock, job.rotationBlock ? _msize(job.rotationBlock) : 0);
    }

    // Alert configurations name their recipients' addresses, which stay out of the open part.
    void Alerts(char*& alerts) {
        const auto statedSize = [&] {
            DWORD size = 0;
            std::memcpy(&size, alerts, sizeof size);
            return size;
        };
        // The block starts with a DWORD that states its size. At least that DWORD is written, even
        // if it states less.
        const DWORD size = m_secret.Block(alerts, alerts ? std::max<DWORD>(statedSize(), sizeof(DWORD)) : 0);
        // The length test comes first, since statedSize needs four bytes to read. A block of 60
        // bytes that states 100 is refused.
        if (Archive::kReading && alerts && (size < sizeof(DWORD) || statedSize() > size)) Reader::Refuse();
    }

    void Filters(void*& filters, DWORD& count) {
        for (tagKSFILTER_FILE& filter : Array(filters, count, AllocateRecords<tagKSFILTER_FILE>)) {
            // A Reader ignores the argument and takes the answer from the data, because it has not
            // read the type yet. The type that follows must then agree.
            if (!m_open.Flag(HasPatterns(filter.type))) {
                PlainFilter(filter);
                continue;
            }
            m_open.Record(filter, filter.patterns);
            if (!HasPatterns(filter.type)) Reader::Refuse();
            // A rule may carry an agent's password as its pattern.
            if (m_secret.Block(filter.patterns, filter.length) != filter.length && filter.patterns) Reader::Refuse();
        }
    }

    void PlainFilter(tagKSFILTER_FILE& filter) {
        tagKSFILTER_FILE copy = filter;
        m_open.Value(copy);
        if (HasPatterns(copy.type)) Reader::Refuse();  // its pointer would be whatever the file says
        if constexpr (Archive::kReading) filter = copy;
    }

    void Options(tagDTOPTIONEX& options) {
        m_open.Record(options, options.aux, options.runAsUser, options.runAsPassword, options.exitCodeText);
        m_open.Text(options.runAsUser);
        m_secret.Text(options.runAsPassword);
        m_open.Text(options.exitCodeText);
        for (tagDTOPTIONAUX& aux : Single(options.aux, AllocateOnHeap<tagDTOPTIONAUX>)) {
            m_open.Record(aux, aux.groomFilters);
            Filters(aux.groomFilters, aux.groomFilterCount);
        }
    }

    void Node(tagKSNODE& node) {
        // The record must come first: its kind decides below whether the sub-records are media or
        // disks.
        m_open.Record(node, node.name, node.selection, node.subRecords);
        m_open.Text(node.name);
        Selection(node.selection);
        if (node.kind == NodeKind::Tape) {
            for (auto& media : Array(node.subRecords, node.subRecordCount, AllocateRecords<tagKSDMEDIA>)) Media(media);
        } else {
            for (auto& disk : Array(node.subRecords, node.subRecordCount, AllocateRecords<tagKSDDISK>)) Disk(disk);
        }
    }

    void Media(tagKSDMEDIA& media) {
        m_open.Record(media, media.tape.groupName, media.tape.tapeName, media.sourceName, media.poolName,
                      media.selection);
        m_open.Text(media.tape.groupName);
        m_open.Text(media.tape.tapeName);
        m_open.Text(media.sourceName);
        m_open.Text(media.poolName);
        Selection(media.selection);
    }

    void Disk(tagKSDDISK& disk) {
        m_open.Record(disk, disk.name, disk.selection, disk.subPaths);
        m_open.Text(disk.name);
        for (char*& path : Array(disk.subPaths, disk.subPathCount, AllocateOnHeap<char*>)) m_open.Text(path);
        Selection(disk.selection);
    }

    void Selection(SelectedItem*& selection) {
        if (!m_open.Flag(selection != nullptr)) return;
        // Attached to its owner before it is filled, so it is not lost if Item throws.
        if constexpr (Archive::kReading) selection = new SelectedItem;
        Item(*selection, 0);
    }

    void Item(SelectedItem& item, int depth) {
        // Each level of children uses stack. The root has depth 0 and depth 401 is refused in both
        // directions, so a tree too deep to read is not written either.
        if (depth > kMaxSelectionDepth) Reader::Refuse();
        m_open.Value(item.type);
        m_open.Text(item.name);
        m_open.Text(item.displayName);
        m_open.Value(item.whole);
        m_open.Value(item.codePage);
        m_open.Value(item.addressKind);
        m_open.Text(item.address);
        if (Present(item.security)) {
            m_open.Text(item.security->user);
            m_secret.Text(item.security->password);
            m_open.Text(item.security->alternativeName);
        }
        if (Present(item.agentData)) Settings(*item.agentData);
        Each(m_open, item.children, [&](SelectedItem& child) { Item(child, depth + 1); });
    }

    // Agent settings go entirely into the secret part, plain flags included.
    void Settings(AgentData& data) {
        m_secret.Value(data.flags);
        m_secret.Value(data.hasPrePost);
        m_secret.Value(data.image);
        m_secret.Value(data.rawImage);
        m_secret.Text(data.shareType);
        Each(m_secret, data.filters, [&](CString& filter) { m_secret.Text(filter); });

        // Each needs a vector that it can index and grow, so the entries pass through one. A
        // Reader fills it and inserts the entries at the end.
        std::vector<std::pair<CString, CString>> values(data.values.begin(), data.values.end());
        Each(m_secret, values, [&](auto& value) {
            m_secret.Text(value.first);
            m_secret.Text(value.second);
        });
        if constexpr (Archive::kReading) data.values.insert(values.begin(), values.end());
    }

    template <class Value>
    bool Present(std::optional<Value>& value) {
        const bool present = m_open.Flag(value.has_value());
        if (present && !value) value.emplace();
        return present;
    }

    // A Reader grows the vector as it goes, so that a false count costs no memory.
    template <class Element, class Describe>
    static void Each(Archive& archive, std::vector<Element>& elements, const Describe& describe) {
        // Each element takes at least one DWORD, such as a text's length: with 100 bytes left, a
        // count of 26 is refused.
        const DWORD count = archive.Count(elements.size(), sizeof(DWORD));
        for (DWORD index = 0; index < count; ++index) {
            describe(Archive::kReading ? elements.emplace_back() : elements[index]);
        }
    }

    Archive& m_open;
    Archive& m_secret;
};

}  // namespace

FlatJob Flatten(const tagKSQJDATATRANSFER& job) {
    Writer open;
    Writer secret;
    // A shallow copy, needed because Header takes a reference that is not const. Its pointers
    // still lead into the caller's job, which stays the owner.
    tagKSQJDATATRANSFER header = job;
    JobCodec(open, secret).Header(header);
    return {open.Take(), secret.Take()};
}

LoadedJob Inflate(std::string_view openBytes, std::string_view secretBytes) {
    Reader open(openBytes);
    Reader secret(secretBytes);
    // Owned from the start, so an exception below frees whatever has been read.
    LoadedJob job(new tagKSQJDATATRANSFER{});
    JobCodec(open, secret).Header(*job);
    if (!open.AtEnd() || !secret.AtEnd()) Reader::Refuse();
    return job;
}

}  // namespace host
