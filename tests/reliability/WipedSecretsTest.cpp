// Every buffer that holds a password or a key is overwritten before it is freed. The wipes all go through WipeSecret,
// whose watcher records here what each one overwrote.
#include <algorithm>
#include <functional>

#include "DT/agents/access/AccessDialogs.h"
#include "DT/agents/access/AccessIds.h"
#include "DT/agents/credentials/CredentialIds.h"
#include "DT/agents/credentials/LocalSecurityDialog.h"
#include "DT/agents/credentials/PasswordPrompts.h"
#include "DT/agents/credentials/TreeSecurityDialogs.h"
#include "DT/agents/databases/DatabaseIds.h"
#include "DT/agents/databases/LogonDialogs.h"
#include "DT/agents/dbaexsis/ExchangeIds.h"
#include "DT/agents/dbaexsis/RestoreDialog.h"
#include "DT/agents/dbaexsis/RestoreOptions.h"
#include "DT/agents/local/LocalOptionIds.h"
#include "DT/agents/local/VolumeOptionsDialog.h"
#include "DT/common/CommonIds.h"
#include "DT/common/ConfirmPasswordDialog.h"
#include "DT/jobwnd/JobWindow.h"
#include "DT/jobwnd/rules/JobRules.h"
#include "DT/jobwnd/security/SecurityInfoDialog.h"
#include "DT/jobwnd/security/SecurityRows.h"
#include "DT/options/job/NetWareDialogs.h"
#include "DT/options/job/NetWareIds.h"
#include "DT/options/job/PrePostPages.h"
#include "DT/options/job/PrePostUnixPage.h"
#include "DT/platform/JobObject.h"
#include "DT/platform/JobStore.h"
#include "DT/platform/UserDB.h"
#include "console/ServerDialog.h"
#include "framework/Protect.h"
#include "framework/Secret.h"
#include "tests/host/jobstore/SampleJob.h"
#include "tests/support/ConsoleFixture.h"
#include "tests/support/Driver.h"
#include "tests/support/JobFixture.h"
#include "tests/support/Sandbox.h"

