/*
 * Opens the job option pages and dialogs, plays a user's input into them, and checks the state of
 * their controls as well as the members they leave behind. A typical test sets members on a page
 * object, then passes it with a callback to a runner, or adds it to a COptPropertySheet; the
 * callback drives the open window, and the members are compared once the call returns. Expected
 * messages and nested dialogs are announced before the click that raises them, because a modal
 * window holds up that click until it is closed. Some tests first change the site document or the
 * preferred host, which the pages then reflect. The Gallery tests at the end only show each window
 * under a variant name.
 */
#include "DT/common/CommonIds.h"
#include "DT/common/HeldPassword.h"
#include "DT/common/SharedIds.h"
#include "DT/options/JobWindowContext.h"
#include "DT/options/OptionSheet.h"
#include "DT/options/job/DestinationIds.h"
#include "DT/options/job/DestinationPages.h"
#include "DT/options/job/LogIds.h"
#include "DT/options/job/LogPages.h"
#include "DT/options/job/NetWareDialogs.h"
#include "DT/options/job/NetWareIds.h"
#include "DT/options/job/OperationIds.h"
#include "DT/options/job/OperationPages.h"
#include "DT/options/job/TapeIds.h"
#include "DT/options/job/TapePage.h"
#include "DT/options/job/VirusIds.h"
#include "DT/options/job/VirusPages.h"
#include "DT/options/job/VolumeShadowIds.h"
#include "DT/options/job/VolumeShadowPage.h"
#include "DT/options/job/Win2000Ids.h"
#include "DT/options/job/Win2000Page.h"
#include "DT/platform/Console.h"
#include "DT/platform/TreeItem.h"
#include "DT/platform/TreeWnd.h"
#include "framework/frames/FrameWnd.h"
#include "host/site/Site.h"
#include "tests/support/Gallery.h"
#include "tests/support/Tips.h"

namespace {

TEST(LogPages, UnixFieldsFollowTheirSwitches) {
    CDTOptDlgLogUnix page;
    ui::RunPage(page, [](ui::Window sheet) {
        // These start disabled because nothing is set yet: the summary level is clicked only after
        // a file name has been typed, and the address is typed only after the mail switch is on.
        for (const int id : {IDC_LOG_SUMMARY, IDC_LOG_MAIL_ADDRESS, IDC_LOG_PRINTER}) EXPECT_FALSE(sheet.IsEnabled(id));
        sheet.Type(IDC_LOG_FILE, "/var/log/job");
        sheet.Click(IDC_LOG_SUMMARY);
        sheet.Check(IDC_LOG_MAIL);
        sheet.Type(IDC_LOG_MAIL_ADDRESS, "ops@cedar");
        // Turning mail on must not enable the printer as well; each switch governs its own field.
        EXPECT_FALSE(sheet.IsEnabled(IDC_LOG_PRINTER));
        sheet.Check(IDC_LOG_REPORT_WARNINGS, false);
        sheet.Click(IDOK);
    });
    // The summary click gives level 1 and the mail switch gives 1, while the untouched printer
    // switch stays 0. In the next check, errors keep their default of 1 and only the cleared
    // warnings drop to 0.
    EXPECT_EQ(std::tuple(page.m_logLevel, page.m_mailReport, page.m_printReport), std::tuple(1, 1, 0));
    EXPECT_EQ(std::pair(page.m_reportErrors, page.m_reportWarnings), std::pair(1, 0));
    EXPECT_EQ(page.m_mailAddress, "ops@cedar");
}

TEST(OperationPage, CatalogBackupIsWithdrawnWhereTheServerCannotDoIt) {
    // This is a local copy, so the changed entry counts only once Replace has put it back, and
    // that has to happen before a page opens.
    nlohmann::json site = host::Site::Current().Document();
    site["catalog"]["ALDER"]["backupUnavailable"] = true;
    host::Site::Replace(std::move(site));

    ui::HostWindow serverWindow;
    CDTOptDlgOper page;
    page.m_serverWindow = &serverWindow;
    page.m_layoutKind = 2;
    ui::RunPage(page, [&](ui::Window sheet) {
        EXPECT_EQ(tips::LinkedTopic(sheet.Item(IDC_OPER_KEEP_MEDIA), *page.GetTipControl()), 610u);
        // Both the switch and the choice that belongs to it are disabled, but they stay on the
        // page, unlike the two controls checked next, which are hidden.
        for (const int id : {IDC_OPER_BACK_UP_CATALOG, IDC_OPER_CATALOG_WHOLE}) EXPECT_FALSE(sheet.IsEnabled(id));
        for (const int id : {IDC_OPER_INCLUDE_REGISTRY, IDC_OPER_RECORD_JOB}) EXPECT_FALSE(sheet.IsVisible(id));
        sheet.Click(IDC_OPER_RECORD_SESSIONS);
        sheet.Click(IDOK);
    });
    // The catalog value is 0 although the script never touched its switch; the record choice of 1
    // comes from the click on the sessions button.
    EXPECT_EQ(std::tuple(page.m_backUpCatalog, page.m_recordChoice, page.m_ejectChoice), std::tuple(0, 1, 0));

    CDTOptDlgOper cancelled;
    cancelled.m_serverWindow = &serverWindow;
    // Cancel does not save the controls into the members, so the 0 checked below cannot come from
    // the closing of the page.
    ui::RunPage(cancelled, [](ui::Window sheet) { sheet.Click(IDCANCEL); });
    EXPECT_EQ(cancelled.m_backUpCatalog, 0) << "withdrawn as the page opens, however it is closed";
}

// A first page with the two controls that disaster recovery works on.
class MediaPage : public CDTPage, public DisasterRecoveryTarget {
public:
    // Borrows the template of the log page, which is why the test below reaches this page with
    // ShowPage(IDD_LOG_PAGE).
    MediaPage() : CDTPage(IDD_LOG_PAGE) {}

