#include "DT/options/filters/SqlSessionFilterPage.h"

#include <string>

#include "DT/options/filters/FilterPageIds.h"
#include "DT/platform/Tools.h"

namespace {

constexpr int kMaxName = 30;
constexpr DWORD kRecentSlots = 10;
constexpr size_t kMaxStoredName = 256;
constexpr char kSection[] = "KSMgr";
constexpr char kSubkey[] = "SQLAgentFilterMRUList";

// A field's recent values are stored as <key>0 to <key>9; <key>Index counts how many have ever been stored.
struct Field {
    int id;
    CString tag_SQLAGENTFLTER::* name;
    const char* key;

    std::string SlotName(DWORD slot) const { return key + std::to_string(slot); }
    std::string CounterName() const { return std::string(key) + "Index"; }
};

constexpr Field kFields[] = {
    {IDC_SQLFILTER_MACHINE, &tag_SQLAGENTFLTER::machineName, "MachineName"},
    {IDC_SQLFILTER_INSTANCE, &tag_SQLAGENTFLTER::instanceName, "InstanceName"},
    {IDC_SQLFILTER_DATABASE, &tag_SQLAGENTFLTER::databaseName, "DataBaseName"},
};

void ListRecentValues(CWnd& page, const Field& field) {
    for (DWORD slot = 0; slot < kRecentSlots; ++slot) {
        char value[kMaxStoredName];
        VHToolGetConfigString(nullptr, kSection, kSubkey, field.SlotName(slot).c_str(), "", value);
        if (value[0] == '\0') return;
        page.SendDlgItemMessage(field.id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value));
    }
}

bool IsListed(CWnd& page, const Field& field, const char* value) {
    return page.SendDlgItemMessage(field.id, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(value)) != CB_ERR;
}

void Remember(const Field& field, const char* value) {
    const DWORD stored = VHToolGetConfigDword(nullptr, kSection, kSubkey, field.CounterName().c_str(), 0);
    VHToolSetConfigString(nullptr, kSection, kSubkey, field.SlotName(stored % kRecentSlots).c_str(), value);
    VHToolSetConfigDword(nullptr, kSection, kSubkey, field.CounterName().c_str(), stored + 1);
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
