/*
 * Compares two job files field by field, so that a difference is reported by name and offset and
 * not as a bare run of bytes. Each file is loaded into its structure, and `Layout` walks that
 * structure in file order, cutting it into named fields that belong either to the open or to the
 * protected part. The fields of each part are then joined again and must equal the bytes of the
 * file, read separately, before their names are relied upon. Only after both files pass are the
 * fields matched by name, and what the caller's expected changes do not cover becomes a line of
 * the result.
 */
#include "tests/support/JobComparison.h"

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "DT/platform/JobStore.h"
#include "DT/platform/TreeItem.h"
#include "framework/Protect.h"
#include "host/site/Site.h"

namespace jobs {
namespace {

// Stands in the length's place for a null block, so that null and empty stay apart: an empty text
// has the length 0.
constexpr DWORD kAbsent = MAXDWORD;
constexpr size_t kFileHead = 24;  // the signature and the envelope

// Where each named field of a record starts; a byte belongs to the last one that starts at or before it. Pointers are
// named too: the file holds zeros in their place, and what they point to follows as fields of their own.
struct FieldStart {
    // Counted from the start of the record. A table has to begin at 0 and ascend, since a field
    // ends where the next one starts.
    size_t offset;
    // A '*' at the end marks a pointer: `Record` lays zeros for it.
    const char* name;
};

// A field's size follows from its neighbour: "repeatValues" starts at 64 and "reserved74" at 74,
// so it has ten bytes. An entry left out would not lose bytes but give them to the entry before
// it.
constexpr FieldStart kHeaderFields[] = {
    {0, "reserved0"},        {4, "jobType"},          {6, "reserved6"},        {8, "hold"},
    {10, "reserved10"},      {12, "nodeCount"},       {16, "nodes*"},          {20, "reserved20"},
    {24, "destination*"},    {28, "user*"},           {32, "logFile*"},        {36, "description*"},
    {40, "preCommand*"},     {44, "postCommand*"},    {48, "commandDelay"},    {50, "backupMethod"},
    {52, "reserved52"},      {56, "executeTime"},     {60, "startTime"},       {64, "repeatValues"},
    {74, "reserved74"},      {88, "repeatMethod"},    {90, "exceptionCount"},  {92, "exceptions*"},
    {96, "runAtTime"},       {100, "reserved100"},    {104, "retryFlags"},     {108, "retryMode"},
    {112, "retryCount"},     {114, "retryInterval"},  {116, "reserved116"},    {136, "unixUser*"},
    {140, "unixPassword*"},  {144, "reserved144"},    {152, "options*"},       {156, "mailUser*"},
    {160, "mailHost*"},      {164, "reserved164"},    {184, "printer*"},       {188, "reserved188"},
    {196, "rotationPool*"},  {200, "reserved200"},    {210, "rotationValue1"}, {212, "rotationValue2"},
    {216, "poolParameter3"}, {218, "poolParameter2"}, {220, "poolParameter1"}, {222, "reserved222"},
    {236, "runAtFlags"},     {240, "reserved240"},    {244, "rotationName*"},  {248, "rotationBlock*"},
    {252, "reserved252"},    {256, "flags"},          {260, "server*"},        {264, "filterCount"},
    {268, "filters*"},       {272, "domain*"},        {276, "password*"},      {280, "alerts*"},
    {284, "exitCode"},       {286, "serverType"},     {287, "reserved287"},
};
// The last field runs to the end of the record, here from 287 to 292. The assertion stops the
// build when the size changes; members that trade places within the same size pass it and show
// only when the layout is held against a file.
static_assert(sizeof(tagKSQJDATATRANSFER) == 292);

// The long gap is one field: "reserved92" covers the 412 bytes from 92 up to 504.
constexpr FieldStart kOptionFields[] = {
    {0, "streamMode"},
    {4, "sourceGroupCount"},
    {6, "streamCount"},
    {8, "reserved8"},
    {36, "prePostFlags"},
    {40, "reserved40"},
    {44, "aux*"},
    {48, "multiplexStamp"},
    {52, "multiplexChunkSize"},
    {56, "multiplexBufferSize"},
    {60, "multiplexState"},
    {64, "multiplexStreams"},
    {66, "reserved66"},
    {68, "runAsUser*"},
    {72, "runAsPassword*"},
    {76, "windows2000Choice"},
    {80, "windows2000Count"},
    {84, "exitCodeText*"},
    {88, "exitCodeOperator"},
    {92, "reserved92"},
    {504, "flags"},
    {508, "reserved508"},
};
static_assert(sizeof(tagDTOPTIONEX) == 512);

// The members of the nested virus scan record are listed flat, with its name as a prefix, because
// `Record` knows no nesting.
constexpr FieldStart kAuxFields[] = {
    {0, "virusScan.action"}, {4, "virusScan.flags"}, {8, "virusScan.mode"},    {12, "virusScan.spare"},
    {16, "rotationValue1"},  {18, "rotationValue2"}, {20, "groomFilterCount"}, {24, "groomFilters*"},
    {28, "flags"},           {32, "reserved32"},     {42, "unixLogFlags"},     {44, "reserved44"},
};
static_assert(sizeof(tagDTOPTIONAUX) == 64);

constexpr FieldStart kNodeFields[] = {
    {0, "type"},        {2, "subtype"}, {4, "reserved4"},   {8, "name*"},           {12, "selection*"},
    {16, "reserved16"}, {32, "kind"},   {34, "group"},      {36, "subRecordCount"}, {40, "subRecords*"},
    {44, "reserved44"}, {56, "flags"},  {60, "reserved60"}, {90, "order"},          {92, "reserved92"},
};
static_assert(sizeof(tagKSNODE) == 100);

constexpr FieldStart kDiskFields[] = {
    {0, "name*"},       {4, "selection*"}, {8, "reserved8"}, {16, "subPathCount"}, {20, "subPaths*"},
    {24, "objectType"}, {26, "group"},     {28, "options"},  {32, "order"},        {33, "reserved33"},
};
static_assert(sizeof(tagKSDDISK) == 52);

constexpr FieldStart kMediaFields[] = {
    {0, "tape.groupName*"},  {4, "tape.tapeName*"},    {8, "tape.randomId"},    {10, "tape.reserved10"},
    {12, "tape.sequence"},   {14, "tape.session"},     {16, "tape.reserved16"}, {24, "tape.lastSession"},
    {26, "tape.reserved26"}, {48, "tape.sessionKind"}, {50, "tape.reserved50"}, {52, "flags"},
    {56, "sourceName*"},     {60, "reserved60"},       {64, "poolName*"},       {68, "selection*"},
};
static_assert(sizeof(tagKSDMEDIA) == 72);

// Used only for filters that have patterns; the record of any other filter is laid out whole, as a
// single field.
constexpr FieldStart kFilterFields[] = {
    {0, "type"}, {2, "condition"}, {4, "patternCount"}, {8, "patterns*"}, {12, "length"}, {14, "reserved14"},
};
static_assert(sizeof(tagKSFILTER_FILE) == 32);

// Tells which filters own a pattern block that follows their record. `Filters` writes the answer
// as a flag and takes its branch by it.
constexpr bool HasPatterns(PackedFilterType type) {
    return type == PackedFilterType::OldFilePatterns || type == PackedFilterType::FilePatterns ||
           type == PackedFilterType::DirectoryPatterns || type == PackedFilterType::OtherPatterns;
}

// Builds the layout of one job, part by part, in the order of its file.
class Layout {
public:
    // The order of the calls is the order of the file, so moving one shifts the offsets of what
    // follows in its part. The fields are moved out at the end and the offsets are not reset, so a
    // `Layout` serves one job only.
    std::vector<FileField> Job(const tagKSQJDATATRANSFER& job) {
        Record("", job, kHeaderFields);
        for (const auto text :
             {&tagKSQJDATATRANSFER::user, &tagKSQJDATATRANSFER::logFile, &tagKSQJDATATRANSFER::description,
              &tagKSQJDATATRANSFER::preCommand, &tagKSQJDATATRANSFER::postCommand, &tagKSQJDATATRANSFER::unixUser,
              &tagKSQJDATATRANSFER::unixPassword, &tagKSQJDATATRANSFER::mailUser, &tagKSQJDATATRANSFER::mailHost,
              &tagKSQJDATATRANSFER::printer, &tagKSQJDATATRANSFER::server, &tagKSQJDATATRANSFER::domain,
              &tagKSQJDATATRANSFER::password}) {
            // The two passwords go to the protected part, the other texts of this list to the open
            // one. The list's order still counts within each part.
            const bool secret = text == &tagKSQJDATATRANSFER::password || text == &tagKSQJDATATRANSFER::unixPassword;
            Text(secret, HeaderTextName(text), job.*text);
        }
        // With a null array the count laid out is 0, whatever the header's own counter says, and
        // the loop never touches the pointer. The header field keeps its original value. The
        // nodes, filters, subrecords and subpaths below are treated alike.
        const DWORD exceptions = Count(false, "exceptions.count", job.exceptions ? job.exceptionCount : 0);
        for (DWORD index = 0; index < exceptions; ++index) {
            Bytes(false, Indexed("exceptions", index), &job.exceptions[index], sizeof(ScheduleException));
        }
        Text(false, "rotationPool", job.rotationPool);
        Text(false, "rotationName", job.rotationName);
        // No length is stored beside this block, so its size is asked of the heap. The pointer
        // therefore has to be the start of a block from the C runtime's heap.
        Block(false, "rotationBlock", job.rotationBlock, job.rotationBlock ? _msize(job.rotationBlock) : 0);
        // The alerts begin with their own size in four bytes, which is copied out first. At least
        // those four bytes are laid out, even if the size recorded is smaller; for a null pointer
        // `Block` ignores the size.
        DWORD alertSize = 0;
        if (job.alerts) std::memcpy(&alertSize, job.alerts, sizeof alertSize);
        Block(true, "alerts", job.alerts, std::max<DWORD>(alertSize, sizeof(DWORD)));
        Filters("filters", job.filters, job.filterCount);
        // The flag is laid out in both cases, and its return value guards the dereference.
        if (Flag("options.present", job.options != nullptr)) Options(*job.options);
        const DWORD nodes = Count(false, "nodes.count", job.nodes ? job.nodeCount : 0);
        for (DWORD index = 0; index < nodes; ++index) Node(Indexed("nodes", index), job.nodes[index]);
        if (Flag("destination.present", job.destination != nullptr)) Node("destination", *job.destination);
        return std::move(m_fields);
    }

private:
    // Finds the name through the member's offset in an empty probe, so texts need no second list
    // of names. `user` lies at 28, where the table has "user*", which gives "user".
    static std::string HeaderTextName(char* tagKSQJDATATRANSFER::* text) {
        tagKSQJDATATRANSFER probe{};
        const size_t offset = reinterpret_cast<const char*>(&(probe.*text)) - reinterpret_cast<const char*>(&probe);
        std::string name = NameAt(kHeaderFields, offset);
        name.pop_back();  // the '*' of the pointer: this is what it points to
        return name;
    }