namespace {

struct Wipe {
    const void* at;
    std::string bytes;
};

std::vector<Wipe>* g_wipes = nullptr;

// What was wiped while `action` ran.
std::vector<Wipe> WipesDuring(const std::function<void()>& action) {
    std::vector<Wipe> wipes;
    g_wipes = &wipes;
    const SecretWipeWatcher previous =
        WatchSecretWipes([](std::string_view bytes) { g_wipes->push_back({bytes.data(), std::string(bytes)}); });
    action();
    WatchSecretWipes(previous);
    g_wipes = nullptr;
    return wipes;
}

bool WipedAt(const std::vector<Wipe>& wipes, const void* at) {
    return std::ranges::any_of(wipes, [&](const Wipe& wipe) { return wipe.at == at; });
}

// Whether the buffer at `at` was wiped while it still held `text`.
bool WipedHolding(const std::vector<Wipe>& wipes, const void* at, std::string_view text) {
    return std::ranges::any_of(wipes, [&](const Wipe& wipe) { return wipe.at == at && wipe.bytes.starts_with(text); });
}

int WipesHolding(const std::vector<Wipe>& wipes, std::string_view text) {
    return static_cast<int>(
        std::ranges::count_if(wipes, [&](const Wipe& wipe) { return wipe.bytes.find(text) != std::string::npos; }));
}

TEST(WipedSecrets, WipeOverwritesTheWholeBufferAndEmptiesIt) {
    CString text(std::string(40, 'x'));
    text = kSecretMarker;  // shorter, in the same buffer: its old tail must go too
    const char* const buffer = text.GetString();
    const auto wipes = WipesDuring([&] { WipeSecret(text); });
    ASSERT_EQ(wipes.size(), 1u);
    EXPECT_EQ(wipes[0].at, buffer);
    EXPECT_EQ(wipes[0].bytes.substr(0, sizeof kSecretMarker), std::string(kSecretMarker, sizeof kSecretMarker));
    EXPECT_GE(wipes[0].bytes.size(), 40u);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(std::all_of(buffer, buffer + 40, [](char byte) { return byte == 0; }));
}

TEST(WipedSecrets, FreedJobLeavesNoSecretBehind) {
    LoadedJob job = MakeSampleJob(3);
    const SelectedItem& database = job->nodes[0].selection->children.front();
    const std::vector<const void*> secrets{job->password,
                                           job->unixPassword,
                                           job->options->runAsPassword,
                                           job->alerts,
                                           database.security->password.GetString(),
                                           database.agentData->values.at("sessionPassword").GetString()};
    const auto wipes = WipesDuring([&] { KSCoreFreeJob(job.release()); });
    for (size_t index = 0; index < secrets.size(); ++index) EXPECT_TRUE(WipedAt(wipes, secrets[index])) << index;
}

TEST(WipedSecrets, ReplacedJobPasswordIsWiped) {
    char* field = _strdup(kSecretMarker);
    const void* const old = field;
    const auto wipes = WipesDuring([&] { ReplaceJobSecret(field, "new"); });
    EXPECT_TRUE(WipedAt(wipes, old));
    EXPECT_STREQ(field, "new");
    std::free(field);
}

TEST(WipedSecrets, JobFileKeepsNoPlainCopyOfItsProtectedPart) {
    tagKSQJDATATRANSFER header{};
    std::string password = kSecretMarker;
    header.password = password.data();
    const std::string file = (sandbox::Folder() / "Nightly.kst").string();
    const auto written =
        WipesDuring([&] { ASSERT_EQ(KSCoreSaveJobTemplate("Nightly", file.c_str(), 0, &header, 292), 0); });
    EXPECT_GE(WipesHolding(written, kSecretMarker), 1);

    // The system's own buffer and the reader's copy of it.
    LoadedJob job;
    const auto read = WipesDuring([&] { ASSERT_EQ(KSCoreLoadJobFile(file.c_str(), job), 0); });
    EXPECT_GE(WipesHolding(read, kSecretMarker), 2);
    EXPECT_STREQ(job->password, kSecretMarker);
}

TEST(WipedSecrets, UnprotectedBytesOfTheSystemAreWiped) {
    const std::string_view secret = kSecretMarker;
    const auto sealed = ProtectData({reinterpret_cast<const BYTE*>(secret.data()), secret.size()});
    ASSERT_TRUE(sealed);
    std::optional<std::vector<BYTE>> plain;
    const auto wipes = WipesDuring([&] { plain = UnprotectData(*sealed); });
    EXPECT_EQ(WipesHolding(wipes, secret), 1);
    ASSERT_TRUE(plain);
    WipeSecret(*plain);
}

int WipesOfJustTheMarker(const std::vector<Wipe>& wipes) {
    return static_cast<int>(std::ranges::count_if(wipes, [](const Wipe& wipe) {
        return wipe.bytes.starts_with(std::string_view(kSecretMarker, sizeof kSecretMarker));
    }));
}

TEST(WipedSecrets, StoredAccountsAreWipedOnEveryWay) {
    const std::string shelved = std::string("ALDERDOM") + '\0' + kSecretMarker;
    std::optional<CUserDB> store{std::in_place};
    store->SetData(CUserDB::kKindServer, 0, "ALDERDOM", "ops", "ALDERDOM", kSecretMarker, 0, TRUE);
    const auto saved = WipesDuring([&] { ASSERT_TRUE(store->Save()); });
    EXPECT_GE(WipesHolding(saved, shelved), 1);  // the shelf before it is protected
    EXPECT_GE(WipesOfJustTheMarker(saved), 1);   // the shelf's copy of the entry
    EXPECT_GE(WipesOfJustTheMarker(WipesDuring([&] { store.reset(); })), 1);

    CUserDB loaded;
    // The system's buffer, the shelf as bytes and as text.
    EXPECT_GE(WipesHolding(WipesDuring([&] { ASSERT_TRUE(loaded.Load()); }), shelved), 3);
}

// Each holder of a password, made with the marker in each of its password members, and then dropped: each of them
// must be wiped.
struct Holder {
    const char* name;
    int buffers;
    std::function<void()> makeAndDrop;
};

template <class Dialog>
void HoldMarkerIn(Dialog& dialog, std::initializer_list<CString Dialog::*> members) {
    for (CString Dialog::* member : members) dialog.*member = kSecretMarker;
}

const Holder kHolders[] = {
    {"CDTOptDlgVolumeNW", 1,
     [] {
         CDTOptDlgVolumeNW dialog;
         dialog.m_password = kSecretMarker;
     }},
    {"CDTOptNDS", 1,
     [] {
         CDTOptNDS dialog;
         dialog.m_password = kSecretMarker;
     }},
    {"CDTOptDlgPrePostUx", 1,
     [] {
         CDTOptDlgPrePostUx page;
         page.m_runAsPassword = kSecretMarker;
     }},
    {"CDTOptDlgPrepostEx", 1,
     [] {
         CDTOptDlgPrepostEx page;
         page.m_runAsPassword = kSecretMarker;
     }},
    {"CDTOptPrepostExDlg", 1,
     [] {
         CDTOptPrepostExDlg dialog;
         dialog.m_runAsPassword = kSecretMarker;
     }},
    {"CDTLocalSecDlg", 1,
     [] {
         CDTLocalSecDlg dialog(nullptr, "C:", "ops", kSecretMarker);
         dialog.m_password = kSecretMarker;
     }},
    {"CDTNDSSecurityDlg", 1, [] { CDTNDSSecurityDlg dialog(nullptr, "BIRCH", "O=Quenmoor", "admin", kSecretMarker); }},
    {"CDTLocalTreeSecDlg", 1, [] { CDTLocalTreeSecDlg dialog(nullptr, "C:", "TREE", "ops", kSecretMarker); }},
    {"CUserInfoDlg", 2,
     [] {
         CUserInfoDlg dialog;
         HoldMarkerIn(dialog, {&CUserInfoDlg::m_password, &CUserInfoDlg::m_confirmation});
     }},
    {"CSessionPassword", 2,
     [] {
         CSessionPassword dialog;
         HoldMarkerIn(dialog, {&CSessionPassword::m_password, &CSessionPassword::m_confirmation});
     }},
    {"COracleBackup", 2, [] { COracleBackup dialog(nullptr, "ORCL", "system", kSecretMarker, kSecretMarker); }},
    {"COracleRestore", 1,
     [] {
         COracleRestore dialog(nullptr, "ORCL", "system", "", false);
         dialog.m_password = kSecretMarker;
     }},
    {"CSybaseRestore", 1,
     [] {
         CSybaseRestore dialog;
         dialog.m_password = kSecretMarker;
     }},
    {"CSybaseBackup", 1,
     [] {
         CSybaseBackup dialog(nullptr, "SYB", "sa", "");
         dialog.m_password = kSecretMarker;
     }},
    {"CDTLocalVolOpt", 1, [] { CDTLocalVolOpt dialog(nullptr, 0, kSecretMarker); }},
    {"CDTConfPassDlg", 1,
     [] {
         CDTConfPassDlg dialog;
         dialog.m_password = kSecretMarker;
     }},
    {"CDTAgentOption", 1,
     [] {
         CDTAgentOption dialog;
         dialog.m_key = kSecretMarker;
     }},
    {"RestoreOptionsStruct", 1, [] { DBAEXSIS::RestoreOptionsStruct options{.password = kSecretMarker}; }},
    {"SecurityRow", 1, [] { SecurityRow row{.password = kSecretMarker}; }},
    {"ItemSecurity", 1, [] { ItemSecurity account{"ops", kSecretMarker}; }},
    {"CXLocData", 1,
     [] {
         CXLocData data;
         data.m_password = kSecretMarker;
     }},
    {"CKSQJob", 1,
     [] {
         CKSQJob job;
         job.m_unixPassword = kSecretMarker;
     }},
};

TEST(WipedSecrets, EveryHolderOfAPasswordWipesItWhenItGoes) {
    for (const Holder& holder : kHolders) {
        EXPECT_GE(WipesHolding(WipesDuring(holder.makeAndDrop), kSecretMarker), holder.buffers) << holder.name;
    }
}

// A credential dialog keeps what was typed twice: as the password it hands back, and as the one its edit holds.
template <class Dialog, class... Arguments>
int WipesOfATypedPasswordAsTheDialogGoes(const Arguments&... arguments) {
    std::optional<Dialog> dialog{std::in_place, arguments...};
    ui::RunDialog(*dialog, [](ui::Window window) {
        window.Type(IDC_CREDENTIAL_PASSWORD, kSecretMarker);
        window.Click(IDOK);
    });
    EXPECT_EQ(dialog->m_password, kSecretMarker);
    return WipesHolding(WipesDuring([&] { dialog.reset(); }), kSecretMarker);
}

TEST(WipedSecrets, CredentialDialogsWipeBothCopiesOfATypedPassword) {
    EXPECT_GE(WipesOfATypedPasswordAsTheDialogGoes<CDTLocalSecDlg>(nullptr, "C:", "ops", ""), 2);
    EXPECT_GE(WipesOfATypedPasswordAsTheDialogGoes<CDTNDSSecurityDlg>(nullptr, "BIRCH", "O=Quenmoor", "admin", ""), 2);
}

TEST(WipedSecrets, TypedPasswordIsWipedOnceTaken) {
    CDTConfPassDlg dialog;
    const auto wipes = WipesDuring([&] {
        ui::RunDialog(dialog, [](ui::Window window) {
            window.Type(IDC_CONFIRM_PASSWORD, kSecretMarker);
            window.Click(IDOK);
        });
    });
    EXPECT_EQ(dialog.m_password, kSecretMarker);
    EXPECT_GE(WipesHolding(wipes, kSecretMarker), 1);
}

// A password typed over a held one takes its place, and the held one is wiped, though the longer text needs a buffer
// of its own.
TEST(WipedSecrets, TypedPasswordWipesTheOneItReplaces) {
    CUserInfoDlg dialog;
    HoldMarkerIn(dialog, {&CUserInfoDlg::m_password, &CUserInfoDlg::m_confirmation});
    const std::string longer(40, 'y');
    const auto wipes = WipesDuring([&] {
        ui::RunDialog(dialog, [&](ui::Window window) {
            window.Type(IDC_USERINFO_PASSWORD, longer);
            window.Type(IDC_USERINFO_CONFIRMATION, longer);
            window.Click(IDOK);
        });
    });
    EXPECT_EQ(dialog.m_password, longer);
    EXPECT_EQ(WipesOfJustTheMarker(wipes), 2);
}

// Values assigned over an agent's values take the place of a password that may be among them.
TEST(WipedSecrets, AgentValuesAssignedOverOthersWipeThem) {
    AgentValues values{{"sessionPassword", kSecretMarker}};
    const AgentValues others{{"sessionPassword", std::string(40, 'y')}};
    EXPECT_EQ(WipesOfJustTheMarker(WipesDuring([&] { values = others; })), 1);
    values = {{"sessionPassword", kSecretMarker}};
    EXPECT_EQ(WipesOfJustTheMarker(WipesDuring([&] { values = AgentValues(others); })), 1);
    EXPECT_EQ(values, others);
}

class ConsoleSecrets : public ConsoleFixture {
protected:
    // What is wiped as the console's server dialog goes, after `answer` has answered it.
    std::vector<Wipe> WipesAsServerDialogGoes(const ui::Script& answer) {
        Frame();
        std::optional<ServerDialog> dialog{std::in_place, kWindowsServer, nullptr};
        ui::RunDialog(*dialog, answer);
        return WipesDuring([&] { dialog.reset(); });
    }
};

// The dialog holds the password that it stores for the server, and the one that it read from the store.
TEST_F(ConsoleSecrets, ServerDialogWipesTheTypedAndTheStoredPassword) {
    const auto typed = WipesAsServerDialogGoes([](ui::Window dialog) {
        dialog.Type(IDC_SERVER_PASSWORD, kSecretMarker);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(WipesOfJustTheMarker(typed), 1);

    const auto stored = WipesAsServerDialogGoes([](ui::Window dialog) { dialog.Click(IDCANCEL); });
    EXPECT_EQ(WipesOfJustTheMarker(stored), 1);
}

}  // namespace

namespace {

// A held password just long enough to have a buffer of its own, and a longer one that takes its place, for which a
// plain assignment would free that buffer as it stands. The credential dialogs take 20 characters.
const std::string kHeld = std::string(kSecretMarker) + std::string(7, 'h');
const std::string kLonger(20, 'y');

// What was wiped while `replace` ran, and whether that was the buffer that `held` had before.
bool ReplacementWipes(const CString& held, const std::function<void()>& replace) {
    const void* const buffer = held.GetString();
    const bool wiped = WipedHolding(WipesDuring(replace), buffer, kHeld);
    EXPECT_EQ(held, kLonger);
    return wiped;
}

template <class Dialog>
bool TypingOverWipes(Dialog& dialog, const CString& held, int edit, int ok = IDOK) {
    return ReplacementWipes(held, [&] {
        ui::RunDialog(dialog, [&](ui::Window window) {
            window.Type(edit, kLonger);
            if (edit == IDC_EXRESTORE_PASSWORD) window.Type(IDC_EXRESTORE_CONFIRMATION, kLonger);
            window.Click(ok);
        });
    });
}

TEST(WipedSecrets, APasswordTypedOverAHeldOneWipesIt) {
    CDTLocalSecDlg local(nullptr, "C:", "ops", "");
    local.m_password = kHeld;
    EXPECT_TRUE(TypingOverWipes(local, local.m_password, IDC_CREDENTIAL_PASSWORD));

    CDTNDSSecurityDlg tree(nullptr, "BIRCH", "O=Quenmoor", "admin", kHeld.c_str());
    EXPECT_TRUE(TypingOverWipes(tree, tree.m_password, IDC_CREDENTIAL_PASSWORD));

    DBAEXSIS::RestoreOptionsStruct options{.createMailboxes = TRUE, .createUsers = TRUE, .password = kHeld};
    DBAEXSIS::CRestoreOptionsDlg restore(&options, nullptr);
    EXPECT_TRUE(TypingOverWipes(restore, options.password, IDC_EXRESTORE_PASSWORD, IDC_EXCHANGE_OK));
}

// The mailbox page keeps the password that came in three times: in its options, as the one held behind the
// placeholder, and as the confirmation.
TEST(WipedSecrets, TheMailboxRestorePageWipesEachCopyItKept) {
    DBAEXSIS::RestoreOptionsStruct options{.createMailboxes = TRUE, .createUsers = TRUE, .password = kSecretMarker};
    std::optional<DBAEXSIS::CRestoreOptionsDlg> dialog{std::in_place, &options, nullptr};
    ui::RunDialog(*dialog, [](ui::Window window) { window.Click(IDCANCEL); });
    EXPECT_GE(WipesOfJustTheMarker(WipesDuring([&] { dialog.reset(); })), 3);
}

// Each exchange of the mailbox page puts the password that came in back in the place of what an earlier one read.
TEST(WipedSecrets, TheMailboxRestorePageWipesWhatAnEarlierExchangeRead) {
    const std::string held = std::string(kSecretMarker) + std::string(14, 'h');
    const std::string typed(16, 't');
    const std::string confirmed(16, 'c');
    DBAEXSIS::RestoreOptionsStruct options{.createMailboxes = TRUE, .createUsers = TRUE, .password = held};
    DBAEXSIS::CRestoreOptionsDlg dialog(&options, nullptr);
    const auto wipes = WipesDuring([&] {
        ui::RunDialog(dialog, [&](ui::Window window) {
            window.Type(IDC_EXRESTORE_PASSWORD, typed);
            window.Type(IDC_EXRESTORE_CONFIRMATION, confirmed);
            ui::ExpectMessage(IDS_EXRESTORE_PASSWORDS_DIFFER);
            window.Click(IDC_EXCHANGE_OK);
            for (const int id : {IDC_EXRESTORE_PASSWORD, IDC_EXRESTORE_CONFIRMATION}) window.Type(id, kLonger);
            window.Click(IDC_EXCHANGE_OK);
        });
    });
    EXPECT_EQ(options.password, kLonger);
    // Each as the text read from its edit, and as the page's copy that the next exchange replaced.
    EXPECT_EQ(WipesHolding(wipes, typed), 2);
    EXPECT_EQ(WipesHolding(wipes, confirmed), 2);
}

// The session password that the local options accepted takes the place of the Oracle dialog's own.
TEST(WipedSecrets, AnAcceptedLocalSessionPasswordWipesTheOneTheOracleDialogHeld) {
    COracleBackup dialog(nullptr, "ORCL", "system", "", kHeld.c_str());
    EXPECT_TRUE(ReplacementWipes(dialog.m_sessionPassword, [&] {
        ui::RunDialog(dialog, [](ui::Window window) {
            ui::ExpectDialog(IDD_VOLUME_OPTIONS, [](ui::Window local) {
                local.Type(IDC_VOLOPT_PASSWORD, kLonger);
                ui::ExpectDialog(IDD_CONFIRM_PASSWORD, [](ui::Window confirmation) {
                    confirmation.Type(IDC_CONFIRM_PASSWORD, kLonger);
                    confirmation.Click(IDOK);
                });
                local.Click(IDOK);
            });
            window.Click(IDC_ORACLE_LOCAL_OPTIONS);
            window.Click(IDCANCEL);
        });
    }));
}

// A password typed over a held one and then not confirmed gives the held one back, and the typed one, which it
// replaces in turn, is wiped. The held one is longer than the buffer of the typed one.
template <class Dialog>
void ExpectRefusedPasswordWiped(Dialog& dialog, CString Dialog::* member, int edit, int check = 0) {
    const std::string held = std::string(kSecretMarker) + std::string(14, 'h');
    const std::string typed(16, 't');
    dialog.*member = held;
    const void* typedAt = nullptr;
    const auto wipes = WipesDuring([&] {
        ui::RunDialog(dialog, [&](ui::Window window) {
            if (check != 0) window.Check(check, true);
            window.Type(edit, typed);
            ui::ExpectDialog(IDD_CONFIRM_PASSWORD, [&](ui::Window confirmation) {
                typedAt = (dialog.*member).GetString();
                EXPECT_EQ(dialog.*member, typed);
                confirmation.Click(IDCANCEL);
            });
            window.Click(IDOK);
            window.Click(IDCANCEL);
        });
    });
    EXPECT_EQ(dialog.*member, held);
    EXPECT_TRUE(WipedHolding(wipes, typedAt, typed));
}

TEST(WipedSecrets, APasswordNotConfirmedIsWipedAsTheHeldOneReturns) {
    CDTOptDlgVolumeNW volume;
    ExpectRefusedPasswordWiped(volume, &CDTOptDlgVolumeNW::m_password, IDC_NWVOLUME_PASSWORD);
    CDTAgentOption agent;
    ExpectRefusedPasswordWiped(agent, &CDTAgentOption::m_key, IDC_AGENTOPT_KEY, IDC_AGENTOPT_ENCRYPT);
    CDTLocalVolOpt local(nullptr, 0, "");
    ExpectRefusedPasswordWiped(local, &CDTLocalVolOpt::m_sessionPassword, IDC_VOLOPT_PASSWORD);
}

// An agent's dialog value set over another.
TEST(WipedSecrets, AnAgentValueSetOverAnotherWipesIt) {
    AgentData data;
    data.SetText("sessionPassword", kHeld);
    EXPECT_TRUE(ReplacementWipes(data.values.at("sessionPassword"), [&] { data.SetText("sessionPassword", kLonger); }));
}

// The test is the job window, whose transfers to the pre- and post-job pages need no window handle.
class PrePostSecrets : public testing::Test, public CDTWnd {
protected:
    PrePostSecrets() {
        Header().options = Zeroed<tagDTOPTIONEX>();
        Header().options->aux = Zeroed<tagDTOPTIONAUX>();
        m_pages.prePost = &m_windows;
        m_pages.prePostUnix = &m_unix;
    }

    template <class Record>
    static Record* Zeroed() {
        return static_cast<Record*>(std::calloc(1, sizeof(Record)));
    }

    tagKSQJDATATRANSFER& Load() {
        auto* const loaded = new tagKSQJDATATRANSFER{};
        loaded->options = Zeroed<tagDTOPTIONEX>();
        SetLoadScriptData(reinterpret_cast<char*>(loaded), LoadMode::Script, "", "", 0, "");
        return *loaded;
    }

    CDTOptDlgPrepostEx m_windows;
    CDTOptDlgPrePostUx m_unix;
};

TEST_F(PrePostSecrets, APasswordShownOrStoredOverAHeldOneWipesIt) {
    const struct {
        const char* road;
        CString& held;
        std::function<void()> replace;
    } roads[] = {
        {"a loaded job's into the page", m_windows.m_runAsPassword,
         [&] {
             Load().options->runAsPassword = _strdup(kLonger.c_str());
             SetDTPrePostOptions();
         }},
        {"the job's into the page", m_windows.m_runAsPassword,
         [&] {
             ReplaceJobSecret(Header().options->runAsPassword, kLonger.c_str());
             RestoreDTPrePostOptions();
         }},
        {"a loaded Unix job's into the page", m_unix.m_runAsPassword,
         [&] {
             Load().unixPassword = _strdup(kLonger.c_str());
             SetDTPrePostOptionsUx();
         }},
        {"the Unix job's into the page", m_unix.m_runAsPassword,
         [&] {
             m_job.m_unixPassword = kLonger;
             RestoreDTPrePostOptionsUx();
         }},
        {"the Unix page's into the job", m_job.m_unixPassword,
         [&] {
             m_unix.m_runAsPassword = kLonger;
             GetDTPrePostOptionsUx();
         }},
    };
    for (const auto& [road, held, replace] : roads) {
        held = kHeld;
        EXPECT_TRUE(ReplacementWipes(held, replace)) << road;
    }
}

// A window moved to another system starts its options again, and the Unix password goes with them.
TEST_F(PrePostSecrets, OptionsStartedAgainWipeTheUnixPassword) {
    m_job.m_unixPassword = kHeld;
    const void* const buffer = m_job.m_unixPassword.GetString();
    EXPECT_TRUE(WipedHolding(WipesDuring([&] { StartOptionsAgain(); }), buffer, kHeld));
    EXPECT_TRUE(m_job.m_unixPassword.IsEmpty());
}

class SecurityRowSecrets : public JobFixture {};

// The account typed in the security dialog replaces the one that its row held, and on OK the one that the tree held.
TEST_F(SecurityRowSecrets, AnAccountTypedOverAHeldOneWipesIt) {
    CDTWnd& job = NewJob();
    CTreeItem& maple = Tick(job, {"Windows Agents", "MAPLE"});
    maple.m_security->password = kHeld;
    const auto edit = [&](bool typeAccount, int button) {
        CDTSecurityInfoDlg dialog{&job, job.SourceDiskTree(), nullptr, CDTSecurityInfoDlg::Mode::Full};
        ui::RunDialog(dialog, [&](ui::Window window) {
            if (typeAccount) {
                CColList& list = window.Item(IDC_SECINFO_LIST).As<CColList>();
                list.SetSel(0, true);
                ::SendMessage(window.Handle(), WM_COMMAND, MAKEWPARAM(IDC_SECINFO_LIST, LBN_SELCHANGE),
                              reinterpret_cast<LPARAM>(list.m_hWnd));
                ui::ExpectDialog(IDD_LOCAL_SECURITY, [](ui::Window account) {
                    account.Type(IDC_CREDENTIAL_USER, "mira");
                    account.Type(IDC_CREDENTIAL_PASSWORD, kLonger);
                    account.Click(IDOK);
                });
                window.Click(IDC_SECINFO_SECURITY);
            }
            window.Click(button);
        });
    };
    // A row that takes another account wipes the one it read as surely as one that keeps it until it goes.
    const auto heldWipes = [&](bool typeAccount) {
        return WipesHolding(WipesDuring([&] { edit(typeAccount, IDCANCEL); }), kHeld);
    };
    const int kept = heldWipes(false);
    EXPECT_GE(kept, 1);
    EXPECT_EQ(heldWipes(true), kept);
    EXPECT_TRUE(ReplacementWipes(maple.m_security->password, [&] { edit(true, IDOK); }));
}

// A row written where a Unix database agent keeps its account, or to a drive whose machine has no user, takes the
// place of a password held there.
TEST_F(SecurityRowSecrets, AnAccountWrittenOverAPasswordHeldElsewhereInTheTreeWipesIt) {
    CDTWnd& job = NewJob();
    CUserDB store;
    const auto write = [&](CTreeItem& item) {
        const SecurityRow row{.item = &item, .user = "mira", .password = kLonger};
        WriteSecurityRow(*job.SourceDiskTree(), row, store, false);
    };
    CTreeItem& agent = Item(*job.SourceDiskTree(), {"Unix Agents", "CEDAR", "dbasyb"});
    agent.m_locData->m_password = kHeld;
    EXPECT_TRUE(ReplacementWipes(agent.m_locData->m_password, [&] { write(agent); }));

    CTreeItem& drive = Item(*job.SourceDiskTree(), {"My Computer", "C:"});
    ItemSecurity& machine = *drive.GetParent()->m_security;
    machine.password = kHeld;
    EXPECT_TRUE(ReplacementWipes(machine.password, [&] { write(drive); }));
    EXPECT_EQ(machine.user, "mira");
}

}  // namespace
