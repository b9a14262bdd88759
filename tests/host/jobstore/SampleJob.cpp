/*
 * Builds a job in which every byte matters and turns a job into text, so that a stored job can be
 * compared with what was saved. Builder fills the records with random bytes from a seed and then
 * puts real pointers and counts over them; equal seeds give equal jobs because the draws come in
 * the same order. Describer walks the same structure by byte offsets and prints bytes, texts and
 * nested records. A field added to one of the two has to be added to the other.
 */
#include "tests/host/jobstore/SampleJob.h"

#include <malloc.h>

#include <random>
#include <sstream>

#include "DT/platform/TreeItem.h"

namespace {

class Builder {
public:
    explicit Builder(unsigned seed) : m_random(seed) {}

    LoadedJob Job() {
        LoadedJob owner(new tagKSQJDATATRANSFER);
        // This leaves random bytes in the pointers and counts too, so each of them must be set
        // below before anything reads or frees the job.
        tagKSQJDATATRANSFER& job = Scramble(*owner);
        for (char** text : {&job.user, &job.logFile, &job.description, &job.preCommand, &job.postCommand, &job.unixUser,
                            &job.mailUser, &job.printer, &job.rotationPool, &job.rotationName, &job.domain}) {
            *text = Text();
        }
        // The one text that is left null, so that storing a missing text is tried as well.
        job.mailHost = nullptr;
        job.server = _strdup("ALDER");
        job.password = Secret();
        job.unixPassword = Secret();
        job.exceptions = Heap<ScheduleException>(job.exceptionCount = 3);
        job.rotationBlock = Heap<BYTE>(300);
        // The block begins with its own length, 40, from which Describer knows how much to print.
        // The secret at offset 20 takes 10 bytes with its end and so stays inside.
        job.alerts = Heap<char>(40);
        *reinterpret_cast<DWORD*>(job.alerts) = 40;
        std::strcpy(job.alerts + 20, kSecretMarker);
        job.filters = Filters(job.filterCount);
        job.options = Options();
        job.nodes = AllocateRecords<tagKSNODE>(job.nodeCount = 2);
        DiskNode(job.nodes[0]);
        TapeNode(job.nodes[1]);
        TapeNode(*(job.destination = AllocateRecords<tagKSNODE>(1)));
        return owner;
    }

private:
    template <class Record>
    Record& Scramble(Record& record) {
        // Each byte costs one draw, of which the lowest eight bits are kept. Changing a record's
        // size therefore shifts all later random values.
        for (BYTE& byte : std::span(reinterpret_cast<BYTE*>(&record), sizeof record)) byte = m_random();
        return record;
    }

    template <class Record>
    Record* Heap(size_t count) {
        // The memory must come from malloc, because Describer asks _msize for the length of one
        // such block.
        auto* records = static_cast<Record*>(std::malloc(count * sizeof(Record)));
        for (Record& record : std::span(records, count)) Scramble(record);
        return records;
    }

    // The text holds a byte beyond ASCII, so a conversion on the way would show. The escape ends
    // at the "x", which is no hex digit.
    char* Text() { return _strdup(FormatString("t\xE9xt %u", m_random())); }
    char* Secret() { return _strdup(FormatString("%s%u", kSecretMarker, m_random())); }

    void* Filters(DWORD& count) {
        auto* filters = AllocateRecords<tagKSFILTER_FILE>(count = 2);
        Scramble(filters[0]).type = PackedFilterType::Size;
        Scramble(filters[1]).type = PackedFilterType::FilePatterns;
        filters[1].patterns = _strdup("*.doc;*.xls");
        // "*.doc;*.xls" has 11 characters, and the one at index 5 is the semicolon. With a null in
        // its place the block holds two texts, "*.doc" and "*.xls", and strlen would give 5. The
        // length is therefore set by hand to 11, without the last null.
        filters[1].patterns[5] = '\0';
        filters[1].length = 11;
        return filters;
    }

    tagDTOPTIONEX* Options() {
        auto* options = Heap<tagDTOPTIONEX>(1);
        options->runAsUser = Text();
        options->runAsPassword = Secret();
        options->exitCodeText = Text();
        options->aux = Heap<tagDTOPTIONAUX>(1);
        options->aux->groomFilters = Filters(options->aux->groomFilterCount);
        return options;
    }

    SelectedItem* Selection() {
        // The secret stands both in the account and in the agent's data, so passwords deep inside
        // a selection are covered too.
        SelectedItem database{ItemType::DbObject,
                              "Freight",
                              "Freight DB",
                              true,
                              932,
                              AddressKind::Ip,
                              "10.0.0.7",
                              ItemSecurity{"sa", kSecretMarker, "TREE"},
                              AgentData{},
                              {}};
        database.agentData = {{static_cast<DWORD>(m_random())},    {"M a*"}, true, true, false, "Other",
                              {{"sessionPassword", kSecretMarker}}};
        // Made with new and not with Heap: the item has members with constructors, which random
        // bytes would ruin.
        auto* agent = new SelectedItem;
        agent->name = "dbasql@";
        agent->children = {database};
        return agent;
    }

    void DiskNode(tagKSNODE& node) {
        Scramble(node).kind = NodeKind::Agent;
        node.name = Text();
        node.selection = Selection();
        node.subRecords = AllocateRecords<tagKSDDISK>(node.subRecordCount = 2);
        // Disks goes over the sub-records, so the array and its count have to be in place first.
        for (tagKSDDISK& disk : node.Disks()) {
            Scramble(disk).name = Text();
            disk.selection = Selection();
            // Heap fills the array with random bytes, so its single pointer is not valid until the
            // next line sets it.
            disk.subPaths = Heap<char*>(disk.subPathCount = 1);
            disk.subPaths[0] = Text();
        }
    }