    template <size_t N>
    static std::string NameAt(const FieldStart (&fields)[N], size_t offset) {
        // There is no early exit: the last start at or before the offset wins, which relies on the
        // ascending table. Offset 66 gives "repeatValues", as the next field starts only at 74.
        const FieldStart* found = &fields[0];
        for (const FieldStart& field : fields) {
            if (field.offset <= offset) found = &field;
        }
        return found->name;
    }

    static std::string Indexed(const std::string& name, size_t index) {
        return name + "[" + std::to_string(index) + "]";
    }
    // The header has an empty prefix, so its fields carry no leading dot.
    static std::string Member(const std::string& prefix, const std::string& name) {
        return prefix.empty() ? name : prefix + "." + name;
    }

    // Every field passes through here. Each part has its own running offset, so a protected field
    // does not move the open ones. The bytes are copied, so the fields stay valid after the job is
    // gone.
    void Bytes(bool secret, std::string name, const void* data, size_t size) {
        size_t& offset = secret ? m_secretOffset : m_openOffset;
        m_fields.push_back({secret, offset, std::move(name), std::string(static_cast<const char*>(data), size)});
        offset += size;
    }

    // A record split into its named fields, with zeros in place of its pointers.
    template <class Fields, size_t N>
    void Record(const std::string& prefix, const Fields& record, const FieldStart (&fields)[N]) {
        // The raw bytes are taken, with reserved stretches and padding, since the file holds the
        // record as a whole.
        std::string bytes(reinterpret_cast<const char*>(&record), sizeof record);
        for (size_t index = 0; index < N; ++index) {
            const size_t start = fields[index].offset;
            const size_t end = index + 1 < N ? fields[index + 1].offset : sizeof record;
            std::string part = bytes.substr(start, end - start);
            const std::string name = fields[index].name;
            if (name.ends_with('*')) part.assign(part.size(), '\0');
            Bytes(false, Member(prefix, name), part.data(), part.size());
        }
    }