    // Starts at 1 so that recovery clearing it to 0 shows as a change.
    int m_excluded = 1;

protected:
    // Runs both when the page loads and when it saves. The borrowed template need not hold the two
    // check boxes, so a missing one is created first: DDX_Check needs an existing control. The
    // GetDlgItem test keeps later exchanges from creating duplicates.
    void DoDataExchange(CDataExchange* dx) override {
        for (const int id : {kRequiredCheckId, kExcludedControlId}) {
            if (GetDlgItem(id)) continue;
            // For a child window the menu argument carries the control id. The box has no size and
            // no WS_VISIBLE, yet its check and enabled states work as usual.
            CreateWindowA(WC_BUTTONA, "", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 0, 0, m_hWnd, reinterpret_cast<HMENU>(id),
                          nullptr, nullptr);
        }
        DDX_Check(dx, kRequiredCheckId, m_requiredCheck);
        DDX_Check(dx, kExcludedControlId, m_excluded);
    }
};

TEST(OperationPage, ConfirmedDisasterRecoveryChangesTheFirstPage) {
    MediaPage first;
    CDTOptDlgOperNW page;
    COptPropertySheet options("Options");
    // The order matters: recovery acts on the first page of the sheet, so the media page has to go
    // in ahead of the operation page.
    options.AddPage(&first);
    options.AddPage(&page);
    // Registered before DoModal, which does not return until the sheet is closed.
    ui::ExpectDialog(IDD_OPERATION_NETWARE, [&](ui::Window sheet) {
        // First round: the question is answered with Cancel, so the switch must spring back and
        // the first page must keep its starting values of 0 and 1.
        ui::ExpectMessage(IDS_OPERNW_CONFIRM_RECOVERY, IDCANCEL);
        sheet.Click(IDC_OPERNW_DISASTER_RECOVERY);
        EXPECT_FALSE(sheet.IsChecked(IDC_OPERNW_DISASTER_RECOVERY));
        EXPECT_EQ(std::pair(first.m_requiredCheck, first.m_excluded), std::pair(0, 1));

        // Second round: the question is accepted this time, and the effect is looked for on the
        // first page itself.
        ui::ExpectMessage(IDS_OPERNW_CONFIRM_RECOVERY);
        sheet.Click(IDC_OPERNW_DISASTER_RECOVERY);
        sheet.ShowPage(IDD_LOG_PAGE);
        EXPECT_FALSE(sheet.IsEnabled(4024));
        sheet.Click(IDOK);
    });
    options.DoModal();
    // Compared with the refused round, the required check has gone from 0 to 1 and the excluded
    // one from 1 to 0, and both values survive the save that OK performs.
    EXPECT_EQ(std::tuple(first.m_disasterRecovery, first.m_requiredCheck, first.m_excluded), std::tuple(1, 1, 0));
}

// Stands in for the window that owns the options: it is the parent of the sheet and also answers
// the page's questions about the job and its source.
class JobFrame : public CFrameWnd, public JobWindowContext {
public:
    // The window is created at once but never shown, since the style lacks WS_VISIBLE.
    JobFrame() { CreateEx(0, AfxRegisterWndClass(0), "Job", WS_OVERLAPPEDWINDOW, CRect(0, 0, 99, 99), nullptr, 0); }
    // An MFC frame deletes itself here by default. This one is a local variable, so that delete
    // would hit an object on the stack.
    void PostNcDestroy() override {}
    DType GetWindowKind() const override { return DType::Restore; }
    SourceSelection GetSourceSelection() const override { return m_source; }

