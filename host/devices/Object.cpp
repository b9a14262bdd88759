// The base object with its property interface, and the library's small functions.

#include <array>
#include <string_view>
#include <unordered_map>

#include "DT/platform/DeviceIds.h"
#include "framework/Resources.h"
#include "host/devices/Model.h"
#include "host/tapeserver/Serve.h"

using namespace host::devices;
using host::tape::HoldsNamedTape;
using host::tape::kHoldsTape;

namespace {

constexpr int kAnswered = 0;
constexpr int kNoAnswer = 1;
constexpr WORD kWorkingFrames = 4;
constexpr SHORT kGroupRow = 2;

struct FieldInfo {
    DMField field;
    UINT nameId;
    const char* name;
    int width;
};

constexpr FieldInfo kFields[] = {
    {DMField::Group, IDS_DMPROP_GROUP, nullptr, -1},
    {DMField::MediaName, IDS_DMPROP_MEDIA_NAME, nullptr, -1},
    {DMField::MediaKind, IDS_DMPROP_MEDIA_KIND, nullptr, -1},
    {DMField::SequenceNumber, IDS_DMPROP_SEQUENCE, nullptr, -1},
    {DMField::RandomNumber, IDS_DMPROP_RANDOM_ID, nullptr, -1},
    {DMField::TapeFlags, IDS_DMPROP_TAPE_FLAGS, nullptr, -1},
    {DMField::Pool, IDS_DMPROP_POOL, nullptr, 100},
    {DMField::ProtectTab, IDS_DMPROP_WRITE_PROTECTED, nullptr, -1},
    {DMField::DeviceIndex, IDS_DMPROP_DEVICE_INDEX, nullptr, -1},
    {DMField::Slot, IDS_DMPROP_SLOT, nullptr, -1},
    {DMField::Device, IDS_DMPROP_DEVICE_NAME, nullptr, -1},
    {DMField::Connection, IDS_DMPROP_CONNECTION, nullptr, 130},
    {DMField::Name, 0, "Name", -1},
    {DMField::Type, 0, "Type", 110},
    {DMField::Status, 0, "Status", 110},
    {DMField::Description, 0, "Notes", -1},
    {DMField::Vendor, 0, "Vendor", 90},
    {DMField::Product, 0, "Product", 120},
    {DMField::Firmware, 0, "Firmware", -1},
    {DMField::Driver, 0, "Driver", -1},
    {DMField::Compression, 0, "Compression", -1},
    {DMField::Shared, 0, "Shared with NAS servers", -1},
    {DMField::Drives, 0, "Drives", -1},
    {DMField::Slots, 0, "Slots", -1},
    {DMField::TapeSets, IDS_DMPROP_TAPE_SETS, nullptr, -1},
    {DMField::RaidLevel, 0, "RAID level", -1},
    {DMField::Members, 0, "Members", -1},
    {DMField::Label, 0, "Label", -1},
    {DMField::Sequence, IDS_DMPROP_SEQUENCE_TEXT, nullptr, 70},
    {DMField::RandomId, IDS_DMPROP_ID_TEXT, nullptr, 50},
    {DMField::Serial, 0, "Serial number", 90},
    {DMField::Protected, 0, "Write-protected", 95},
    {DMField::Expires, 0, "Expires", 130},
    {DMField::Formatted, 0, "Formatted", -1},
    {DMField::Written, IDS_DMPROP_WRITTEN, nullptr, -1},
    {DMField::MediaType, 0, "Media type", -1},
    {DMField::Density, 0, "Density", -1},
    {DMField::Catalog, 0, "In the catalog", -1},
};
static_assert(std::size(kFields) == static_cast<size_t>(DMField::Count));

// The names of the fields, loaded once: a list asks for them at every cell.
class FieldNames {
public:
    static const FieldNames& Get() {
        static const FieldNames names;
        return names;
    }

    const CString& Of(DMField field) const { return m_names[static_cast<size_t>(field)]; }
    const FieldInfo* Find(std::string_view name) const {
        const auto found = m_fields.find(name);
        return found == m_fields.end() ? nullptr : found->second;
    }

private:
    FieldNames() {
        for (const FieldInfo& info : kFields) {
            CString& name = m_names[static_cast<size_t>(info.field)];
            name = info.name ? CString(info.name) : LoadText(info.nameId);
            m_fields.emplace(name.GetString(), &info);
        }
    }

    std::array<CString, std::size(kFields)> m_names;
    std::unordered_map<std::string_view, const FieldInfo*> m_fields;
};

DMProperty Container(const CString& name, SHORT what) {
    return {name, DMProperty::kContainer, DMVariant::FromShort(what)};
}

template <class Reader>
BOOL AskServer(const char* server, Reader reader) {
    const host::tape::Simulator* simulator = host::tape::Simulator::Find(server);
    return simulator && simulator->Read(reader);
}

}  // namespace

DMImage CDMObject::GetIDBitmap() const {
    return DMImage::Notice;
}

WORD CDMObject::GetState() const {
    return IsBusy() == kObjectWorking ? kWorkingFrames : 0;
}

BOOL CDMObject::MatchCriteria(const DMFilterStruct* /*filter*/) const {
    return TRUE;
}

