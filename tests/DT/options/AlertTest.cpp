#include "DT/options/alerts/AlertConfigDialog.h"
#include "DT/options/alerts/AlertIds.h"
#include "DT/options/alerts/AlertNetWarePage.h"
#include "DT/options/alerts/AlertPage.h"
#include "DT/options/alerts/AlertScramble.h"
#include "DT/options/alerts/AlertStore.h"
#include "DT/options/alerts/EventCodes.h"
#include "DT/platform/Console.h"
#include "DT/platform/Tools.h"
#include "framework/Registry.h"
#include "host/alerts/RecipientIds.h"
#include "tests/support/Gallery.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Tips.h"

namespace {

using Texts = std::vector<std::string>;

// A configuration with one recipient on the first channel, as jobs and the store hold it.
AlertConfig Scrambled(const char* name, std::string_view address) {
    AlertConfig config{name, std::vector<BYTE>(28 + 49)};
    config.data[0] = 1;
    std::ranges::copy(address, config.data.begin() + 28);
    ScrambleAlertConfig(config.data, LoadAlertScrambleTable());
    return config;
}

DWORD WordAt(const std::vector<char>& buffer, size_t offset) {
    DWORD word = 0;
    std::memcpy(&word, &buffer.at(offset), sizeof(word));
    return word;
}

AlertContents ContentsOf(CKSAlertDlg& page) {
    const char* const buffer = page.GetAlertStruct();
    return ParseAlertBuffer({buffer, *reinterpret_cast<const DWORD*>(buffer)}).value();
}

Texts Rows(ui::Window sheet) {
    const auto& list = sheet.Item(IDC_ALERT_LIST).As<CColList>();
    Texts rows;
    for (CString text; list.GetRowText(std::ssize(rows), text);) rows.push_back(text.Str());
    return rows;
}

RegKey Store() {
    return RegKey::Create(HKEY_LOCAL_MACHINE, CString(VHToolGetProductRegRoot()) + "\\Base\\Alert");
}

void ExpectName(const char* name) {
    ui::ExpectDialog(IDD_ALERTNAME, [name](ui::Window dialog) {
        dialog.Type(IDC_ALERTNAME_NAME, name);
        dialog.Click(IDOK);
    });
}

void AddRecipient(ui::Window configurations, const char* channel, const char* address) {
    ui::ExpectDialog(IDD_RECIPIENT, [=](ui::Window dialog) {
        dialog.Select(IDC_RECIPIENT_CHANNEL, channel);
        dialog.Type(IDC_RECIPIENT_ADDRESS, address);
        dialog.Click(IDOK);
    });
    configurations.Click(IDC_ALERTCONFIG_ADD_ENTRY);
}

TEST(AlertBuffer, HasItsLayoutAndBelievesNoneOfIt) {
    const std::vector<char> empty = BuildAlertBuffer({});
    EXPECT_EQ(std::vector<DWORD>(reinterpret_cast<const DWORD*>(empty.data()),
                                 reinterpret_cast<const DWORD*>(empty.data() + empty.size())),
              (std::vector<DWORD>{28, 12, 20, 0, 20, 0, 28}));

    const std::vector<char> buffer = BuildAlertBuffer({{{4, std::string(40, 'e'), "Ops", true}}, {{"Ops", {1, 2, 3}}}});
    ASSERT_EQ(buffer.size(), 140u);
    for (const auto& [offset, word] :
         {std::pair{0, 140u}, {8, 92u}, {12, 1u}, {20, 0x65650004u}, {88, 1u}, {92, 1u}, {96, 100u}, {100, 40u}}) {
        EXPECT_EQ(WordAt(buffer, offset), word) << offset;
    }
    EXPECT_EQ(std::string(&buffer[54], 34), std::string("\0Ops", 4) + std::string(30, '\0'));
    EXPECT_TRUE(ParseAlertBuffer(buffer).value().configs.at(0) == AlertConfig("Ops", {1, 2, 3}));

    for (const auto& [offset, word] : {std::pair{0, 141u},
                                       {0, 139u},
                                       {4, 136u},
                                       {8, 0xFFFFFFFCu},
                                       {12, 0x38E38E39u},
                                       {16, 0xFFFFFFF0u},
                                       {51, 0x41414141u},
                                       {92, 2u},
                                       {100, 36u},
                                       {100, 0xFFFFFFFFu}}) {
        std::vector<char> damaged = buffer;
        std::memcpy(&damaged[offset], &word, sizeof(word));
        EXPECT_FALSE(ParseAlertBuffer(damaged)) << offset << ": " << word;
    }
}

TEST(AlertScramble, UsesTheConfiguredTableAndStaysInsideTheData) {
    VHToolSetConfigString(nullptr, "KSMgr", nullptr, "AlertScrambleTable", "\x01\x02");
    std::vector<BYTE> data = Scrambled("Ops", "abc").data;
    EXPECT_EQ(std::vector(data.begin() + 27, data.begin() + 32), (std::vector<BYTE>{0, 0x60, 0x60, 0x62, 2}));

    data[26] = 1;
    const std::vector<BYTE> before = data;
    EXPECT_FALSE(ScrambleAlertConfig(data, LoadAlertScrambleTable()));
    EXPECT_EQ(data, before);
}

TEST(AlertEventCodes, FollowTheGrammar) {
    for (const char* valid : {"E1234;W56*", "AE1234 W12*", "N*", "C1?3?AW*9", "; ", "E"}) {
        EXPECT_TRUE(ValidateEventCodes(valid)) << valid;
    }
    for (const char* invalid : {"1234", "E 1234", "A1234", "E12345", "E123", "E123*", "E*1*", "e1234", "E1234;5678"}) {
        EXPECT_FALSE(ValidateEventCodes(invalid)) << invalid;
    }
}

TEST(AlertPage, RowsAreCheckedSortedAndStored) {
    CKSAlertDlg page;
    ui::RunPage(page, [](ui::Window sheet) {
        EXPECT_FALSE(sheet.IsEnabled(IDC_ALERT_DELETE));
        sheet.Select(IDC_ALERT_EVENT, "Job failed");
        EXPECT_FALSE(sheet.IsEnabled(IDC_ALERT_CODES));
        sheet.Click(IDC_ALERT_ADD);
        ui::ExpectMessage(IDS_ALERT_DUPLICATE_EVENT);
        sheet.Click(IDC_ALERT_ADD);
        sheet.Select(IDC_ALERT_EVENT, "Virus found");
        sheet.Click(IDC_ALERT_ADD);
        sheet.Click(IDC_ALERT_DELETE);
        sheet.Check(IDC_ALERT_ATTACH_LOG);
        sheet.Click(IDC_ALERT_MODIFY);

        sheet.Select(IDC_ALERT_EVENT, 5);
        EXPECT_TRUE(sheet.IsEnabled(IDC_ALERT_CODES));
        sheet.Type(IDC_ALERT_CODES, "1234");
        ui::ExpectMessage(IDS_ALERT_BAD_CODES);
        sheet.Click(IDC_ALERT_ADD);
        EXPECT_TRUE(sheet.HasFocus(IDC_ALERT_CODES));
        sheet.SetText(IDC_ALERT_CODES, "E1234\tW12*");
        sheet.Check(IDC_ALERT_ATTACH_LOG, false);
        sheet.Click(IDC_ALERT_ADD);
        EXPECT_EQ(Rows(sheet), (Texts{"E1234 W12*\t<None>\t", "Job failed\t<None>\tAttached"}));
        EXPECT_EQ(sheet.Item(IDC_ALERT_LIST).Headings(), (Texts{"Event", "Configuration", "Job Log"}));
        sheet.Click(IDOK);
    });
    const std::vector<AlertEvent> expected = {{6, "E1234 W12*", "", false}, {4, "Job failed", "", true}};
    EXPECT_TRUE(ContentsOf(page).events == expected);

    // The list is gone by now, and the buffer may be handed back to its own page.
    page.ApplyNow();
    page.SetAlertStruct(page.GetAlertStruct());
    EXPECT_TRUE(ContentsOf(page).events == expected);
}

TEST(AlertPage, TheHintLineFollowsTheOperator) {
    CKSAlertDlg page;
    ui::RunPage(page, [](ui::Window sheet) {
        const auto hint = [&] { return sheet.Text(IDC_ALERT_HINT); };
        sheet.Select(IDC_ALERT_EVENT, 5);  // by codes, which opens their edit
        for (const auto& [control, text] : {std::pair{IDC_ALERT_CODES, IDS_ALERT_HINT_CODES},
                                            {IDC_ALERT_EVENT, IDS_ALERT_HINT_EVENT},
                                            {IDC_ALERT_LIST, IDS_ALERT_HINT_LIST},
                                            {IDC_ALERT_CONFIG, IDS_ALERT_HINT_CONFIG}}) {
            ::SetFocus(sheet.Item(control).Handle());
            EXPECT_EQ(hint(), LoadText(text).Str()) << control;
        }
        sheet.Click(IDC_ALERT_ATTACH_LOG);
        EXPECT_EQ(hint(), LoadText(IDS_ALERT_HINT_ATTACH).Str());
        ui::ExpectDialog(IDD_ALERTCONFIG, [](ui::Window dialog) { dialog.Click(IDCANCEL); });
        sheet.Click(IDC_ALERT_CONFIGURE);
        EXPECT_EQ(hint(), LoadText(IDS_ALERT_HINT_CONFIGURE).Str());
        // A row is left after the delete: deleting the last one sends the focus, and the hint, to the events.
        for (const auto& [event, button] : {std::pair{"Job failed", IDC_ALERT_ADD},
                                            {"Virus found", IDC_ALERT_ADD},
                                            {"Virus found", IDC_ALERT_MODIFY},
                                            {"Virus found", IDC_ALERT_DELETE}}) {
            sheet.Select(IDC_ALERT_EVENT, event);
            ::SetFocus(sheet.Item(IDC_ALERT_EVENT).Handle());
            sheet.Click(button);
            EXPECT_EQ(hint(), LoadText(IDS_ALERT_HINT_LIST).Str()) << button;
        }
    });
}

TEST(AlertPage, AnEditedConfigurationNeedsANameAndSurvivesARestart) {
    CKSAlertDlg page;
    if (!sandbox::Role().empty()) {
        ui::RunPage(page, [](ui::Window sheet) {
            ui::ExpectDialog(IDD_ALERTCONFIG, [](ui::Window dialog) {
                const ui::Window tree = dialog.Item(IDC_ALERTCONFIG_TREE);
                EXPECT_EQ(tree.TreeLabels(tree.TreeItem({"Ops"})), (Texts{"E-mail: ops@example.org", "Pager: 555"}));
            });
            sheet.Click(IDC_ALERT_CONFIGURE);
        });
        return;
    }
    ui::RunPage(page, [](ui::Window sheet) {
        ui::ExpectDialog(IDD_ALERTCONFIG, [](ui::Window dialog) {
            const ui::Window names = dialog.Item(IDC_ALERTCONFIG_NAMES);
            EXPECT_EQ(tips::LinkedTopic(names, *dialog.As<CAlertConfigDlg>().GetTipControl()), 183u);
            dialog.Click(IDOK);
        });
        sheet.Click(IDC_ALERT_CONFIGURE);
        EXPECT_EQ(sheet.Choices(IDC_ALERT_CONFIG), Texts{"<None>"});

        ui::ExpectDialog(IDD_ALERTCONFIG, [](ui::Window dialog) {
            EXPECT_FALSE(dialog.IsEnabled(IDC_ALERTCONFIG_REMOVE_ENTRY));
            AddRecipient(dialog, "Pager", "555");
            AddRecipient(dialog, "Fax", "556");
            dialog.Click(IDC_ALERTCONFIG_REMOVE_ENTRY);
            ui::ExpectMessage(IDS_ALERTCONFIG_NEEDS_NAME);
            ui::ExpectDialog(IDD_ALERTNAME, [](ui::Window naming) {
                for (const char* taken : {"UNTITLED", "<none>"}) {
                    naming.Type(IDC_ALERTNAME_NAME, taken);
                    ui::ExpectMessage(IDS_ALERTNAME_IN_USE);
                    naming.Click(IDOK);
                }
                naming.Type(IDC_ALERTNAME_NAME, "Ops");
                naming.Click(IDOK);
            });
            dialog.Click(IDOK);  // one recipient is enough to need a name
            EXPECT_EQ(dialog.Choices(IDC_ALERTCONFIG_NAMES), Texts{"Ops"});
            AddRecipient(dialog, "E-mail", "ops@example.org");
            dialog.Click(IDOK);
        });
        sheet.Click(IDC_ALERT_CONFIGURE);
        EXPECT_EQ(sheet.Selection(IDC_ALERT_CONFIG), 1);
        sheet.Click(IDOK);
    });
    const std::vector<BYTE> inJob = ContentsOf(page).configs.at(0).data;
    EXPECT_TRUE(std::ranges::search(inJob, std::string_view("example")).empty());
    const std::vector<BYTE> inRegistry = Store().ReadBinary("Ops").value();
    EXPECT_TRUE(std::ranges::search(inRegistry, inJob).empty());
    EXPECT_TRUE(sandbox::RunAgainAs("restarted"));
}

TEST(AlertPage, RowsFollowARenamedConfigurationAndLoseADeletedOne) {
    CKSAlertDlg page;
    page.SetAlertStruct(BuildAlertBuffer({{{1, "Job completed", "Day"}, {4, "Job failed", "Night"}},
                                          {Scrambled("Day", "d"), Scrambled("Night", "n")}})
                            .data());
    ui::RunPage(page, [](ui::Window sheet) {
        EXPECT_EQ(ReadStoredAlertConfigs().size(), 2u);
        for (const int button : {IDCANCEL, IDOK}) {
            EXPECT_EQ(Rows(sheet), (Texts{"Job completed\tDay\t", "Job failed\tNight\t"}));
            ui::ExpectDialog(IDD_ALERTCONFIG, [button](ui::Window dialog) {
                ExpectName("Early");
                dialog.Click(IDC_ALERTCONFIG_RENAME);
                ExpectName("Day");
                dialog.Click(IDC_ALERTCONFIG_NEW);
                dialog.Select(IDC_ALERTCONFIG_NAMES, "Night");
                dialog.Click(IDC_ALERTCONFIG_DELETE);
                EXPECT_EQ(dialog.Choices(IDC_ALERTCONFIG_NAMES), (Texts{"Early", "Day"}));
                EXPECT_EQ(dialog.Selection(IDC_ALERTCONFIG_NAMES), 0);
                dialog.Click(button);
            });
            sheet.Click(IDC_ALERT_CONFIGURE);
        }
        EXPECT_EQ(Rows(sheet), (Texts{"Job completed\tEarly\t", "Job failed\t<None>\t"}));
        sheet.Click(IDOK);
    });
    EXPECT_TRUE(ContentsOf(page).configs.at(0) == Scrambled("Early", "d"));
    EXPECT_EQ(Store().ValueNames(), (std::vector<CString>{"Day", "Early"}));
}

TEST(AlertPage, DamageCostsNoOtherConfigurationAndTheConsolesCopyWins) {
    ReplaceStoredAlertConfigs(std::array{Scrambled("Ops", "console")});
    Store().WriteBinary("Foreign", std::array<BYTE, 3>{1, 2, 3});

    CKSAlertDlg page;
    std::vector<char> buffer = BuildAlertBuffer(
        {{}, {Scrambled("OPS", "job"), {"Short", {9, 9}}, Scrambled("<None>", "x"), Scrambled("New", "n")}});
    page.SetAlertStruct(buffer.data());
    ui::RunPage(page, [](ui::Window sheet) { sheet.Click(IDOK); });
    const std::vector expected = {Scrambled("Ops", "console"), Scrambled("New", "n")};
    EXPECT_TRUE(ContentsOf(page).configs == expected);
    EXPECT_EQ(Store().ValueNames(), (std::vector<CString>{"Foreign", "New", "Ops"}));

    buffer[12] = 100;
    page.SetAlertStruct(buffer.data());
    ui::ExpectMessage(IDS_ALERT_DAMAGED);
    ui::RunPage(page, [](ui::Window sheet) {
        EXPECT_EQ(Rows(sheet), Texts{});
        sheet.Click(IDOK);
    });
    EXPECT_EQ(ContentsOf(page).configs.size(), 2u);
}

TEST(AlertPage, StreamAlertsAreOfferedWhereTheServerRunsStreams) {
    for (const auto& [server, offered] : {std::pair{"ALDER", true}, {"BIRCH", false}, {"CEDAR", true}}) {
        ksSetPreferedHost(server);
        CKSAlertDlg page;
        ui::RunPage(page,
                    [&](ui::Window sheet) { EXPECT_EQ(sheet.IsVisible(IDC_ALERT_PER_STREAM), offered) << server; });
    }
}

TEST(AlertNetWarePage, TakesItsSwitchOnOkOnly) {
    CKSAlertNWDlg page;
    page.SetAlertOption(1);
    for (const auto& [button, option] : {std::pair{IDCANCEL, 1}, {IDOK, 0}}) {
        ui::RunPage(page, [&](ui::Window sheet) {
            sheet.Click(IDC_ALERT_ATTACH_LOG);
            sheet.Click(button);
        });
        EXPECT_EQ(page.GetAlertOption(), option);
    }
}

TEST(Gallery, Alerts) {
    CKSAlertNWDlg netWare;
    gallery::Show(netWare, "NetWare");

    CKSAlertDlg page;
    page.SetAlertStruct(BuildAlertBuffer({{{4, "Job failed", "Operators", true}, {6, "E12*;W3400", ""}},
                                          {Scrambled("Operators", "ops@example.org")}})
                            .data());
    ui::RunPage(page, [](ui::Window sheet) {
        gallery::Check(sheet, "Page");
        ui::ExpectDialog(IDD_ALERTCONFIG, [](ui::Window dialog) {
            gallery::Check(dialog, "Configurations");
            ui::ExpectDialog(IDD_ALERTNAME, [](ui::Window naming) { gallery::Check(naming, "Name"); });
            dialog.Click(IDC_ALERTCONFIG_RENAME);
            ui::ExpectDialog(IDD_RECIPIENT, [](ui::Window recipient) { gallery::Check(recipient, "Recipient"); });
            dialog.Click(IDC_ALERTCONFIG_ADD_ENTRY);
        });
        sheet.Click(IDC_ALERT_CONFIGURE);
    });
}

}  // namespace