    // Returns the value as laid out, so that a caller's loop runs over exactly the number that it
    // has written.
    DWORD Count(bool secret, std::string name, size_t count) {
        const auto value = static_cast<DWORD>(count);
        Bytes(secret, std::move(name), &value, sizeof value);
        return value;
    }

    // Takes one byte, unlike a count, which takes four.
    bool Flag(std::string name, bool flag) {
        Bytes(false, std::move(name), &flag, sizeof flag);
        return flag;
    }

    // Its length, or none for a null block, and then its bytes; as one field.
    void Block(bool secret, const std::string& name, const void* block, size_t size) {
        // The text "ab" becomes 02 00 00 00 61 62, an empty one 00 00 00 00 and a null one ff ff
        // ff ff with nothing after it.
        const DWORD length = block ? static_cast<DWORD>(size) : kAbsent;
        std::string bytes(reinterpret_cast<const char*>(&length), sizeof length);
        if (block) bytes.append(static_cast<const char*>(block), size);
        Bytes(secret, name, bytes.data(), bytes.size());
    }

    // The terminating zero is neither counted nor laid out.
    void Text(bool secret, const std::string& name, const char* text) {
        Block(secret, name, text, text ? std::strlen(text) : 0);
    }

    void Filters(const std::string& prefix, const void* filters, DWORD count) {
        const DWORD length = Count(false, prefix + ".count", filters ? count : 0);
        for (DWORD index = 0; index < length; ++index) {
            const auto& filter = static_cast<const tagKSFILTER_FILE*>(filters)[index];
            const std::string name = Indexed(prefix, index);
            const bool patterns = Flag(name + ".hasPatterns", HasPatterns(filter.type));
            // Such a record is taken as it stands, with nothing zeroed and nothing following it.
            if (!patterns) {
                Bytes(false, name, &filter, sizeof filter);
                continue;
            }
            Record(name, filter, kFilterFields);
            // The record stays in the open part while its patterns go to the protected one. Their
            // size comes from the record and not from a search for a terminator, so zero bytes
            // among them are kept.
            Block(true, name + ".patterns", filter.patterns, filter.length);
        }
    }

