#include "DT/options/filters/SqlSessionFilterPage.h"

#include "DT/options/filters/FilterPageIds.h"
#include "DT/platform/Tools.h"
#include "framework/String.h"

namespace {

constexpr int kMaxName = 30;
constexpr DWORD kRecentSlots = 10;
constexpr size_t kMaxStoredName = 256;
constexpr char kSection[] = "KSMgr";
constexpr char kSubkey[] = "SQLAgentFilterMRUList";

// A field's recent values are stored in ten numbered slots; its counter says how many have ever been stored.
struct Field {
    int id;
    CString tag_SQLAGENTFLTER::* name;
    const char* slotFormat;
    const char* counter;

    CString SlotName(DWORD slot) const { return FormatString(slotFormat, static_cast<int>(slot)); }
};

constexpr Field kFields[] = {
    {IDC_SQLFILTER_MACHINE, &tag_SQLAGENTFLTER::machineName, "MachineName%d", "MachineNameIndex"},
    {IDC_SQLFILTER_INSTANCE, &tag_SQLAGENTFLTER::instanceName, "InstanceName%d", "InstanceNameIndex"},
    {IDC_SQLFILTER_DATABASE, &tag_SQLAGENTFLTER::databaseName, "DataBaseName%d", "DataBaseNameIndex"},
};

void ListRecentValues(CWnd& page, const Field& field) {
    for (DWORD slot = 0; slot < kRecentSlots; ++slot) {
        char value[kMaxStoredName];
        VHToolGetConfigString(nullptr, kSection, kSubkey, field.SlotName(slot), "", value);
        if (value[0] == '\0') return;
        page.SendDlgItemMessage(field.id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value));
    }
}

bool IsListed(CWnd& page, const Field& field, const char* value) {
    return page.SendDlgItemMessage(field.id, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(value)) != CB_ERR;
}

void Remember(const Field& field, const char* value) {
    const DWORD stored = VHToolGetConfigDword(nullptr, kSection, kSubkey, field.counter, 0);
    VHToolSetConfigString(nullptr, kSection, kSubkey, field.SlotName(stored % kRecentSlots), value);
    VHToolSetConfigDword(nullptr, kSection, kSubkey, field.counter, stored + 1);
}

}  // namespace

CDTSQLAgentSessionFilterDlg::CDTSQLAgentSessionFilterDlg(CWnd* /*jobWindow*/, tag_SQLAGENTFLTER& filter,
                                                         ServerType /*server*/)
    : CDTPage(IDD_SQLFILTER_PAGE), m_filter(filter) {
    m_psp.dwFlags |= PSP_HASHELP;
}

void CDTSQLAgentSessionFilterDlg::DoDataExchange(CDataExchange* dx) {
    for (const Field& field : kFields) {
        // Filling by DDX_CBString would show the first recent value that merely begins with the name.
        if (dx->m_bSaveAndValidate) {
            DDX_CBString(dx, field.id, m_filter.*field.name);
        } else {
            SetDlgItemText(field.id, m_filter.*field.name);
        }
    }
}

BOOL CDTSQLAgentSessionFilterDlg::OnInitDialog() {
    CDTPage::OnInitDialog();
    for (const Field& field : kFields) {
        SendDlgItemMessage(field.id, CB_LIMITTEXT, kMaxName);
        ListRecentValues(*this, field);
    }
    return TRUE;
}

void CDTSQLAgentSessionFilterDlg::OnOK() {
    for (const Field& field : kFields) {
        const CString& value = m_filter.*field.name;
        if (!value.IsEmpty() && !IsListed(*this, field, value)) Remember(field, value);
    }
    CDTPage::OnOK();
}
