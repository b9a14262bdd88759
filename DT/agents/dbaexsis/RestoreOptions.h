#pragma once

#include <memory>

#include "DT/common/Api.h"
#include "DT/platform/Catalog.h"
#include "framework/Secret.h"
#include "framework/String.h"

namespace DBAEXSIS {

// What happens to a message that is already there.
enum RestoreMode : int { kNoMode = -1, kOverwrite, kOverwriteChanged, kCopy, kCopyChanged };

// How the document-level agent restores mailboxes and messages.
struct DT_API RestoreOptionsStruct {
    // Writes the options into the catalog's record, in place of any that were packed before.
    void Package(_tagKSDB_MsgRec* record) const;
    // The password travels as a filter rule, which a semicolon would split in two.
    static bool IsValidPassword(const CString& password);

    bool operator==(const RestoreOptionsStruct&) const = default;
    ~RestoreOptionsStruct() { WipeSecret(password); }

    BOOL createMailboxes = FALSE;
    BOOL createUsers = FALSE;
    CString password;  // of the users that are created
    BOOL keepRights = FALSE;
    int restoreMode = kOverwrite;
};

// What an item of a restore tree carries: its catalog record and its options. Copies share both, and the last copy
// frees them along with what Package has hung on the record.
class DT_API CRestoreLocalData {
public:
    void SetMessageRecord(std::unique_ptr<_tagKSDB_MsgRec> record);
    void SetOptions(std::unique_ptr<RestoreOptionsStruct> options) { m_options = std::move(options); }

    operator _tagKSDB_MsgRec*() const { return m_record.get(); }
    operator RestoreOptionsStruct*() const { return m_options.get(); }

private:
    std::shared_ptr<_tagKSDB_MsgRec> m_record;
    std::shared_ptr<RestoreOptionsStruct> m_options;
};

}  // namespace DBAEXSIS