    void Options(const tagDTOPTIONEX& options) {
        Record("options", options, kOptionFields);
        Text(false, "options.runAsUser", options.runAsUser);
        Text(true, "options.runAsPassword", options.runAsPassword);
        Text(false, "options.exitCodeText", options.exitCodeText);
        // The flag is the last field of options without the auxiliary record; with it, the record
        // and its groom filters follow.
        if (!Flag("options.aux.present", options.aux != nullptr)) return;
        Record("options.aux", *options.aux, kAuxFields);
        Filters("options.aux.groomFilters", options.aux->groomFilters, options.aux->groomFilterCount);
    }

    void Node(const std::string& prefix, const tagKSNODE& node) {
        Record(prefix, node, kNodeFields);
        Text(false, prefix + ".name", node.name);
        Selection(prefix + ".selection", node.selection);
        const std::string records = prefix + ".subRecords";
        const DWORD count = Count(false, records + ".count", node.subRecords ? node.subRecordCount : 0);
        for (DWORD index = 0; index < count; ++index) {
            const std::string name = Indexed(records, index);
            // The kind decides how the subrecords are read, and the two types differ in size (72
            // bytes for media, 52 for disks), so a wrong choice would misplace each record after
            // the first. Any kind but `Tape` is read as disks.
            if (node.kind == NodeKind::Tape) {
                Media(name, node.Media()[index]);
            } else {
                Disk(name, node.Disks()[index]);
            }
        }
    }

