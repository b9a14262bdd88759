/*
 * Turns a job's alert events and configurations into one flat block of bytes and back. Building
 * appends the tables in order behind a space kept for the header, which is filled in last, when
 * the offsets and the total are known. Parsing goes the other way from the header's offsets and
 * copies out a record only after checking that it lies within the buffer. One bad record makes the
 * whole parse fail, so a caller never gets part of the contents.
 */
#include "DT/options/alerts/AlertBuffer.h"

#include <cstring>

namespace {

// A buffer is its header, the event table and the configuration table. Readers follow the offsets.
#pragma pack(push, 1)
struct AlertStruct {
    DWORD size;
    DWORD eventTable;
    DWORD configTable;
};

struct AlertTable {
    DWORD count;
    DWORD firstRecord;
};

// The layout is the stored format: 2 + 33 + 33 + 4 = 72 bytes without padding. Both texts have a
// byte more than their limit, for the terminator.
struct AlertEventRecord {
    WORD id;
    char text[kMaxAlertText + 1];
    char configName[kMaxAlertText + 1];
    DWORD attachLog;
};

// The configuration's data follow; `size` includes them.
struct AlertConfigRecord {
    DWORD size;
    char name[kMaxAlertText + 1];
};
#pragma pack(pop)

static_assert(sizeof(AlertStruct) == 12 && sizeof(AlertTable) == 8);
static_assert(sizeof(AlertEventRecord) == 72);
static_assert(offsetof(AlertEventRecord, configName) == 35 && offsetof(AlertEventRecord, attachLog) == 68);
static_assert(sizeof(AlertConfigRecord) == 37);

template <class Record>
void Append(std::vector<char>& buffer, const Record& record) {
    const size_t offset = buffer.size();
    buffer.resize(offset + sizeof(record));
    std::memcpy(buffer.data() + offset, &record, sizeof(record));
}

// Returns the offset of the table, whose records the caller appends next.
DWORD AppendTable(std::vector<char>& buffer, size_t count) {
    // With two events, the event table lies at 12 and its records at 20; they take 144 bytes, so
    // the configuration table lies at 164 and its first record at 172.
    const DWORD offset = buffer.size();
    Append(buffer, AlertTable{count, offset + sizeof(AlertTable)});
    return offset;
}

template <class Record>
std::optional<Record> ReadAt(std::span<const char> buffer, size_t offset) {
    // The offset is compared first because the unsigned subtraction would wrap for one beyond the
    // end. Copying with memcpy also lets a record lie at an unaligned offset.
    if (offset > buffer.size() || buffer.size() - offset < sizeof(Record)) return std::nullopt;
    Record record;
    std::memcpy(&record, buffer.data() + offset, sizeof(record));
    return record;
}

bool IsTerminated(std::span<const char> field) {
    return std::memchr(field.data(), '\0', field.size()) != nullptr;
}

// The count is not used to reserve memory: too large a count just runs into the first record that
// does not fit, and the read fails there.
bool ReadEvents(std::span<const char> buffer, const AlertTable& table, std::vector<AlertEvent>& events) {
    size_t offset = table.firstRecord;
    for (DWORD i = 0; i < table.count; ++i, offset += sizeof(AlertEventRecord)) {
        const auto record = ReadAt<AlertEventRecord>(buffer, offset);
        if (!record || !IsTerminated(record->text) || !IsTerminated(record->configName)) return false;
        events.push_back({record->id, record->text, record->configName, record->attachLog == 1});
    }
    return true;
}

bool ReadConfigs(std::span<const char> buffer, const AlertTable& table, std::vector<AlertConfig>& configs) {
    size_t offset = table.firstRecord;
    for (DWORD i = 0; i < table.count; ++i) {
        const auto record = ReadAt<AlertConfigRecord>(buffer, offset);
        if (!record || !IsTerminated(record->name)) return false;
        // The lower bound keeps the data length from wrapping below zero and makes each step move
        // forward; the upper one keeps the data inside the buffer. A size of exactly 37 is a
        // configuration without data.
        if (record->size < sizeof(AlertConfigRecord) || record->size > buffer.size() - offset) return false;

        const auto data = buffer.subspan(offset, record->size).subspan(sizeof(AlertConfigRecord));
        configs.push_back({record->name, {data.begin(), data.end()}});
        offset += record->size;
    }
    return true;
}

}  // namespace

std::vector<char> BuildAlertBuffer(const AlertContents& contents) {
    AlertStruct header{};
    // These 12 bytes stay zero until the end. Empty contents still get both tables, 28 bytes in
    // all.
    std::vector<char> buffer(sizeof(header));

    header.eventTable = AppendTable(buffer, contents.events.size());
    for (const AlertEvent& event : contents.events) {
        AlertEventRecord record{};
        record.id = event.id;
        CopyText(record.text, event.text);
        CopyText(record.configName, event.configName);
        record.attachLog = event.attachLog;
        Append(buffer, record);
    }

    header.configTable = AppendTable(buffer, contents.configs.size());
    for (const AlertConfig& config : contents.configs) {
        AlertConfigRecord record{};
        record.size = sizeof(record) + config.data.size();
        CopyText(record.name, config.name);
        Append(buffer, record);
        buffer.insert(buffer.end(), config.data.begin(), config.data.end());
    }

    header.size = buffer.size();
    std::memcpy(buffer.data(), &header, sizeof(header));
    return buffer;
}

std::optional<AlertContents> ParseAlertBuffer(std::span<const char> buffer) {
    const auto header = ReadAt<AlertStruct>(buffer, 0);
    // The buffer may be longer than the header says; the bytes past that size are cut off, so no
    // offset can reach them.
    if (!header || header->size > buffer.size()) return std::nullopt;
    buffer = buffer.first(header->size);

    const auto eventTable = ReadAt<AlertTable>(buffer, header->eventTable);
    const auto configTable = ReadAt<AlertTable>(buffer, header->configTable);
    AlertContents contents;
    if (!eventTable || !ReadEvents(buffer, *eventTable, contents.events)) return std::nullopt;
    if (!configTable || !ReadConfigs(buffer, *configTable, contents.configs)) return std::nullopt;
    return contents;
}