    // The test overwrites this between two showings of the page; GetSourceSelection hands out
    // whatever it holds at that moment.
    SourceSelection m_source;
};

TEST(DestinationPage, VersionsAreOfferedForASourceThatHasThem) {
    CTreeItem versioned(ItemType::CatalogNasMachine, "NAS");
    CTreeItem plain(static_cast<ItemType>(1), "PC");
    // What lies below a versioned machine, or below a session of a storage server, has versions as well.
    CAbstractTree catalog;
    // Adds an item below the parent, or at the top level for nullptr, and returns a plain pointer
    // to it. The tree takes over the item, so the pointers are good only while catalog lives.
    const auto add = [&](CTreeItem* parent, ItemType type, const char* name) {
        return catalog.AddItem(parent, std::make_unique<CTreeItem>(type, name));
    };
    // The innermost call runs first: servers node, then the machine below it, then the folder. The
    // folder comes back, so the versioned machine is its parent rather than the selected item
    // itself.
    CTreeItem* inMachine =
        add(add(add(nullptr, ItemType::CatalogNasServers, "NAS Servers"), ItemType::CatalogNasMachine, "FILER"),
            ItemType::CatalogFolder, "vol0");
    CTreeItem* session = add(add(nullptr, ItemType::CatalogTape, "TAPE"), ItemType::CatalogSession, "Session 1");
    // The kinds by the numbers that the catalog gives a storage server's volume and snapshot sessions.
    session->EnsureLocData().m_sourceKind = static_cast<SourceKind>(59);
    CTreeItem* inSession = add(session, ItemType::CatalogFolder, "vol0");
    CTreeItem* snapshot = add(add(nullptr, ItemType::CatalogTape, "TAPE 2"), ItemType::CatalogSession, "Session 2");
    snapshot->EnsureLocData().m_sourceKind = static_cast<SourceKind>(101);
    CTreeItem* inSnapshot = add(snapshot, ItemType::CatalogFolder, "vol0");
    // A session that the catalog has told nothing of yet.
    CTreeItem* untold = add(add(nullptr, ItemType::CatalogTape, "TAPE 3"), ItemType::CatalogSession, "Session 3");
    JobFrame frame;
    CDTDestOpt page;
    // A second page is needed only so that the sheet can leave the destination page and come back
    // to it.
    CDTOptDlgLog other;
    COptPropertySheet options("Options", &frame);
    options.AddPage(&page);
    options.AddPage(&other);

    // Kind 0 offers versions even with an empty selection, kind 3 lets the source decide, and kind
    // 4 refuses even the versioned machine. For kind 3 the item alone is not enough: &versioned is
    // accepted with 1, 1 but refused with 1, 3 and with 2, 1. The untold session, whose source
    // kind was never set, counts as having no versions.
    const struct {
        int pageKind;
        SourceSelection source;
        bool offered;
    } cases[] = {
        {0, {}, true},
        {3, {}, false},
        {3, {1, 1, &versioned}, true},
        {3, {1, 1, inMachine}, true},
        {3, {1, 2, inSession}, true},
        {3, {1, 2, inSnapshot}, true},
        {3, {1, 1, &plain}, false},
        {3, {1, 2, &plain}, false},
        {3, {1, 2, untold}, false},
        {3, {1, 3, &versioned}, false},
        {3, {2, 1, &versioned}, false},
        {4, {1, 1, &versioned}, false},
    };
    ui::ExpectSheet([&](ui::Window sheet) {
        for (const auto& [pageKind, source, offered] : cases) {
            // The page is left before its inputs change and shown again afterwards, so that the
            // controls are checked against the new kind and source rather than those of the
            // previous case.
            sheet.ShowPage(IDD_LOG_PAGE);
            page.m_pageKind = pageKind;
            frame.m_source = source;
            sheet.ShowPage(IDD_DESTOPT_PAGE);
            EXPECT_EQ(sheet.IsEnabled(IDC_DESTOPT_NEW_VERSION), offered) << pageKind << source.explorerMode;
            // This control depends on the page kind alone, so it is checked in every case whatever
            // the source is.
            EXPECT_EQ(sheet.IsVisible(IDC_DESTOPT_FROM_MACHINE), pageKind == 0);
        }
    });
    options.DoModal();

    CDTDestOpt reduced;
    // In this mode the version choice is hidden, while the confirmation control is only disabled.
    reduced.m_pageMode = 2;
    ui::RunPage(reduced, [](ui::Window sheet) {
        EXPECT_FALSE(sheet.IsVisible(IDC_DESTOPT_NEW_VERSION));
        EXPECT_FALSE(sheet.IsEnabled(IDC_DESTOPT_CONFIRM));
    });
}

TEST(TapePage, TheResultsDecideWhatIsShown) {
    CDTOptTapeDlg page;
    // Leaves the first timeout on with 10 minutes and the second off with 0, as the checks below
    // read from the controls.
    page.OverrideDefault(0, 10, 1, 0);
    ui::RunPage(page, [](ui::Window sheet) {
        EXPECT_TRUE(sheet.IsChecked(IDC_TAPEOPT_FIRST_ON));
        EXPECT_EQ(sheet.Text(IDC_TAPEOPT_FIRST_MINUTES), "10");
        EXPECT_EQ(sheet.Text(IDC_TAPEOPT_SPAN_MINUTES), "0");
        EXPECT_FALSE(sheet.IsEnabled(IDC_TAPEOPT_SPAN_MINUTES));

        // Switching the first timeout off has to save 0, even though its edit was showing 10.
        sheet.Check(IDC_TAPEOPT_FIRST_ON, false);
        sheet.Check(IDC_TAPEOPT_SPAN_ON);
        // The second timeout is now on, but its edit still holds 0. OK is refused with a message
        // that names the upper limit, and the page stays open for the 45 typed next.
        ui::ExpectMessage("9999");
        sheet.Click(IDOK);
        sheet.Type(IDC_TAPEOPT_SPAN_MINUTES, "45");
        sheet.Click(IDOK);
    });
    EXPECT_EQ(std::pair(page.m_firstTimeout, page.m_spanTimeout), std::pair(0, 45));

    // The same object is opened again with the 45 still in it. Its controls are disabled for this
    // kind, but OK must not wipe the stored value.
    page.m_pageKind = 2;
    ui::RunPage(page, [](ui::Window sheet) {
        for (const int id : {IDC_TAPEOPT_SPAN_ON, IDC_TAPEOPT_SPAN_MINUTES}) EXPECT_FALSE(sheet.IsEnabled(id));
        sheet.Click(IDOK);
    });
    EXPECT_EQ(page.m_spanTimeout, 45);
}

TEST(VirusPages, ChoicesDependOnCallerAndScanner) {
    CDTOptDlgVirusNW page;
    ui::RunPage(page, [](ui::Window sheet) {
        EXPECT_TRUE(sheet.IsEnabled(IDC_VIRUSNW_SKIP));
        EXPECT_FALSE(sheet.IsEnabled(IDC_VIRUSNW_PROGRAMS));
        // Switching the scan off disables the skip action but not the move action, so the two do
        // not simply follow the same switch.
        sheet.Check(IDC_VIRUS_SCAN, false);
        EXPECT_FALSE(sheet.IsEnabled(IDC_VIRUSNW_SKIP));
        EXPECT_TRUE(sheet.IsEnabled(IDC_VIRUSNW_MOVE));
    });
    // Sets both members to 2. They have to be in place before the page opens, since the move
    // action disappears and the deep scan gets another label.
    page.m_callerMode = page.m_scannerKind = 2;
    ui::RunPage(page, [](ui::Window sheet) {
        EXPECT_FALSE(sheet.IsVisible(IDC_VIRUSNW_MOVE));
        EXPECT_EQ(sheet.Text(IDC_VIRUSNW_DEEP_SCAN), "&Thorough");
        for (const int id : {IDC_VIRUSNW_CURE, IDC_VIRUSNW_PROGRAMS}) sheet.Click(id);
        sheet.Click(IDOK);
    });
    // Cure gives action 4 and programs gives files choice 1; the depth was not clicked and stays
    // 0.
    EXPECT_EQ(std::tuple(page.m_actionChoice, page.m_depthChoice, page.m_filesChoice), std::tuple(4, 0, 1));

    // Built with 1, the page limits the actions: once scanning is on, cure is already chosen and
    // skip stays disabled.
    CDTOptDlgVirus restricted(1);
    ui::RunPage(restricted, [](ui::Window sheet) {
        sheet.Check(IDC_VIRUS_SCAN);
        EXPECT_TRUE(sheet.IsEnabled(IDC_VIRUS_ARCHIVES));
        EXPECT_TRUE(sheet.IsChecked(IDC_VIRUS_CURE));
        EXPECT_FALSE(sheet.IsEnabled(IDC_VIRUS_SKIP));
    });
}

// Announces the confirmation dialog that the next OK will open, and says what to type and which
// button to press. The callback runs after this function has returned, so it captures by value.
// That copies only the pointer, so the text itself has to live until the dialog has been answered.
void ExpectConfirmation(const char* password, int button) {
    ui::ExpectDialog(IDD_CONFIRM_PASSWORD, [=](ui::Window dialog) {
        dialog.Type(IDC_CONFIRM_PASSWORD, password);
        dialog.Click(button);
    });
}

TEST(NetWareVolumeDialog, AChangedPasswordHasToBeConfirmed) {
    CDTOptDlgVolumeNW volume;
    // The choice of 1 is there to be cleared: its switch is off, so a plain OK has to bring it
    // back as 0.
    volume.m_password = "old";
    volume.m_crcChoice = 1;
    ui::RunDialog(volume, [](ui::Window dialog) {
        // The edit shows a fixed placeholder instead of the stored password. Leaving it alone
        // counts as no change, so this OK asks for no confirmation.
        EXPECT_EQ(dialog.Text(IDC_NWVOLUME_PASSWORD), kPasswordPlaceholder);
        EXPECT_FALSE(dialog.IsEnabled(IDC_NWVOLUME_CRC_STORE) || dialog.IsEnabled(IDC_NWVOLUME_VERIFY_FIRST));
        dialog.Click(IDOK);
    });
    EXPECT_EQ(std::pair(volume.m_crcChoice, volume.m_verifyCount), std::pair(0, 0));

    const int result = ui::RunDialog(volume, [&](ui::Window dialog) {
        dialog.Check(IDC_NWVOLUME_VERIFY);
        dialog.Click(IDC_NWVOLUME_VERIFY_FIRST);
        dialog.Type(IDC_NWVOLUME_VERIFY_COUNT, "20");
        dialog.Type(IDC_NWVOLUME_PASSWORD, "new");
        // Three attempts follow. A cancelled confirmation leaves the dialog open, "New" fails
        // because case counts, and only an exact repeat is accepted.
        ExpectConfirmation("new", IDCANCEL);
        dialog.Click(IDOK);
        ExpectConfirmation("New", IDOK);
        ui::ExpectMessage(IDS_PASSWORDS_DIFFER);
        dialog.Click(IDOK);
        // After two failed attempts the member must still hold the old password; it is replaced
        // only once the confirmation matches.
        EXPECT_EQ(volume.m_password, "old");
        ExpectConfirmation("new", IDOK);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(volume.m_password, "new");
    // Choice 3 belongs to the button for verifying the first files, and 20 is the count typed
    // beside it.
    EXPECT_EQ(std::pair(volume.m_verifyChoice, volume.m_verifyCount), std::pair(3, 20));

    // The edit takes no more than the job holds.
    const std::string longest(23, 'p');
    ui::RunDialog(volume, [&](ui::Window dialog) {
        // 24 characters are typed and the edit drops the last one, so confirming with 23 matches.
        // Had all 24 been kept, the two entries would differ.
        dialog.Type(IDC_NWVOLUME_PASSWORD, longest + "p");
        ExpectConfirmation(longest.c_str(), IDOK);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(volume.m_password, CString(longest.c_str()));
}

TEST(NdsDialog, WarnsFirstAndRefusesALongPassword) {
    CDTOptNDS nds(nullptr, 1);
    // The warning appears while the dialog is opening, before the callback gets its turn, so it
    // has to be announced ahead of RunDialog.
    ui::ExpectMessage(IDS_NDSOPT_WARNING);
    ui::RunDialog(nds, [](ui::Window dialog) {
        EXPECT_FALSE(dialog.IsEnabled(IDC_NDSOPT_LOGIN));
        dialog.Check(IDC_NDSOPT_BACK_UP);
        // SetText is used because a length limit on an edit holds back typing but not text set by
        // a program. The 21 characters therefore reach the check made on OK, whose message names
        // the limit of 20.
        dialog.SetText(IDC_NDSOPT_PASSWORD, std::string(21, 'p'));
        ui::ExpectMessage("20");
        dialog.Click(IDOK);
    });
    // The refused password must not have reached the member.
    EXPECT_EQ(nds.m_password, "");
}

TEST(VolumeShadowPage, RevertingNeedsTheShadowCopy) {
    CDTVolumeShadowDlg page;
    // Neither number is a plain 0 or 1. The -1 opens the page with the shadow copy off, as the
    // disabled revert switch shows, and the 5 has to come back as 1.
    page.SetUseVSS(-1);
    page.SetTerminateOnFail(5);
    ui::RunPage(page, [](ui::Window sheet) {
        // The two writer switches differ by one word; a label beside a box ends in the blanks that give its ink room.
        for (const auto& [id, label] :
             {std::pair{IDC_SHADOW_EXCLUDE_INCLUDED, "Leave files that a writer &includes out of file system backups"},
              {IDC_SHADOW_EXCLUDE_EXCLUDED, "Leave files that a writer e&xcludes out of file system backups"}}) {
            std::string text = sheet.Text(id);
            // Cuts the trailing blanks. For a text of blanks alone the search gives npos, and npos
            // + 1 wraps to 0, so the whole text would go.
            text.erase(text.find_last_not_of(' ') + 1);
            EXPECT_EQ(text, label);
        }
        EXPECT_FALSE(sheet.IsEnabled(IDC_SHADOW_REVERT));
        sheet.Check(IDC_SHADOW_USE);
        // Possible only now: the switch was disabled until the shadow copy was turned on.
        sheet.Check(IDC_SHADOW_REVERT, false);
        sheet.Check(IDC_SHADOW_EXCLUDE_EXCLUDED, false);
        sheet.Click(IDOK);
    });
    // Only the switch for excluded files was cleared, so the one for included files must still be
    // 1. A mix-up of the two similar switches would show here.
    EXPECT_EQ(std::tuple(page.GetUseVSS(), page.GetRevertToTraditionalOnFail(), page.GetExcludeIncludedWriterFiles(),
                         page.GetExcludeExcludedWriterFiles(), page.GetTerminateOnFail()),
              std::tuple(1, 0, 1, 0, 1));
}

TEST(Win2000Page, TheSliderRunsUpsideDownAndUnixMovesItUp) {
    CDTWin2000OptionsDLG page;
    page.m_multiplexingEnabled = 1;
    // Gives the place of a control in the page's own coordinates, so that results from separate
    // openings can be compared wherever the window stands.
    const auto rectOf = [&](ui::Window sheet, int id) {
        CRect rect;
        GetWindowRect(sheet.Item(id).Handle(), &rect);
        page.ScreenToClient(&rect);
        return rect;
    };
    // The disaster recovery switch keeps its distance below the groups, so that Unix leaves no empty band.
    const auto recoveryGap = [&](ui::Window sheet) {
        return rectOf(sheet, IDC_WIN2000_RECOVERY_INFO).top - rectOf(sheet, IDC_WIN2000_MULTIPLEX_GROUP).bottom;
    };
    // Kept outside the callback because the second opening, for a Unix host, is measured against
    // it.
    int windowsGap = 0;
    ui::RunPage(page, [&](ui::Window sheet) {
        windowsGap = recoveryGap(sheet);
        EXPECT_FALSE(sheet.IsVisible(IDC_WIN2000_DRIVE_LIMIT));
        sheet.Check(IDC_WIN2000_TRAVERSE, false);
        EXPECT_FALSE(sheet.IsEnabled(IDC_WIN2000_MOUNT_POINTS));
        EXPECT_EQ(sheet.Text(IDC_WIN2000_CHUNK_VALUE), "1");
        // Home takes a slider to its lowest position, yet the value shown jumps from 1 to 16, so
        // position and value run in opposite directions. The key goes straight to the control and
        // needs no focus.
        SendMessage(sheet.Item(IDC_WIN2000_CHUNK_SLIDER).Handle(), WM_KEYDOWN, VK_HOME, 0);
        EXPECT_EQ(sheet.Text(IDC_WIN2000_CHUNK_VALUE), "16");
        sheet.Type(IDC_WIN2000_STREAMS, "33");
        sheet.Click(IDOK);
    });
    // The 33 streams typed are brought down to 32 without a message, and OK still closes the page.
    EXPECT_EQ(std::pair(page.m_chunkSize, page.m_streamCount), std::pair(16, 32));

    // Has to be set before the page opens again, since the layout follows the kind of server.
    ksSetPreferedHost("CEDAR");
    ui::RunPage(page, [&](ui::Window sheet) {
        EXPECT_FALSE(sheet.IsVisible(IDC_WIN2000_TRAVERSE));
        EXPECT_TRUE(sheet.IsVisible(IDC_WIN2000_DRIVE_LIMIT));
        // With the traversal switches hidden, the multiplexing group moves up to 14 pixels below
        // the top of the page.
        EXPECT_EQ(rectOf(sheet, IDC_WIN2000_MULTIPLEX_GROUP).top, 14);
        EXPECT_EQ(recoveryGap(sheet), windowsGap);
        EXPECT_FALSE(sheet.IsVisible(IDC_WIN2000_HIDDEN_SWITCH));
    });

    // Multiplexing stays off until the caller says that the job may use it.
    CDTWin2000OptionsDLG plain;
    ui::RunPage(plain, [](ui::Window sheet) { EXPECT_FALSE(sheet.IsEnabled(IDC_WIN2000_STREAMS)); });
}

// The help topic that the link in the tip of a control opens, on a page not shown before.
template <class Page>
std::optional<DWORD_PTR> TopicOfTip(Page& page, int control) {
    std::optional<DWORD_PTR> topic;
    ui::RunPage(page, [&](ui::Window sheet) { topic = tips::LinkedTopic(sheet.Item(control), *page.GetTipControl()); });
    return topic;
}

// Shorthand for a page that needs no preparation. Name the page type explicitly and pass the
// control alone; a page that needs members set first goes to the overload above.
template <class Page>
std::optional<DWORD_PTR> TopicOfTip(int control) {
    Page page;
    return TopicOfTip(page, control);
}

TEST(JobPages, TipsSayTheirOwnWordsAndLinkTheHelpOfTheirOwnControls) {
    EXPECT_EQ(TopicOfTip<CDTOptDlgOper>(IDC_OPER_RECORD_DETAIL), 654u);
    // A letter lost from this tip leaves words that are all spelled right.
    CDTOptDlgOper operation;
    ui::RunPage(operation, [&](ui::Window sheet) {
        CTipLinkBase& tip = *operation.GetTipControl();
        // The hover has to come first: it brings up the tip whose text is read and whose link is
        // clicked.
        tips::Hover(sheet.Item(IDC_OPER_KEEP_ARCHIVE_BIT), tip);
        EXPECT_EQ(tip.GetWindowText().Str(),
                  "The next incremental backup takes the same files as if this job had not run.");
        tips::ClickLink(tip);
        EXPECT_EQ(host::LastHelpRequest().value().data, 607u);
    });
    EXPECT_EQ(TopicOfTip<CDTWin2000OptionsDLG>(IDC_WIN2000_HARD_LINKS), 783u);
    EXPECT_EQ(TopicOfTip<CDTVolumeShadowDlg>(IDC_SHADOW_TERMINATE), 797u);
    // The depths of a NetWare scan have other names with each scanner, and each name's tip links the help of that name.
    for (const auto& [scanner, control, topic] :
         {std::tuple{CDTOptDlgVirusNW::kClassicScanner, IDC_VIRUSNW_LIGHT_SCAN, 750u},
          {CDTOptDlgVirusNW::kClassicScanner, IDC_VIRUSNW_DEEP_SCAN, 749u},
          {CDTOptDlgVirusNW::kCurrentScanner, IDC_VIRUSNW_LIGHT_SCAN, 749u},
          {CDTOptDlgVirusNW::kCurrentScanner, IDC_VIRUSNW_DEEP_SCAN, 772u}}) {
        // A new page for each case, with the scanner set before it opens. Topic 749 is expected
        // twice: for the deep scan of the classic scanner and for the light scan of the current
        // one.
        CDTOptDlgVirusNW page;
        page.m_scannerKind = scanner;
        EXPECT_EQ(TopicOfTip(page, control), topic) << "scanner " << scanner << ", control " << control;
    }
}

// Shows a freshly constructed window under the given variant name. It suits only windows that need
// no members set beforehand.
template <class Window>
void ShowNew(const char* variant) {
    Window window;
    gallery::Show(window, variant);
}

TEST(Gallery, JobLog) {
    ShowNew<CDTOptDlgLog>("Windows");
    ShowNew<CDTOptDlgLogUnix>("Unix");
}

TEST(Gallery, Operation) {
    CDTOptDlgOper page;
    // Set before the page is shown, which is why this page does not go through ShowNew.
    page.m_callerKind = 2;
    gallery::Show(page, "Windows");
    ShowNew<CDTOptDlgOperNW>("NetWare");
    ShowNew<CDTOptDlgOperUx>("Unix");
}

TEST(Gallery, DestinationOptions) {
    ShowNew<CDTDestOpt>("Windows");
    ShowNew<CDTDestOptDlgUx>("Unix");
}

TEST(Gallery, MediaTimeouts) {
    ShowNew<CDTOptTapeDlg>("");
}

TEST(Gallery, VirusScan) {
    ShowNew<CDTOptDlgVirus>("Windows");
    ShowNew<CDTOptDlgVirusNW>("NetWare");
}

TEST(Gallery, NetWareOptions) {
    ShowNew<CDTOptDlgServerNW>("Server");
    ShowNew<CDTOptDlgVolumeNW>("Volume");
    ShowNew<CDTOptNDS>("Nds");
}

TEST(Gallery, VolumeShadowCopy) {
    ShowNew<CDTVolumeShadowDlg>("");
}

TEST(Gallery, AdvancedOptions) {
    ShowNew<CDTWin2000OptionsDLG>("Windows");
    // The same class serves both variants; the preferred host decides which layout appears, so it
    // changes between the two calls.
    ksSetPreferedHost("CEDAR");
    ShowNew<CDTWin2000OptionsDLG>("Unix");
}

}  // namespace
