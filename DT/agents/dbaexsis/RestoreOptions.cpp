#include "DT/agents/dbaexsis/RestoreOptions.h"

#include <cstdlib>
#include <new>
#include <span>

#include "DT/common/filters/FilterPack.h"
#include "framework/Secret.h"

namespace DBAEXSIS {
namespace {

constexpr DWORD kFlagCreateMailboxes = 0x01;
constexpr DWORD kFlagCreateUsers = 0x02;
constexpr DWORD kFlagKeepRights = 0x04;
constexpr DWORD kModeFlags[] = {0x08, 0x10, 0x20, 0x40};  // by RestoreMode

DWORD FlagWord(const RestoreOptionsStruct& options) {
    const bool knownMode = options.restoreMode >= kOverwrite && options.restoreMode <= kCopyChanged;
    return (options.createMailboxes ? kFlagCreateMailboxes : 0) | (options.createUsers ? kFlagCreateUsers : 0) |
           (options.keepRights ? kFlagKeepRights : 0) | kModeFlags[knownMode ? options.restoreMode : kOverwrite];
}

void FreePasswordRule(_tagKSDB_MsgRec& record) {
    if (record.filters != nullptr) {
        for (const tagKSFILTER_DIR& rule :
             std::span(static_cast<tagKSFILTER_DIR*>(record.filters), record.filterCount)) {
            WipeSecret(rule.patterns, rule.length);
            std::free(rule.patterns);
        }
        HeapFree(GetProcessHeap(), 0, record.filters);
    }
    record.filters = nullptr;
    record.filterCount = 0;
}

void PackPasswordRule(_tagKSDB_MsgRec& record, const CString& password) {
    void* const packed = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(tagKSFILTER_DIR));
    if (packed == nullptr) return;
    record.filters = packed;
    record.filterCount = 1;
    const CDTFilterData rule(kFilterInclude, kFilterDirectoryPattern, "P " + password, 0, 0, 0, 0, 0, 0);
    CDTXFilterPack::GetFilterDirFile(&rule, static_cast<tagKSFILTER_DIR*>(packed));
}

void DeleteRecord(_tagKSDB_MsgRec* record) {
    if (record == nullptr) return;
    FreePasswordRule(*record);
    delete record->extension;
    delete record;
}

}  // namespace

void RestoreOptionsStruct::Package(_tagKSDB_MsgRec* record) const {
    if (record == nullptr) return;
    if (record->extension == nullptr) record->extension = new (std::nothrow) KSDBAgentExtension{};
    if (record->extension != nullptr) record->extension->flags = FlagWord(*this);

    FreePasswordRule(*record);
    if (createMailboxes && createUsers && IsValidPassword(password)) PackPasswordRule(*record, password);
}

bool RestoreOptionsStruct::IsValidPassword(const CString& password) {
    return password.FindOneOf(";") < 0;
}

void CRestoreLocalData::SetMessageRecord(std::unique_ptr<_tagKSDB_MsgRec> record) {
    m_record.reset(record.release(), DeleteRecord);
}

}  // namespace DBAEXSIS
