#include "DT/options/OptionSheet.h"

#include "DT/options/job/RetryPage.h"
#include "host/Host.h"
#include "tests/support/Driver.h"

namespace {

TEST(OptionSheet, HasNoApplyAndOpensTheHelpOfItsJobKind) {
    const struct {
        MgrWndType kind;
        UINT topic;
        bool stackedTabs;
    } kCases[] = {
        {MgrWndType::Backup, 16, true},    {MgrWndType::Restore, 4706, false},
        {MgrWndType::Copy, 4712, true},    {MgrWndType::RecoverDatabase, 445, false},
        {MgrWndType::Merge, 448, false},   {MgrWndType::Scan, 450, false},
        {MgrWndType::Compare, 452, false}, {MgrWndType::Count, 454, false},
        {MgrWndType::Purge, 456, false},   {MgrWndType::CopyMvs, 16, false},
    };
    for (const auto& expected : kCases) {
        CKSMgrWnd manager;
        manager.SetMgrWndType(expected.kind);
        CDTOptDlgRetry page;
        COptPropertySheet sheet{"Options", &manager};
        sheet.AddPage(&page);
        ui::ExpectSheet([&](ui::Window window) {
            EXPECT_FALSE(window.Has(ID_APPLY_NOW) && window.IsVisible(ID_APPLY_NOW));
            const LONG tabStyle = ::GetWindowLong(PropSheet_GetTabControl(window.Handle()), GWL_STYLE);
            EXPECT_EQ((tabStyle & TCS_MULTILINE) != 0, expected.stackedTabs) << expected.topic;
            window.Click(IDHELP);
        });
        sheet.DoModal();
        EXPECT_EQ(host::LastHelpRequest().value().data, expected.topic);
    }
}

}  // namespace
