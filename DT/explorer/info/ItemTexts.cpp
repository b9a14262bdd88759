/*
 * Turns sizes, attributes, times and file extensions into the texts shown for an item. Unit names
 * come from resources and file type names from the registry, where FileTypeNames asks once per
 * extension and keeps the answer.
 */
#include "DT/explorer/info/ItemTexts.h"

#include <ctime>

#include "DT/common/ItemTextIds.h"
#include "DT/platform/Tools.h"
#include "framework/Resources.h"

namespace {

constexpr ULONGLONG kKilobyte = 1024;
constexpr ULONGLONG kMegabyte = kKilobyte * 1024;
constexpr ULONGLONG kGigabyte = kMegabyte * 1024;

constexpr int kTmYearBase = 1900;
constexpr int kFirstFileYear = 1980;

constexpr std::pair<DWORD, char> kAttributeLetters[] = {
    {FILE_ATTRIBUTE_ARCHIVE, 'A'}, {FILE_ATTRIBUTE_HIDDEN, 'H'},    {FILE_ATTRIBUTE_READONLY, 'R'},
    {FILE_ATTRIBUTE_SYSTEM, 'S'},  {FILE_ATTRIBUTE_TEMPORARY, 'T'}, {FILE_ATTRIBUTE_COMPRESSED, 'C'},
    {FILE_ATTRIBUTE_OFFLINE, 'O'}, {FILE_ATTRIBUTE_ENCRYPTED, 'E'},
};

// The default value of a key under the classes root; empty when there is none.
CString ReadClassValue(const CString& key) {
    char value[MAX_PATH];
    DWORD size = sizeof value;
    // An empty key would read the default value of the classes root itself. A value too long for
    // the buffer counts as none.
    const bool read = !key.IsEmpty() && ::RegGetValue(HKEY_CLASSES_ROOT, key, nullptr, RRF_RT_REG_SZ, nullptr, value,
                                                      &size) == ERROR_SUCCESS;
    return read ? value : "";
}

}  // namespace

CString FormatSizeText(ULONGLONG bytes) {
    CString text;
    if (bytes < kKilobyte) {
        text.Format("%d %s", static_cast<int>(bytes), LoadText(IDS_UNIT_BYTES));
    } else if (bytes < kMegabyte) {
        // Kilobytes are cut to whole numbers, larger units get two decimals: 1536 bytes give 1,
        // 1572864 give 1.50.
        text.Format("%d %s", static_cast<int>(bytes / kKilobyte), LoadText(IDS_UNIT_KB));
    } else if (bytes < kGigabyte) {
        text.Format("%.2f %s", static_cast<double>(bytes) / kMegabyte, LoadText(IDS_UNIT_MB));
    } else {
        text.Format("%.2f %s", static_cast<double>(bytes) / kGigabyte, LoadText(IDS_UNIT_GB));
    }
    return text;
}

CString FormatAttributeText(DWORD attributes) {
    CString text;
    // The table sets the order of the letters: read-only plus archive gives "AR".
    for (const auto& [attribute, letter] : kAttributeLetters) {
        if (attributes & attribute) text += letter;
    }
    return text;
}

DWORD UnsetFileTime() {
    std::tm local{};
    local.tm_year = kFirstFileYear - kTmYearBase;
    local.tm_mday = 1;
    // -1 lets the C runtime decide whether daylight saving applies, so the result is local
    // midnight on 1 January 1980.
    local.tm_isdst = -1;
    return static_cast<DWORD>(_mktime64(&local));
}

CString FormatDateText(DWORD time, bool withTimeOfDay) {
    const __time64_t seconds = time;
    std::tm local{};
    if (_localtime64_s(&local, &seconds) != 0) return {};
    const int year = local.tm_year + kTmYearBase;
    // Seconds are not compared, so the whole first minute of 1980 shows as blank.
    if (year == kFirstFileYear && local.tm_yday == 0 && local.tm_hour == 0 && local.tm_min == 0) return "  ";

    char buffer[MAX_PATH];
    CString text = VHToolFormatDate(buffer, year, local.tm_mon + 1, local.tm_mday);
    if (withTimeOfDay) {
        text += "  ";
        text += VHToolFormatTime(buffer, local.tm_hour, local.tm_min, kNoSeconds);
    }
    return text;
}

bool GetFileTypeText(CString& text) {
    // The extension leads to a class name and that to the description. On failure the text stays
    // unchanged.
    const CString description = ReadClassValue(ReadClassValue(text));
    if (!description.IsEmpty()) text = description;
    return !description.IsEmpty();
}

const std::optional<CString>& FileTypeNames::Find(CString extension) {
    extension.MakeLower();
    // The new entry starts empty and stays so if the lookup fails, so failures are remembered too.
    // "TXT" and "txt" share one entry.
    const auto [entry, isNew] = m_names.try_emplace(extension);
    if (CString text = "." + extension; isNew && GetFileTypeText(text)) entry->second = text;
    return entry->second;
}
