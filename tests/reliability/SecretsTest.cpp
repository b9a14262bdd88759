// A password that the operator types is in no file, setting or log, and is shown nowhere. Every password edit of
// every template in the resource library gets the marker, on the road by which a job opens it.
#include <algorithm>
#include <map>
#include <set>

#include "DT/agents/access/AccessIds.h"
#include "DT/agents/dbaexsis/ExchangeIds.h"
#include "DT/explorer/tree/TreePaneIds.h"
#include "DT/options/job/NetWareIds.h"
#include "DT/options/job/PrePostIds.h"
#include "DT/platform/DBTreeWnd.h"
#include "DT/platform/ExplorerMessages.h"
#include "host/Host.h"
#include "tests/reliability/Sweep.h"
#include "tests/support/DialogTemplates.h"
#include "tests/support/JobFixture.h"
#include "tests/support/OtherWindows.h"

namespace {

// This text is both typed and searched for, so it must occur nowhere else in what the test reads.
// It views a literal, so kMarker.data() ends in a zero, which the string comparison on the queued
// job relies on.
constexpr std::string_view kMarker = "Zq7marker";

// Taken by value, because the zeros are erased from the copy. The nine bytes must then stand in a
// row: "Z\0q\07\0" becomes "Zq7".
bool HoldsMarker(std::string bytes) {
    std::erase(bytes, '\0');  // which makes UTF-16 read as ANSI
    return bytes.find(kMarker) != std::string::npos;
}

// All names and data at and below a registry key.
std::string Contents(HKEY parent, const char* name) {
    HKEY key = nullptr;
    // A key that is absent or cannot be opened adds nothing to the text.
    if (::RegOpenKeyEx(parent, name, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    std::string all;
    char child[MAX_PATH];
    std::vector<BYTE> data(0x10000);
    for (DWORD index = 0;; ++index) {
        // Both sizes go in as capacities and come back as lengths, so they have to be set again
        // for each value.
        DWORD nameSize = sizeof child;
        DWORD dataSize = data.size();
        if (::RegEnumValue(key, index, child, &nameSize, nullptr, nullptr, data.data(), &dataSize) != 0) break;
        // The name ends in a zero, but the data need not, so it is appended by its returned size.
        all.append(child).append(data.begin(), data.begin() + dataSize);
    }
    // Each level of the recursion has its own name buffer and index, so a subkey does not disturb
    // the walk of its parent.
    for (DWORD index = 0; ::RegEnumKey(key, index, child, sizeof child) == 0; ++index) all += Contents(key, child);
    ::RegCloseKey(key);
    return all;
}

// The style is read from the live window, so an edit whose mask is taken off counts as an ordinary
// control and its text is checked.
bool IsPasswordEdit(ui::Window control) {
    return control.ClassName() == WC_EDIT && (::GetWindowLong(control.Handle(), GWL_STYLE) & ES_PASSWORD) != 0;
}

// Password edits are passed over because they hold the marker legitimately while a dialog is being
// filled in. Every other descendant must not show it.
void ExpectMarkerHidden(ui::Window dialog) {
    for (const ui::Window control : dialog.Descendants()) {
        if (IsPasswordEdit(control)) continue;
        const HWND handle = control.Handle();
        std::string shown = control.Text();
        // The window text of a list view does not include its cells, so they are read column by
        // column. For other classes the count is 0 and the loop does not run.
        const int columns = control.ClassName() == WC_LISTVIEW ? Header_GetItemCount(ListView_GetHeader(handle)) : 0;
        for (int column = 0; column < columns; ++column) {
            for (const std::string& cell : control.Column(column)) shown += cell;
        }
        EXPECT_FALSE(HoldsMarker(shown)) << "control " << ::GetDlgCtrlID(handle) << " of " << dialog.Text();
    }
}

using PasswordFields = std::map<UINT, std::set<int>>;

// Every template of the resource library that has a password edit, with the ids of those edits.
PasswordFields AllPasswordFields() {
    PasswordFields fields;
    // GetModuleHandle finds only a library that is already loaded, so ksres2.dll must be in the
    // process when the fixture object is made, which is before SetUp.
    for (const templates::Dialog& dialog : templates::DialogsOf(::GetModuleHandle("ksres2.dll"))) {
        for (const templates::Item& item : dialog.items) {
            // A template names a control's class either by ordinal or by name. 129 is 0x81, the
            // ordinal of the edit class, and class names ignore case.
            const bool edit = item.className == L"129" || _wcsicmp(item.className.c_str(), L"EDIT") == 0;
            // The entry is made only on a hit, so a dialog without password edits has no key. The
            // final comparison with m_typed depends on that.
            if (edit && (item.style & ES_PASSWORD) != 0) fields[dialog.id].insert(static_cast<int>(item.id));
        }
    }
    return fields;
}

void TypeCommandAndUser(ui::Window window, int commandEdit) {
    window.Type(commandEdit, "stop");
    window.Type(IDC_PREPOST_USER, "ops");
}

// What a dialog needs before its password edits take text, or its OK button takes them.
struct Preparation {
    UINT dialog;
    // Gets the outer window, which is the whole sheet when the template is that of a page.
    std::function<void(ui::Window)> prepare;
};

const Preparation kPreparations[] = {
    {IDD_AGENT_OPTION, [](ui::Window dialog) { dialog.Check(IDC_AGENTOPT_ENCRYPT); }},
    {IDD_PREPOST_PAGE, [](ui::Window sheet) { TypeCommandAndUser(sheet, IDC_PREPOST_PRE_COMMAND); }},
    {IDD_PREPOST_DIALOG, [](ui::Window dialog) { TypeCommandAndUser(dialog, IDC_PREPOST_PRE_COMMAND); }},
    {IDD_PREPOST_UNIX, [](ui::Window sheet) { TypeCommandAndUser(sheet, IDC_PREPOSTUX_PRE_COMMAND); }},
    {IDD_NDSOPT, [](ui::Window dialog) { dialog.Check(IDC_NDSOPT_BACK_UP); }},
    {IDD_EXCHANGE_MAILBOX_RESTORE,
     [](ui::Window dialog) {
         dialog.Check(IDC_EXRESTORE_CREATE_MAILBOXES);
         dialog.Check(IDC_EXRESTORE_CREATE_USERS);
     }},
};

// Where a backup job on the Windows server opens a dialog that holds a password.
struct Road {
    // The names from the root of the tree down to the item.
    std::vector<std::string> item;
    UINT command;
};

// Walked twice: first to type the passwords, then in the reopened job to look at the same dialogs
// again.
const Road kBackupRoads[] = {
    {{"Windows Agents", "MAPLE"}, ID_CONTEXT_SECURITY},
    {{"Windows Agents", "MAPLE", "D:"}, ID_CONTEXT_VOLUME_OPTIONS},
    {{"NetWare Agents", "ASPEN"}, ID_CONTEXT_VOLUME_OPTIONS},
    {{"NetWare Agents", "ASPEN", "HARBOUR_TREE"}, ID_CONTEXT_SECURITY},
    {{"Network", "NetWare Network", "BIRCH"}, ID_CONTEXT_SECURITY},
    {{"Network", "NetWare Network", "BIRCH", "SYS:"}, ID_CONTEXT_VOLUME_OPTIONS},
    {{"Network", "NetWare Network", "BIRCH", "HARBOUR_TREE"}, ID_CONTEXT_NDS_OPTIONS},
    {{"Network", "Windows Network", "HARBOUR", "LARCH"}, ID_CONTEXT_PRE_POST},
    {{"Network", "Internet", "ftp.harbour.example"}, ID_CONTEXT_SECURITY},
    {{"Macintosh Agents", "STUDIO", "Artwork"}, ID_CONTEXT_VOLUME_OPTIONS},
    {{"Unix Agents", "CEDAR", "dbaora7@DOCKS"}, ID_CONTEXT_VOLUME_OPTIONS},
    {{"Unix Agents", "CEDAR", "dbasyb"}, ID_CONTEXT_VOLUME_OPTIONS},
};

class Secrets : public JobFixture {
protected:
    void SetUp() override {
        host::SetDebugLog(true);
        // The flag is read when a dialog arrives, so changing m_reopened is enough to switch from
        // filling to checking.
        ui::AnswerOtherWindows(
            [this](ui::Window dialog) { m_reopened ? ExpectPlaceholders(dialog) : FillPasswords(dialog); });
    }

    // A password that the job holds comes back as a placeholder, even to a program that reads the masked edit.
    void ExpectPlaceholders(ui::Window dialog) {
        if (ui::IsMessageBox(dialog)) return;
        for (const ui::Window control : dialog.Descendants()) {
            if (!IsPasswordEdit(control)) continue;
            // Counted so that the test can tell a reopened job with hidden passwords from one
            // whose dialogs never came up.
            ++m_placeholders;
            EXPECT_FALSE(HoldsMarker(control.Text()))
                << "edit " << ::GetDlgCtrlID(control.Handle()) << " of " << dialog.Text();
        }
        ExpectMarkerHidden(dialog);
    }

    // Types the marker into each password edit of the dialog, and of its pages, and confirms it.
    void FillPasswords(ui::Window dialog) try {
        if (ui::IsMessageBox(dialog)) return void(ADD_FAILURE() << "Refused: " << ui::LastMessage());
        // The loop does not stop at the first match, since one sheet can hold several pages with
        // password edits.
        for (const auto& [templateId, edits] : m_fields) {
            if (!HoldsTemplate(dialog, templateId)) continue;
            // MFC creates the window of a page when it is first shown, so the page must come up
            // before its controls are prepared or typed into.
            if (dynamic_cast<CPropertySheet*>(CWnd::FromHandle(dialog.Handle())) != nullptr)
                dialog.ShowPage(templateId);
            for (const Preparation& preparation : kPreparations) {
                if (preparation.dialog == templateId) preparation.prepare(dialog);
            }
            for (const int edit : edits) {
                dialog.Type(edit, kMarker);
                // Noted after typing, so an edit at which an exception was thrown stays out of
                // m_typed.
                m_typed[templateId].insert(edit);
            }
        }
        // Checked before confirming, because OK can close the dialog and take its controls with
        // it.
        ExpectMarkerHidden(dialog);
        dialog.Has(IDC_EXCHANGE_OK) ? dialog.Click(IDC_EXCHANGE_OK) : dialog.Command(IDOK);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "In \"" << dialog.Text() << "\": " << error.what();
    }

    // Whether the dialog, one of its pages or a dialog inside it was made from the template.
    static bool HoldsTemplate(ui::Window dialog, UINT templateId) {
        std::vector<ui::Window> windows = dialog.Descendants();
        windows.push_back(dialog);
        if (const auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(dialog.Handle()))) {
            // The sheet's page objects are asked, because a page not yet shown has no window among
            // the descendants.
            for (int page = 0; page < sheet->GetPageCount(); ++page) {
                if (sheet->GetPage(page)->GetTemplateId() == templateId) return true;
            }
        }
        return std::ranges::any_of(windows, [&](ui::Window window) {
            // FromHandlePermanent gives only objects that the program attached itself, so a plain
            // control yields null here.
            const auto* inner = dynamic_cast<const CDialog*>(CWnd::FromHandlePermanent(window.Handle()));
            return inner != nullptr && inner->GetTemplateId() == templateId;
        });
    }

    // Submits the job, and on the way saves it as a template and a script.
    void SubmitAndSave(CDTWnd& job, bool hasSecurity = true) {
        // The expectations are set up before Run, during which the dialogs appear.
        if (hasSecurity) {
            ui::ExpectDialog(IDD_SECURITY_INFO, [](ui::Window dialog) {
                ExpectMarkerHidden(dialog);
                dialog.Click(IDOK);
            });
        }
        // The running number keeps the files apart: the first job gives Job1.kst and Job1.ksx, the
        // second Job2.
        const std::string name = "Job" + std::to_string(++m_jobs);
        ui::ExpectDialog(IDD_SUBMIT_JOB, [name](ui::Window dialog) {
            ExpectMarkerHidden(dialog);
            if (dialog.IsEnabled(IDC_SUBMIT_SAVE_TEMPLATE)) {
                // Must be set before the click that opens the file dialog. Where the template
                // button is disabled, only the script is saved.
                ExpectFileDialog(sandbox::Folder() / (name + ".kst"));
                dialog.Click(IDC_SUBMIT_SAVE_TEMPLATE);
            }
            ExpectFileDialog(sandbox::Folder() / (name + ".ksx"));
            dialog.Click(IDC_SUBMIT_SAVE);
            dialog.Click(IDOK);
        });
        Run(job);
    }

    const PasswordFields m_fields = AllPasswordFields();
    PasswordFields m_typed;
    int m_jobs = 0;
    bool m_reopened = false;
    int m_placeholders = 0;
};

// A Windows backup, a Unix backup and a restore together have to reach every template in m_fields.
// The first is also reopened from the queue, and the search of files and registry comes last.
TEST_F(Secrets, StayOutOfFilesSettingsLogAndSummary) {
    ASSERT_GE(m_fields.size(), 10u) << "The templates were not read.";

    CDTWnd& backup = NewJob(ID_NEW_BACKUP, kWindowsServer);
    ui::ExpectDialog(IDD_SERVER, [](ui::Window dialog) {
        dialog.Select(IDC_SERVER_LIST, 0);
        dialog.Type(IDC_SERVER_PASSWORD, kMarker);
        ExpectMarkerHidden(dialog);
        dialog.Click(IDOK);
    });
    Command(ID_CHOOSE_SERVER);
    // This dialog is answered by its own expectation and not by FillPasswords, so its edit is
    // noted by hand.
    m_typed[IDD_SERVER].insert(IDC_SERVER_PASSWORD);
    Send(backup, ID_JOB_SYSTEM_ACCOUNT);
    for (const auto& [item, command] : kBackupRoads) {
        SCOPED_TRACE(item.back());
        Choose(backup, item, command);
        CTreeItem& ticked = Tick(backup, item);
        // An account typed on the road is kept. An item that has none gets the user "admin" with
        // an empty password.
        if (!ticked.m_security) ticked.m_security = std::make_unique<ItemSecurity>(ItemSecurity{"admin", {}, {}});
    }
    Send(backup, ID_JOB_OPTIONS);
    ChooseGroup(backup, "LIBRARY");
    SubmitAndSave(backup);
    const LoadedJob queued = LastQueuedJob();
    // Shows that the marker reached the queued job and can be read back from it. Without this, a
    // password lost on the way would pass the search as well.
    EXPECT_EQ(queued->options->runAsPassword, kMarker);
    EXPECT_STREQ(queued->password, kMarker.data());

    // Set before the job is opened, so that its dialogs are checked and not filled, and cleared
    // after it closes, so that the next jobs are filled again.
    m_reopened = true;
    CDTWnd& reopened = OpenQueuedJob(Queue().back().number);
    for (const auto& [item, command] : kBackupRoads) Choose(reopened, item, command);
    Send(reopened, ID_JOB_OPTIONS);
    // The table has twelve roads.
    EXPECT_GE(m_placeholders, 12);
    reopened.SendMessage(WM_CLOSE);
    m_reopened = false;

    CDTWnd& unixBackup = NewJob(ID_NEW_BACKUP, kUnixServer);
    Tick(unixBackup, {"Unix Agents", "CEDAR", "/home"});
    Send(unixBackup, ID_JOB_OPTIONS);
    ChooseGroup(unixBackup, "*");
    SubmitAndSave(unixBackup);

    CDTWnd& restore = NewJob(ID_NEW_RESTORE);
    CDBTreeWnd& catalog = *restore.GetSrcWnd()->GetDBttWnd();
    const std::string top = catalog.GetFirstItem()->m_name.Str();
    for (const Path& item :
         {Path{top, "MAPLE", "dbaora7@YARD"}, Path{top, "MAPLE", "dbasyb"}, Path{top, "ROWAN", "dbaxchg3"}}) {
        ChooseRestoreOptions(catalog, Tick(catalog, item));
    }
    SubmitAndSave(restore, false);
    // The search follows the closing, so it also covers what is written on the way out.
    Close();

    // Equal in both directions: a password edit added to a template fails here until some road
    // reaches it.
    EXPECT_EQ(m_typed, m_fields) << "Not every password edit was reached.";
    int files = 0;
    for (const std::filesystem::path& folder : {sandbox::Folder(), host::DataFolder()}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator{folder}) {
            if (!entry.is_regular_file()) continue;
            ++files;
            EXPECT_FALSE(HoldsMarker(sandbox::ReadFile(entry.path()))) << entry.path();
        }
    }
    // Without a log file, the search above would prove nothing about the log. The lower bound on
    // files likewise rules out a pass over near-empty folders.
    EXPECT_TRUE(std::filesystem::exists(host::LogFilePath()));
    EXPECT_GE(files, 9);
    for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        EXPECT_FALSE(HoldsMarker(Contents(hive, std::getenv("QUENMOOR_REGISTRY"))));
    }
    int edits = 0;
    for (const auto& [templateId, ids] : m_typed) edits += static_cast<int>(ids.size());
    sweep::Report(
        "%d password edits in %d dialogs, %d placeholders in the reopened job; %d files and the settings "
        "searched",
        edits, static_cast<int>(m_typed.size()), m_placeholders, files);
}

}  // namespace
