// The texts and images that follow from a tape record and its flags.

#include "DT/platform/Console.h"
#include "DT/platform/DMMedia.h"
#include "host/devices/Model.h"

using namespace host::devices;
using host::tape::HoldsNamedTape;
using host::tape::kHoldsTape;

namespace {

// A row applies when its flag shares a bit with the holder's flags. The rows with flag 0 can never
// match that way; the functions below return them by name.
struct Condition {
    DWORD flag;
    const char* text;
    DMImage image;
};

// The first row that applies decides. A tape of these conditions has no name to show.
constexpr Condition kNameless[] = {
    {kTapeDismounted, "Dismounted", DMImage::NoMedia},
    {kTapeNotInventoried, "Not inventoried", DMImage::DamagedMedia},
    {kTapeUnreadable, "Unreadable", DMImage::DamagedMedia},
    {kTapeForeign, "Foreign format", DMImage::DamagedMedia},
    {kTapeCleaning, "Cleaning tape", DMImage::CleaningMedia},
    {kTapeBlank, "Blank", DMImage::BlankMedia},
};

// The state of the drive or slot comes before that of its tape.
constexpr Condition kActivities[] = {
    {kTapeOffline, "Offline", DMImage::OfflineDrive},
    {kTapeBusy, "Busy", DMImage::Working},
    {kTapeInDrive, "Loaded in a drive", DMImage::LoadedMedia},
};

constexpr Condition kEmpty{0, "Empty", DMImage::NoMedia};
constexpr Condition kReady{0, "Ready", DMImage::Media};
// Its text equals that of kReady, so write protection changes the picture but not the status text.
constexpr Condition kReadOnly{0, "Ready", DMImage::ProtectedMedia};

// Flags without a bit of kHoldsTape give Empty, whatever else they say, because that test comes
// before the table.
const Condition& TapeCondition(DWORD flags) {
    if ((flags & kHoldsTape) == 0) return kEmpty;
    // Order matters when several flags are set: a tape marked both foreign and blank is reported
    // as "Foreign format", the earlier row.
    for (const Condition& condition : kNameless) {
        if (flags & condition.flag) return condition;
    }
    return flags & kTapeWriteProtected ? kReadOnly : kReady;
}

// Falls back to the tape only when no activity applies. A blank tape in a drive therefore has the
// status "Loaded in a drive", while GetMediaName, which asks TapeCondition, still shows "Blank" in
// angle brackets.
const Condition& OverallCondition(DWORD flags) {
    for (const Condition& activity : kActivities) {
        if (flags & activity.flag) return activity;
    }
    return TapeCondition(flags);
}

}  // namespace

CDMTapeHolder::CDMTapeHolder(const _TSI_TAPE_INFO_EX& tape, DWORD flags) : m_tape(tape), m_flags(flags) {}

// Returns whether anything changed, and leaves the stored tape alone if both the flags and the
// record are the same as before.
bool CDMTapeHolder::SetTape(const _TSI_TAPE_INFO_EX& tape, DWORD flags) {
    if (flags == m_flags && SameRecord(tape, m_tape)) return false;
    m_tape = tape;
    m_flags = flags;
    return true;
}

CString CDMTapeHolder::GetMediaName() const {
    return HoldsNamedTape(m_flags) ? FieldText(m_tape.name) : CString("<") + TapeCondition(m_flags).text + '>';
}

CString CDMTapeHolder::GetSeqID() const {
    return dmGetSequenceID(m_flags, m_tape.sequence);
}

CString CDMTapeHolder::GetRandomID() const {
    return dmGetRandomID(m_flags, m_tape.randomId);
}

CString CDMTapeHolder::GetSerialNo() const {
    return FieldText(m_tape.serial);
}

CString CDMTapeHolder::GetWriteProtect() const {
    // No tape gives an empty text, which is neither answer. ProtectTab in GetField has only true
    // and false, so there an empty slot counts as unprotected unless the flag is set.
    if ((m_flags & kHoldsTape) == 0) return {};
    return m_flags & kTapeWriteProtected ? "Yes" : "No";
}

CString CDMTapeHolder::GetExpireDate() const {
    constexpr size_t kDateLength = 64;
    char text[kDateLength] = "";
    // Zero stands for no date: the buffer then keeps its empty start and the result is an empty
    // text.
    if (m_tape.expires != 0) KSUtil.DateTimeToString(m_tape.expires, text);
    return text;
}

CString CDMTapeHolder::GetPoolName() const {
    return FieldText(m_tape.pool);
}

DMImage CDMTapeHolder::GetIDBitmap() const {
    return OverallCondition(m_flags).image;
}

// Gives one of three states, not a yes or no. Offline and dismounted outrank busy, so a drive that
// is both offline and busy is reported as unavailable.
WORD CDMTapeHolder::IsBusy() const {
    if (m_flags & (kTapeOffline | kTapeDismounted)) return kObjectUnavailable;
    return m_flags & kTapeBusy ? kObjectWorking : kObjectIdle;
}

DMVariant CDMTapeHolder::GetField(DMField field) const {
    const bool named = HoldsNamedTape(m_flags);
    switch (field) {
        // Without a name the views keep their own default: any media.
        case DMField::MediaName: return named ? DMVariant::FromText(FieldText(m_tape.name)) : DMVariant();
        // Without a named tape the record's own kind and numbers are held back, even if they are
        // filled in.
        case DMField::MediaKind: return DMVariant::FromWord(named ? m_tape.mediaType : kMediaKindNoData);
        case DMField::SequenceNumber: return DMVariant::FromDword(named ? m_tape.sequence : 0);
        case DMField::RandomNumber: return DMVariant::FromDword(named ? m_tape.randomId : 0);
        case DMField::TapeFlags: return DMVariant::FromDword(m_flags);
        case DMField::ProtectTab: return DMVariant::FromBool((m_flags & kTapeWriteProtected) != 0);
        case DMField::Pool: return DMVariant::FromText(GetPoolName());
        case DMField::Label: return DMVariant::FromText(ForDisplay(GetMediaName()));
        case DMField::Status: return DMVariant::FromText(OverallCondition(m_flags).text);
        case DMField::Sequence: return DMVariant::FromText(GetSeqID());
        case DMField::RandomId: return DMVariant::FromText(GetRandomID());
        case DMField::Serial: return DMVariant::FromText(GetSerialNo());
        case DMField::Protected: return DMVariant::FromText(GetWriteProtect());
        case DMField::Expires: return DMVariant::FromTime(m_tape.expires);
        case DMField::Formatted: return DMVariant::FromTime(m_tape.formatted);
        case DMField::Written: return DMVariant::FromText(FormatString("%lu MB", m_tape.megabytesWritten));
        case DMField::MediaType: return DMVariant::FromText(FieldText(m_tape.mediaTypeText));
        case DMField::Density: return DMVariant::FromText(FieldText(m_tape.densityText));
        default: return CDMObject::GetField(field);
    }
}
