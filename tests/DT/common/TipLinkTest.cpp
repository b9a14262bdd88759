#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

#include "DT/options/job/OperationIds.h"
#include "DT/options/job/OperationPages.h"
#include "DT/options/job/RetryPage.h"
#include "DT/options/job/RetryPageIds.h"
#include "DT/platform/Console.h"
#include "DT/platform/Tools.h"
#include "framework/Dpi.h"
#include "host/Host.h"
#include "tests/support/Gallery.h"
#include "tests/support/Tips.h"

namespace {

using tips::ClickLink;
using tips::Hover;

TEST(Gallery, TipWithHelpLink) {
    CDTOptDlgRetry page;
    ui::RunPage(page, [&](ui::Window sheet) {
        CTipLinkBase& tip = *page.GetTipControl();
        Hover(sheet.Item(IDC_RETRY_AFTER_JOB), tip);
        EXPECT_EQ(tip.GetWindowText(), LoadText(IDS_TIP_RETRY_AFTER_JOB));
        gallery::Photograph(sheet);
        ClickLink(tip);
        EXPECT_EQ(host::LastHelpRequest().value().data, 687U);
    });
}

// The tip draws its text two pixels inside its edges, within its margins, and cuts off what reaches beyond; at 96 dpi
// the dialog font draws "were" and "when" wider than it measures them, which cost the tip its last full stop. The tip
// grows by just what the text would lose, whatever margin it has been given on the left.
// The key notification of a list is packed, so its header may come at any address; a page with tips takes it there.
TEST(TipLink, APageTakesANotificationWhoseHeaderIsMisaligned) {
    CDTOptDlgRetry page;
    ui::RunPage(page, [&](ui::Window sheet) {
        const HWND control = sheet.Item(IDC_RETRY_AFTER_JOB).Handle();
        const NMLVKEYDOWN key{{control, IDC_RETRY_AFTER_JOB, LVN_KEYDOWN}, VK_DOWN, 0};
        alignas(8) std::array<std::byte, sizeof key + 1> packet{};
        std::memcpy(packet.data() + 1, &key, sizeof key);
        EXPECT_EQ(
            ::SendMessage(page.m_hWnd, WM_NOTIFY, IDC_RETRY_AFTER_JOB, reinterpret_cast<LPARAM>(packet.data() + 1)), 0);
    });
}

TEST(TipLink, ShowsTheWholeOfItsText) {
    for (const int leftMargin : {0, 6}) {
        SCOPED_TRACE(testing::Message() << "left margin " << leftMargin);
        CDTOptDlgRetry page;
        ui::RunPage(page, [&](ui::Window sheet) {
            CTipLinkBase& tip = *page.GetTipControl();
            CRect margin;
            tip.GetMargin(&margin);
            margin.left = leftMargin;
            tip.SetMargin(&margin);
            Hover(sheet.Item(IDC_RETRY_AFTER_JOB), tip);
            constexpr int kInset = 2;
            tip.GetMargin(&margin);
            const int box = tip.GetClientRect().Width() - 2 * kInset - margin.left - margin.right;
            CClientDC dc{&tip};
            const ScopedSelection font{dc, tip.GetFont()};
            EXPECT_EQ(DrawnTextWidth(dc, tip.GetWindowText(), box, DT_WORDBREAK | DT_EXTERNALLEADING), box);
        });
    }
}

// Given room in which its text fits, as the tip's own measure gives it and a few pixels more, a tip keeps the size that
// it is given: it grows only for ink that would be cut off.
TEST(TipLink, KeepsTheSizeThatItIsGivenWhereItsTextFits) {
    CDTOptDlgOper page;
    ui::RunPage(page, [&](ui::Window sheet) {
        CTipLinkBase& tip = *page.GetTipControl();
        Hover(sheet.Item(IDC_OPER_SKIP_ESTIMATE), tip);
        const CString text = tip.GetWindowText();
        constexpr int kInset = 2;
        constexpr UINT kFormat = DT_WORDBREAK | DT_EXTERNALLEADING;
        CRect margin;
        tip.GetMargin(&margin);
        const int around =
            tip.GetWindowRect().Width() - tip.GetClientRect().Width() + 2 * kInset + margin.left + margin.right;
        const int height = tip.GetWindowRect().Height();
        CClientDC dc{&tip};
        const ScopedSelection font{dc, tip.GetFont()};
        CRect measured{0, 0, static_cast<int>(tip.SendMessage(TTM_GETMAXTIPWIDTH)), 0};
        dc.DrawText(text, &measured, kFormat | DT_CALCRECT);
        int tried = 0;
        for (int room = measured.Width(); room <= measured.Width() + 4; ++room) {
            if (DrawnTextWidth(dc, text, room, kFormat) > room) continue;
            ++tried;
            tip.SetWindowPos(nullptr, 0, 0, around + room, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            EXPECT_EQ(tip.GetWindowRect().Width(), around + room) << "room " << room;
        }
        EXPECT_GT(tried, 0);
    });
}

TEST(TipLink, TheMouseCanReachAndClickTheLink) {
    CDTOptDlgRetry page;
    ui::RunPage(page, [&](ui::Window sheet) {
        CTipLinkBase& tip = *page.GetTipControl();
        Hover(sheet.Item(IDC_RETRY_SHARE), tip);
        const CRect link = tip.GetLink()->GetWindowRect();
        ::SetCursorPos(link.left + link.Width() / 2, link.top + link.Height() / 2);
        for (const DWORD event : {MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
            ::mouse_event(event, 0, 0, 0, 0);
            ui::Pump();
        }
        ASSERT_TRUE(ui::WaitUntil([] { return host::LastHelpRequest().has_value(); }));
        EXPECT_EQ(host::LastHelpRequest()->data, 695U);
    });
}

class TablePage : public CDTPage {
public:
    TablePage() : CDTPage(IDD_RETRY_PAGE) {}

    BOOL OnInitDialog() override {
        static constexpr TOOL_TIP_IDS kTips[] = {{IDC_RETRY_IMMEDIATELY, IDS_TIP_RETRY_IMMEDIATELY, kNoHelpTopic},
                                                 {IDC_RETRY_SHARE, IDS_TIP_RETRY_SHARE, 42}};
        EnableDlgItems({IDC_RETRY_SHARE}, false);
        return CreateTips(TipKind::Table, kTips);
    }
};

TEST(TipLink, TheTableKindServesDisabledControlsAndLinksOnlyRowsWithATopic) {
    for (const auto& [control, hasLink] : {std::pair{IDC_RETRY_IMMEDIATELY, false}, {IDC_RETRY_SHARE, true}}) {
        TablePage page;
        ui::RunPage(page, [&](ui::Window sheet) {
            CTipLinkBase& tip = *page.GetTipControl();
            Hover(sheet.Item(control), tip);
            EXPECT_EQ(tip.GetLink()->IsWindowVisible() != FALSE, hasLink);
            if (hasLink) ClickLink(tip);
        });
    }
    EXPECT_EQ(host::LastHelpRequest().value().data, 42U);
}

TEST(TipLink, NoTipExistsWhileTheyAreSwitchedOff) {
    VHToolWriteDword(nullptr, "KSMgr", nullptr, "ToolTipLink", FALSE);
    CDTOptDlgRetry page;
    ui::RunPage(page, [&](ui::Window) { EXPECT_EQ(page.GetTipControl(), nullptr); });
}

TEST(TipLink, LinkMarginsChangeTheTipsByTheDifference) {
    CTipLinkCtrl tip;
    EXPECT_FALSE(tip.Create(nullptr, 0));
    ui::HostWindow parent;
    ASSERT_TRUE(tip.Create(&parent, 0));
    CRect before;
    CRect after;
    tip.GetMargin(&before);
    tip.SetLinkMargin(5, -1, 4, 3);
    tip.GetMargin(&after);
    EXPECT_EQ(after, CRect(before.left, before.top + 2, before.right + 3, before.bottom + 1));
    // A new text measures the link again within the margins that it has now.
    tip.SetLinkText(tip.GetLink()->GetWindowText());
    tip.GetMargin(&after);
    EXPECT_EQ(after, CRect(before.left, before.top + 2, before.right + 3, before.bottom + 1));

    // A link of text is a button with borders, which take room above, beside and below it.
    CTipLinkCtrl pictured;
    ASSERT_TRUE(pictured.Create(&parent, 0, 0, LINK_STYLE::Bitmap));
    CTipLinkCtrl worded;
    ASSERT_TRUE(worded.Create(&parent, 0));
    CRect picture;
    CRect text;
    pictured.GetMargin(&picture);
    worded.GetMargin(&text);
    const int cx = ::GetSystemMetrics(SM_CXBORDER);
    const int cy = ::GetSystemMetrics(SM_CYBORDER);
    EXPECT_EQ(text, CRect(picture.left, picture.top + cy, picture.right + 2 * cx, picture.bottom + cy));
    // A link no taller than the tip's letters takes only its own margins above and below it.
    CToolTipCtrl plain;
    ASSERT_TRUE(plain.Create(&parent));
    CRect none;
    plain.GetMargin(&none);
    const int linkMargin = ScaleForDpi(2, worded.m_hWnd);
    EXPECT_EQ(picture.top, none.top + linkMargin);
    EXPECT_EQ(picture.bottom, none.bottom + linkMargin);

    // The link fills the room that the right margin keeps for it, within its own margins.
    worded.MoveWindow(0, 0, 200, 60);
    worded.DisplayLink();
    CRect link = worded.GetLink()->GetWindowRect();
    worded.ScreenToClient(&link);
    const int right = worded.GetClientRect().right;
    EXPECT_EQ(link.left, right - text.right + linkMargin);
    EXPECT_EQ(link.right, right - linkMargin);
}

// A tracking tip goes where its owner points it, a little right of and below the point, so that it leaves the point
// in sight; the control reserves the message's first parameter, which must be zero. The tool belongs to a window from
// outside the class library: one of its windows would hand the tip's announcement back to the tip, which would then
// place itself by the cursor, as a tip that shows by itself does.
TEST(TipLink, ATrackingTipFollowsThePointAtADistance) {
    ui::HostWindow parent;
    CTipLinkCtrl tip;
    ASSERT_TRUE(tip.Create(&parent, 0));
    const HWND owner = ::CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, parent.m_hWnd, nullptr,
                                        nullptr, nullptr);
    ASSERT_TRUE(owner);
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = owner;
    tool.uId = 1;
    tool.lpszText = const_cast<LPSTR>("Followed");
    ASSERT_TRUE(tip.AddTool(tool));

    static std::vector<WPARAM> reserved;
    reserved.clear();
    const auto watch = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) CALLBACK {
        if (message == TTM_TRACKPOSITION) reserved.push_back(wParam);
        return ::DefSubclassProc(window, message, wParam, lParam);
    };
    ASSERT_TRUE(::SetWindowSubclass(tip.m_hWnd, watch, 0, 0));
    tip.SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    const int offset = ScaleForDpi(10, tip.m_hWnd);
    for (const POINT point : {POINT{40, 30}, POINT{200, 120}}) {
        tip.TrackPosition(&point);
        // The control puts its inside there; its frame lies around it.
        POINT inside{};
        ::ClientToScreen(tip.m_hWnd, &inside);
        EXPECT_EQ(std::pair(inside.x, inside.y), std::pair(point.x + offset, point.y + offset));
    }
    ::RemoveWindowSubclass(tip.m_hWnd, watch, 0);
    EXPECT_EQ(reserved, (std::vector<WPARAM>{0, 0}));
}

}  // namespace