void CDMObject::UpdateNASSharedStatus(TSIHANDLE* /*handle*/, ServerType /*serverType*/) {}

DMUpdate CDMObject::UpdateData(TSIHANDLE* handle, const CString& server, ServerType serverType) {
    const DMUpdate result = handle ? Update(handle, server, serverType) : DMUpdate::Unchanged;
    m_wasBusy = std::exchange(m_busy, IsBusy() == kObjectWorking);
    return result;
}

DMUpdate CDMObject::Update(TSIHANDLE* /*handle*/, const CString& /*server*/, ServerType /*serverType*/) {
    return DMUpdate::Unchanged;
}

CDMObject::Target CDMObject::GetTarget() const {
    return {};
}

DMVariant CDMObject::GetField(DMField field) const {
    return field == DMField::Name ? DMVariant::FromText(m_name) : DMVariant();
}

std::span<const DMPageSection> CDMObject::GetPage() const {
    return {};
}

CString CDMObject::ForDisplay(const char* text) const {
    CString shown = text;
    if (m_hostType == ServerType::NetWare) shown.OemToAnsi();
    return shown;
}

int CDMObject::GetProperty(const DMPropertyName& name, DMProperty* out) const {
    const FieldInfo* info = FieldNames::Get().Find(name.name);
    if (!info) return kNoAnswer;
    out->name = name.name;
    out->value = GetField(info->field);
    // A row that lacks one column still has the next.
    out->kind = out->value.vt == VT_EMPTY ? DMProperty::kSkip : DMProperty::kValue;
    out->id = -1;
    out->width = info->width;
    return kAnswered;
}

int CDMObject::GetColumnName(DWORD index, DMPropertyName* name) const {
    const std::span<const DMField> columns = GetColumns();
    if (index >= columns.size()) return kNoAnswer;
    name->name = FieldNames::Get().Of(columns[index]);
    return kAnswered;
}

int CDMObject::EnumProperty(TSIHANDLE* /*handle*/, const CString& path, DWORD index, DMProperty* out,
                            DMPageMode mode) const {
    std::vector<DMProperty> rows;
    for (const DMPageSection& section : GetPage()) {
        if (!section.group && mode != DMPageMode::Groups) continue;
        const CString tab = section.tab;
        const CString group = section.group ? CString(section.group) : LoadText(IDS_DMPROP_LOCATION);
        if (path.IsEmpty()) {
            if (rows.empty() || rows.back().name != tab) rows.push_back(Container(tab, DMProperty::kTab));
        } else if (path == tab) {
            rows.push_back(Container(group, kGroupRow));
        } else if (path == tab + "\\" + group) {
            for (const DMField field : section.rows) {
                DMProperty row{FieldNames::Get().Of(field), DMProperty::kValue, GetField(field)};
                if (row.value.vt != VT_EMPTY) rows.push_back(std::move(row));
            }
        }
    }
    if (index >= rows.size()) return kNoAnswer;
    *out = std::move(rows[index]);
    return kAnswered;
}

BOOL dmGetChangerSupport(const char* server) {
    return AskServer(server, [](const host::tape::Hardware& hardware) { return hardware.changerSupport; });
}

BOOL dmGetRaidSupport(const char* server) {
    return AskServer(server, [](const host::tape::Hardware& hardware) { return hardware.raidSupport; });
}

DWORD dmGetTETimeStamp(TSIHANDLE* handle, ServerType serverType, BOOL /*building*/) {
    // Only a Windows tape engine keeps the clock.
    if (!handle || serverType != ServerType::Windows) return 0;
    const host::tape::Simulator* server = host::tape::Connect(__func__, *handle);
    return server ? server->Read([](const host::tape::Hardware& hardware) { return hardware.clock; }) : 0;
}

// The changer type of the simulator's records is the number of the first slot.
int dmGetDMSlotNo(int tsiSlotNo, BYTE changerType) {
    return tsiSlotNo + changerType;
}

int dmGetTsiSlotNo(int slotNo, BYTE changerType) {
    return slotNo - changerType;
}

char dmGetOpticalSideName(int tsiSlotNo) {
    return tsiSlotNo % 2 == 0 ? 'A' : 'B';
}

int dmGetOpticalSlotNo(int tsiSlotNo, BYTE changerType) {
    return dmGetDMSlotNo(tsiSlotNo / 2, changerType);
}

BOOL dmIsTapeShowable(DWORD tapeFlags) {
    return HoldsNamedTape(tapeFlags);
}

BOOL dmIsTapeBlank(DWORD tapeFlags) {
    return (tapeFlags & (kHoldsTape | kTapeBlank)) == (kHoldsTape | kTapeBlank);
}

// A blank tape has no name, so these two texts are all that tells one blank tape from another.
CString dmGetRandomID(DWORD tapeFlags, DWORD randomId) {
    const bool identified = HoldsNamedTape(tapeFlags) || dmIsTapeBlank(tapeFlags);
    return identified ? FormatString("%04lX", randomId) : CString();
}

CString dmGetSequenceID(DWORD tapeFlags, DWORD sequence) {
    const bool identified = HoldsNamedTape(tapeFlags) || dmIsTapeBlank(tapeFlags);
    return identified ? CString(std::to_string(sequence)) : CString();
}