    void TapeNode(tagKSNODE& node) {
        Scramble(node).kind = NodeKind::Tape;
        node.name = Text();
        // A tape node has its selection in the media record; null here also tries out a node
        // without one.
        node.selection = nullptr;
        node.subRecords = AllocateRecords<tagKSDMEDIA>(node.subRecordCount = 1);
        tagKSDMEDIA& media = Scramble(node.Media().front());
        for (char** text : {&media.tape.groupName, &media.tape.tapeName, &media.sourceName, &media.poolName}) {
            *text = Text();
        }
        media.selection = Selection();
    }

    std::mt19937 m_random;
};

// Knows the records by their offsets alone, so that it shares nothing with the code that stores them.
class Describer {
public:
    std::string Job(const tagKSQJDATATRANSFER& job) {
        // The first list holds the 15 texts and the second the 7 other pointers. The offsets lie 4
        // bytes apart where pointers are neighbours, so they hold for 32-bit pointers.
        Record(&job, 292, {28, 32, 36, 40, 44, 136, 140, 156, 160, 184, 196, 244, 260, 272, 276},
               {16, 24, 92, 152, 248, 268, 280});
        Record(job.exceptions, job.exceptionCount * 12);
        // The block does not tell its length, so the heap is asked; for the sample that is 300. A
        // loaded block of another size would change the description.
        Record(job.rotationBlock, _msize(job.rotationBlock));
        Record(job.alerts, *reinterpret_cast<DWORD*>(job.alerts));
        Filters(job.filters, job.filterCount);
        Record(job.options, 512, {68, 72, 84}, {44});
        Record(job.options->aux, 64, {}, {24});
        Filters(job.options->aux->groomFilters, job.options->aux->groomFilterCount);
        for (const tagKSNODE& node : job.Nodes()) Node(node);
        Node(*job.destination);
        return m_out.str();
    }

private:
    void Record(const void* record, size_t size, std::initializer_list<size_t> texts = {},
                std::initializer_list<size_t> pointers = {}) {
        const auto* bytes = static_cast<const BYTE*>(record);
        for (size_t at = 0; at < size; ++at) {
            const bool isText = std::ranges::count(texts, at) != 0;
            if (!isText && !std::ranges::count(pointers, at)) {
                // The plus makes the byte a number; without it a character would be printed.
                m_out << +bytes[at] << ' ';
                continue;
            }
            const char* pointer = *reinterpret_cast<char* const*>(bytes + at);
            // Texts are printed in full. Other pointers show just whether they are set, because
            // their addresses differ between equal jobs; what they point to is described
            // separately.
            m_out << '<' << (!pointer ? "null" : isText ? pointer : "set") << '>';
            // Skips the rest of the pointer, and the loop's own step passes its last byte: after a
            // text at 28 the next offset is 32.
            at += sizeof pointer - 1;
        }
        m_out << '\n';
    }

    void Filters(void* filters, DWORD count) {
        for (const tagKSFILTER_FILE& filter : std::span(static_cast<tagKSFILTER_FILE*>(filters), count)) {
            // A size filter has plain data at offset 8, where a pattern filter has its pointer, so
            // the type decides how the record is read.
            if (filter.type == PackedFilterType::Size) {
                Record(&filter, 32);
            } else {
                Record(&filter, 32, {}, {8});
                // The null at the end is included: a length of 11 prints 12 bytes, with both
                // patterns and the null between them.
                Record(filter.patterns, filter.length + 1);
            }
        }
    }

    void Node(const tagKSNODE& node) {
        Record(&node, 100, {8}, {12, 40});
        if (node.selection) Item(*node.selection);
        if (node.kind == NodeKind::Tape) {
            Record(node.subRecords, 72, {0, 4, 56, 64}, {68});
            // Describes the first media record alone, which is as many as Builder makes.
            Item(*node.Media().front().selection);
            return;
        }
        for (const tagKSDDISK& disk : node.Disks()) {
            Record(&disk, 52, {0}, {4, 20});
            Record(disk.subPaths, 4, {0});
            Item(*disk.selection);
        }
    }

    void Item(const SelectedItem& item) {
        Line(static_cast<DWORD>(item.type), item.name.Str(), item.displayName.Str(), item.whole, item.codePage,
             static_cast<int>(item.addressKind), item.address.Str());
        if (const auto& account = item.security) {
            Line(account->user.Str(), account->password.Str(), account->alternativeName.Str());
        }
        if (const auto& data = item.agentData) {
            Line(data->flags.bits, data->hasPrePost, data->image, data->rawImage, data->shareType.Str(),
                 data->filters.at(0).Str(), data->Text("sessionPassword").Str());
        }
        // Goes down depth first, so an agent's line comes before those of its databases.
        for (const SelectedItem& child : item.children) Item(child);
    }

    // Puts a bar after each value and ends the line once: an account reads "sa|Tr0ub4dor|TREE|".
    void Line(const auto&... values) { ((m_out << values << '|'), ...) << '\n'; }

    std::ostringstream m_out;
};

}  // namespace

LoadedJob MakeSampleJob(unsigned seed) {
    // A new Builder starts the random numbers afresh, so the result depends on the seed and not on
    // earlier calls.
    return Builder(seed).Job();
}

std::string DescribeJob(const tagKSQJDATATRANSFER& job) {
    return Describer().Job(job);
}