    void Media(const std::string& prefix, const tagKSDMEDIA& media) {
        Record(prefix, media, kMediaFields);
        Text(false, prefix + ".tape.groupName", media.tape.groupName);
        Text(false, prefix + ".tape.tapeName", media.tape.tapeName);
        Text(false, prefix + ".sourceName", media.sourceName);
        Text(false, prefix + ".poolName", media.poolName);
        Selection(prefix + ".selection", media.selection);
    }

    void Disk(const std::string& prefix, const tagKSDDISK& disk) {
        Record(prefix, disk, kDiskFields);
        Text(false, prefix + ".name", disk.name);
        const DWORD paths = Count(false, prefix + ".subPaths.count", disk.subPaths ? disk.subPathCount : 0);
        for (DWORD index = 0; index < paths; ++index)
            Text(false, Indexed(prefix + ".subPaths", index), disk.subPaths[index]);
        Selection(prefix + ".selection", disk.selection);
    }

    // A null selection is one zero byte and nothing more.
    void Selection(const std::string& prefix, const SelectedItem* selection) {
        if (Flag(prefix + ".present", selection != nullptr)) Item(prefix, *selection);
    }

    // Copies the value's own bytes, so it suits plain data only; a type with a pointer in it would
    // lay out an address.
    template <class Plain>
    void Value(bool secret, const std::string& name, const Plain& value) {
        Bytes(secret, name, &value, sizeof value);
    }

    // Walks the tree depth first: the whole subtree of a child comes before the next child. The
    // names grow with the depth, as in "nodes[0].selection.children[1].name".
    void Item(const std::string& prefix, const SelectedItem& item) {
        Value(false, prefix + ".type", item.type);
        Text(false, prefix + ".name", item.name);
        Text(false, prefix + ".displayName", item.displayName);
        Value(false, prefix + ".whole", item.whole);
        Value(false, prefix + ".codePage", item.codePage);
        Value(false, prefix + ".addressKind", item.addressKind);
        Text(false, prefix + ".address", item.address);
        // Of the credentials only the password is protected; the flag, the user and the
        // alternative name are open.
        if (Flag(prefix + ".security.present", item.security.has_value())) {
            Text(false, prefix + ".security.user", item.security->user);
            Text(true, prefix + ".security.password", item.security->password);
            Text(false, prefix + ".security.alternativeName", item.security->alternativeName);
        }
        if (Flag(prefix + ".agentData.present", item.agentData.has_value()))
            Settings(prefix + ".agentData", *item.agentData);
        const DWORD children = Count(false, prefix + ".children.count", item.children.size());
        for (DWORD index = 0; index < children; ++index)
            Item(Indexed(prefix + ".children", index), item.children[index]);
    }

    // Everything here goes to the protected part, though the flag that announces it, written by
    // `Item`, is open.
    void Settings(const std::string& prefix, const AgentData& data) {
        Value(true, prefix + ".flags", data.flags);
        Value(true, prefix + ".hasPrePost", data.hasPrePost);
        Value(true, prefix + ".image", data.image);
        Value(true, prefix + ".rawImage", data.rawImage);
        Text(true, prefix + ".shareType", data.shareType);
        Count(true, prefix + ".filters.count", data.filters.size());
        for (size_t index = 0; index < data.filters.size(); ++index) {
            Text(true, Indexed(prefix + ".filters", index), data.filters[index]);
        }
        Count(true, prefix + ".values.count", data.values.size());
        // Values are named by their key and not by their position, so one that is added or lost
        // does not rename the others. The key is laid out as a field too, because the file holds
        // it.
        for (const auto& [name, value] : data.values) {
            Text(true, prefix + ".values[" + name.Str() + "].name", name);
            Text(true, prefix + ".values[" + name.Str() + "]", value);
        }
    }

