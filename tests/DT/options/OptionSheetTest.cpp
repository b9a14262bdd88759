/*
 * Opens the option sheet for a table of job kinds on two servers and checks its tabs, its missing
 * Apply button and its help topic. The parent window supplies the job kind and the preferred host
 * the server, so both are set before the sheet opens. Help is clicked inside the callback, and the
 * recorded request is read after DoModal returns.
 */
#include "DT/options/OptionSheet.h"

#include "DT/options/job/RetryPage.h"
#include "DT/platform/Console.h"
#include "host/Host.h"
#include "tests/support/Driver.h"

namespace {

TEST(OptionSheet, HasNoApplyAndOpensTheHelpOfItsJobKindAndServer) {
    const struct {
        MgrWndType kind;
        UINT topic;
        UINT netWareTopic;
        bool stackedTabs;
    } kCases[] = {
        {MgrWndType::Backup, 16, 15, true},     {MgrWndType::Restore, 4706, 4707, false},
        {MgrWndType::Copy, 4712, 4713, true},   {MgrWndType::RecoverDatabase, 445, 15, false},
        {MgrWndType::Merge, 448, 449, false},   {MgrWndType::Scan, 450, 408, false},
        {MgrWndType::Compare, 452, 409, false}, {MgrWndType::Count, 454, 15, false},
        {MgrWndType::Purge, 456, 15, false},    {MgrWndType::CopyMvs, 16, 15, false},
    };
    for (const auto& [server, netWare] : {std::pair{"ALDER", false}, {"BIRCH", true}}) {
        ksSetPreferedHost(server);
        for (const auto& expected : kCases) {
            CKSMgrWnd manager;
            manager.SetMgrWndType(expected.kind);
            CDTOptDlgRetry page;
            COptPropertySheet sheet{"Options", &manager};
            sheet.AddPage(&page);
            ui::ExpectSheet([&](ui::Window window) {
                // An absent button passes as well as a hidden one; Has goes first so that
                // visibility is asked only of a button that exists.
                EXPECT_FALSE(window.Has(ID_APPLY_NOW) && window.IsVisible(ID_APPLY_NOW));
                const LONG tabStyle = ::GetWindowLong(PropSheet_GetTabControl(window.Handle()), GWL_STYLE);
                EXPECT_EQ((tabStyle & TCS_MULTILINE) != 0, expected.stackedTabs) << expected.topic;
                window.Click(IDHELP);
            });
            sheet.DoModal();
            // Merge, for example, expects 448 on ALDER and 449 on BIRCH.
            EXPECT_EQ(host::LastHelpRequest().value().data, netWare ? expected.netWareTopic : expected.topic) << server;
        }
    }
}

}  // namespace