    std::vector<FileField> m_fields;
    // Both offsets count from the first byte of their own part, not from the start of the file.
    size_t m_openOffset = 0;
    size_t m_secretOffset = 0;
};

// Puts the fields of one part together again in layout order, for comparison with the bytes of the
// file.
std::string Joined(const std::vector<FileField>& fields, bool secret) {
    std::string bytes;
    for (const FileField& field : fields) {
        if (field.secret == secret) bytes += field.bytes;
    }
    return bytes;
}

// Renders a field for a message. If everything after the first four bytes is printable, those four
// are taken for the length that `Block` writes and dropped: 02 00 00 00 61 62 shows as "ab" in
// quotes. Fields of four bytes or fewer always appear in hexadecimal, so a count of 1 reads
// 01000000.
std::string Shown(const std::string& bytes) {
    std::ostringstream out;
    const bool printable = !bytes.empty() && std::ranges::all_of(bytes.substr(std::min<size_t>(4, bytes.size())),
                                                                 [](char c) { return c >= ' ' && c < 127; });
    if (printable && bytes.size() > 4) return '"' + bytes.substr(4) + '"';
    out << std::hex;
    // The cast to `BYTE` keeps bytes above 127 from turning negative, and the plus makes the
    // stream print a number and not a character. Ten prints as 0a.
    for (const char byte : bytes.substr(0, 32))
        out << (+static_cast<BYTE>(byte) < 16 ? "0" : "") << +static_cast<BYTE>(byte);
    if (bytes.size() > 32) out << "...";
    return out.str();
}

// A star counts only at the end of the pattern, where it stands for any rest, even none: "nodes*"
// covers "nodes.count" and "nodes[0].name". Elsewhere it is an ordinary character.
bool Matches(std::string_view pattern, std::string_view name) {
    if (pattern.ends_with('*')) return name.starts_with(pattern.substr(0, pattern.size() - 1));
    return pattern == name;
}

// The fields of a file, checked against its bytes.
std::vector<FileField> FieldsOf(const std::filesystem::path& file, std::vector<std::string>& faults) {
    LoadedJob job;
    // A file that does not load gives a fault and no fields. One that `ReadFileParts` rejects ends
    // in an exception instead.
    if (const int error = KSCoreLoadJobFile(file.string().c_str(), job); error != 0) {
        faults.push_back(KSCoreErrorText(error).Str());
        return {};
    }
    std::vector<FileField> fields = Layout().Job(*job);
    const FileParts parts = ReadFileParts(file);
    for (const bool secret : {false, true}) {
        const std::string laidOut = Joined(fields, secret);
        const std::string& held = secret ? parts.secret : parts.open;
        if (laidOut == held) continue;
        // Where one side is merely longer, the mismatch is at the end of the shorter: 100 bytes
        // laid out against 104 held, otherwise equal, reports offset 100.
        const auto [mine, theirs] = std::ranges::mismatch(laidOut, held);
        faults.push_back("The comparison's layout of " + file.string() + " departs from its " +
                         (secret ? "protected" : "open") + " part at offset " + std::to_string(mine - laidOut.begin()) +
                         "; mend the layout.");
    }
    return fields;
}

}  // namespace

// A fresh `Layout` for each call starts both offsets at zero. Nothing is checked against a file
// here.
std::vector<FileField> LayOut(const tagKSQJDATATRANSFER& job) {
    return Layout().Job(job);
}

FileParts ReadFileParts(const std::filesystem::path& file) {
    // Binary mode matters on Windows, where text mode would turn carriage return and line feed
    // into one character and shift all offsets.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    DWORD openSize = 0;
    // Has to come before the size is read from byte 12. A file that cannot be opened yields no
    // bytes and ends here as well.
    if (bytes.size() < kFileHead) throw std::runtime_error(file.string() + " is no job file");
    std::memcpy(&openSize, &bytes[12], sizeof openSize);
    // With an open part of 300 bytes the file needs at least 324. Whatever lies beyond that is the
    // protected part.
    if (bytes.size() < kFileHead + openSize) throw std::runtime_error(file.string() + " is cut short");
    const std::string sealed = bytes.substr(kFileHead + openSize);
    const auto secret = UnprotectData({reinterpret_cast<const BYTE*>(sealed.data()), sealed.size()});
    if (!secret) throw std::runtime_error("The protected part of " + file.string() + " cannot be read");
    return {bytes.substr(kFileHead, openSize), std::string(secret->begin(), secret->end())};
}

// Describes a combination of road bits for messages. The parts appear in the order of this list.
std::string RoadName(unsigned road) {
    std::string name;
    for (const auto& [bit, text] : {std::pair{kQueueReplace, "reopened from the queue and replaced"},
                                    {kScript, "saved as a script, opened and submitted"},
                                    {kTemplateFile, "saved as a template"},
                                    {kFromTemplate, "made from a template and submitted"}}) {
        if (road & bit) name += (name.empty() ? "" : ", ") + std::string(text);
    }
    return name + (road & kRanNow ? " (the first ran now)" : "");
}

// An empty result means that the files agree, apart from the expected changes.
std::vector<std::string> JobFileDifferences(const std::filesystem::path& before, const std::filesystem::path& after,
                                            unsigned road, std::span<const ExpectedChange> changes) {
    std::vector<std::string> faults;
    const std::vector<FileField> first = FieldsOf(before, faults);
    const std::vector<FileField> second = FieldsOf(after, faults);
    // If a layout does not fit its file, the names may sit on the wrong bytes, so no differences
    // are worked out. Both files are laid out first, so the faults of both are reported.
    if (!faults.empty()) return faults;

    // A change applies if it shares at least one road with this one, if all bits of its `when` are
    // set in it, and if its pattern fits. A `when` of `kRanNow` thus needs that bit in `road`, and
    // a `when` of 0 asks for nothing. It excuses a lost or new field as well as a changed one.
    const auto allowed = [&](const std::string& name) {
        return std::ranges::any_of(changes, [&](const ExpectedChange& change) {
            return (change.roads & road & kAllRoads) != 0 && (change.when & road) == change.when &&
                   Matches(change.field, name);
        });
    };
    std::map<std::string, const FileField*> byName;
    // Points into `second`, which must stay unchanged while the map is in use. Names have to be
    // unique within a file, since a later field would replace an earlier one of the same name.
    for (const FileField& field : second) byName[field.name] = &field;
    for (const FileField& field : first) {
        const auto found = byName.find(field.name);
        const char* part = field.secret ? "protected" : "open";
        if (found == byName.end()) {
            if (!allowed(field.name)) {
                faults.push_back(field.name + " (" + part + " part, offset " + std::to_string(field.offset) +
                                 ") is lost");
            }
            continue;
        }
        const FileField& other = *found->second;
        // Erasing each match leaves in the map just the fields that only the second file has.
        // `other` refers to the element of `second`, so it outlives the entry.
        byName.erase(found);
        // Only the bytes count. A field that merely moved, because something before it grew, is no
        // difference.
        if (other.bytes == field.bytes || allowed(field.name)) continue;
        faults.push_back(field.name + " (" + part + " part, offset " + std::to_string(field.offset) + ", then " +
                         std::to_string(other.offset) + ") differs: " + Shown(field.bytes) + ", then " +
                         Shown(other.bytes));
    }
    // These come in the order of their names and not of the file, so "nodes[10]" precedes
    // "nodes[2]".
    for (const auto& [name, field] : byName) {
        if (!allowed(name)) {
            faults.push_back(name + " (" + (field->secret ? "protected" : "open") + " part, offset " +
                             std::to_string(field->offset) + ") is new");
        }
    }
    return faults;
}

// Server "abc" and number 7 give "queue/@ABC/7.job" below the data folder. The name is read up to
// its terminator, so it must not be null.
std::filesystem::path QueuedJobFile(const char* server, DWORD number) {
    std::string folder = "@";
    for (const char* letter = server; *letter; ++letter) folder += static_cast<char>(std::toupper(*letter));
    return host::DataFolder() / "queue" / folder / (std::to_string(number) + ".job");
}

}  // namespace jobs
