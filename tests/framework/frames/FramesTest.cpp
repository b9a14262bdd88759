/*
 * Builds an MDI frame whose child windows hold two views side by side, and sends it commands,
 * mouse messages and keys. The command ranges of child, frame and application all start at the
 * view's command, so whichever name lands in the shared g_handledBy shows who was reached first.
 * The fixture makes a new frame for each test and closes it afterwards. Toolbar and status bar are
 * created just by the test that needs them, and their update handlers run when it asks for idle
 * work.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/App.h"
#include "framework/Dialog.h"
#include "framework/frames/ControlBars.h"
#include "framework/frames/MdiFrame.h"
#include "framework/frames/SplitterWnd.h"
#include "framework/frames/View.h"
#include "tests/framework/TestDialogIds.h"
#include "tests/support/Driver.h"

namespace {

// Each command is handled by the target that it is named for, and by all targets further along the route.
enum Command : UINT { kViewCommand = 40001, kChildCommand, kFrameCommand, kAppCommand, kNobodysCommand, kStatusPane };
// The value follows from the place in the enum, 40002, so an enumerator put in ahead of it stops
// the build here.
static_assert(kChildCommand == ID_TEST_SHORTCUT_COMMAND, "Ctrl+K of the test's shortcuts");

// Handlers append and do not assign, so a command that is handled twice shows up as two names.
std::string g_handledBy;
// Counted by the view's constructor and destructor. Tests compare it with an earlier reading, so
// it need not start at zero.
int g_liveViews = 0;

class TestView : public CView {
    // Lets the splitter create the view from its RUNTIME_CLASS, which needs a constructor without
    // arguments.
    DECLARE_DYNCREATE(TestView)

public:
    TestView() { ++g_liveViews; }
    ~TestView() override { --g_liveViews; }
    void OnInitialUpdate() override { ++initialUpdates; }

    int initialUpdates = 0;
    bool commandEnabled = true;

protected:
    void OnDraw(CDC*) override {}
    void OnCommandOfView() { g_handledBy += "view"; }
    // Sets the check mark even when the command is disabled, so the two states can be told apart
    // on the toolbar.
    void OnUpdateCommand(CCmdUI* ui) {
        ui->Enable(commandEnabled);
        ui->SetCheck(TRUE);
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(TestView, CView)

BEGIN_MESSAGE_MAP(TestView, CView)
    ON_COMMAND(kViewCommand, &TestView::OnCommandOfView)
    ON_UPDATE_COMMAND_UI(kViewCommand, &TestView::OnUpdateCommand)
END_MESSAGE_MAP()

// Two views side by side.
class TestChild : public CMDIChildWnd {
public:
    // The cast is to a reference, so a pane of another class throws std::bad_cast.
    TestView& View(int column) const { return dynamic_cast<TestView&>(*splitter.GetPane(0, column)); }

    CSplitterWnd splitter;

protected:
    BOOL OnCreateClient(CREATESTRUCT*, CCreateContext* context) override {
        // The panes must exist before views can be put in them. The first step that fails skips
        // the rest and makes the result FALSE.
        return splitter.CreateStatic(this, 1, 2) &&
               splitter.CreateView(0, 0, RUNTIME_CLASS(TestView), {100, 50}, context) &&
               splitter.CreateView(0, 1, RUNTIME_CLASS(TestView), {100, 50}, context);
    }
    void OnAny(UINT) { g_handledBy += "child"; }
    DECLARE_MESSAGE_MAP()
};

// The range takes in the view's command too, so the child can answer it once no view does.
BEGIN_MESSAGE_MAP(TestChild, CMDIChildWnd)
    ON_COMMAND_RANGE(kViewCommand, kChildCommand, &TestChild::OnAny)
END_MESSAGE_MAP()

class TestFrame : public CMDIFrameWnd {
public:
    CToolBar toolBar;
    CStatusBar statusBar;

protected:
    void OnAny(UINT) { g_handledBy += "frame"; }
    void OnUpdatePane(CCmdUI* ui) { ui->SetText("2 jobs"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestFrame, CMDIFrameWnd)
    ON_COMMAND_RANGE(kViewCommand, kFrameCommand, &TestFrame::OnAny)
    ON_UPDATE_COMMAND_UI(kStatusPane, &TestFrame::OnUpdatePane)
END_MESSAGE_MAP()

class TestApp : public CWinApp {
protected:
    void OnAny(UINT) { g_handledBy += "app"; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND_RANGE(kViewCommand, kAppCommand, &TestApp::OnAny)
END_MESSAGE_MAP()

class Frames : public testing::Test {
protected:
    void SetUp() override {
        m_app.m_pMainWnd = m_frame;
        ASSERT_TRUE(m_frame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
    }
    void TearDown() override { m_frame->SendMessage(WM_CLOSE); }

    static TestChild& OpenChild() {
        auto* child = new TestChild;
        child->Create(nullptr, "Child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200));
        return *child;
    }

    std::string HandlerOf(UINT command) {
        // Cleared first, so an empty result means that nobody handled the command. SendMessage
        // returns after the handlers have run, and the name is complete by then.
        g_handledBy.clear();
        m_frame->SendMessage(WM_COMMAND, command);
        return g_handledBy;
    }

    TestApp m_app;
    TestFrame* m_frame = new TestFrame;
};

TEST_F(Frames, RouteACommandToViewChildFrameAndApplicationInThatOrder) {
    TestChild& child = OpenChild();
    // The route starts at the active view, so one has to be chosen first.
    child.splitter.SetActivePane(0, 1);
    EXPECT_EQ(HandlerOf(kViewCommand), "view");
    EXPECT_EQ(HandlerOf(kChildCommand), "child");
    EXPECT_EQ(HandlerOf(kFrameCommand), "frame");
    EXPECT_EQ(HandlerOf(kAppCommand), "app");

    // The same command is sent again as its targets disappear: without the active view it falls to
    // the child, and without the child to the frame.
    child.View(1).DestroyWindow();
    EXPECT_EQ(HandlerOf(kViewCommand), "child");
    child.SendMessage(WM_CLOSE);
    EXPECT_EQ(HandlerOf(kViewCommand), "frame");
}

TEST_F(Frames, ViewsAreUpdatedOnceAndGoWithTheirFrame) {
    const int before = g_liveViews;
    TestChild& child = OpenChild();
    EXPECT_EQ(child.View(0).initialUpdates, 1);
    EXPECT_EQ(g_liveViews, before + 2);
    // The test deletes neither view; closing the child has to bring the count back down by two.
    child.SendMessage(WM_CLOSE);
    EXPECT_EQ(g_liveViews, before);
}

TEST_F(Frames, AClickActivatesAViewAndItsFrameGivesItTheFocusBack) {
    TestChild& first = OpenChild();
    // Windows sends this message ahead of a click; here it is sent by hand, with the hit-test code
    // in the low word and the mouse message in the high word.
    first.View(1).SendMessage(WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(first.GetActiveView(), &first.View(1));

    // A second child draws the focus away. On its return the first must give it to the right-hand
    // view that was clicked, not to the left one.
    OpenChild().ActivateFrame();
    EXPECT_NE(CWnd::GetFocus(), &first.View(1));
    first.ActivateFrame();
    EXPECT_EQ(CWnd::GetFocus(), &first.View(1));
}

TEST_F(Frames, BarsFrameTheClientAndFollowTheUpdateHandlersWhenIdle) {
    constexpr UINT kButtons[] = {kViewCommand, ID_SEPARATOR, kAppCommand, kNobodysCommand};
    constexpr UINT kPanes[] = {ID_SEPARATOR, kStatusPane};
    ASSERT_TRUE(m_frame->toolBar.Create(m_frame) && m_frame->toolBar.SetButtons(kButtons, std::size(kButtons)));
    ASSERT_TRUE(m_frame->statusBar.Create(m_frame) && m_frame->statusBar.SetIndicators(kPanes, std::size(kPanes)));
    // The frame was created 600 by 400, so this changes its size and has it laid out with both
    // bars in place.
    m_frame->MoveWindow(0, 0, 700, 500);
    const CRect client = CWnd::FromHandle(m_frame->m_hWndMDIClient)->GetRectInParent();
    EXPECT_EQ(client.top, m_frame->toolBar.GetRectInParent().bottom);
    EXPECT_EQ(client.bottom, m_frame->statusBar.GetRectInParent().top);
    EXPECT_EQ(m_frame->statusBar.GetRectInParent().bottom, m_frame->GetClientRect().bottom);

    TestChild& child = OpenChild();
    // The update handler of the active view is the one consulted, so the view that is disabled
    // below has to be this one.
    child.splitter.SetActivePane(0, 0);
    child.View(0).commandEnabled = false;
    child.SetMessageText("Working");
    // No message loop runs here to become idle, so the update pass is started by hand.
    AfxDoIdleWork();
    // Checked but not enabled, as the view's handler sets it. The application's command has a
    // handler and no update handler, which leaves it enabled; the last has neither and is greyed.
    // A button that did not exist would give -1, not 0.
    EXPECT_EQ(m_frame->toolBar.SendMessage(TB_GETSTATE, kViewCommand), TBSTATE_CHECKED);
    EXPECT_EQ(m_frame->toolBar.SendMessage(TB_GETSTATE, kAppCommand), TBSTATE_ENABLED);
    EXPECT_EQ(m_frame->toolBar.SendMessage(TB_GETSTATE, kNobodysCommand), 0);
    EXPECT_EQ(m_frame->statusBar.GetPaneText(0), "Working");
    EXPECT_EQ(m_frame->statusBar.GetPaneText(1), "2 jobs");
}

TEST_F(Frames, ASplitterBarFollowsTheMouseAndStaysInView) {
    TestChild& child = OpenChild();
    const int right = child.View(1).GetRectInParent().right;
    // Three pixels beyond the left view lies on the bar between the panes.
    const int bar = child.View(0).GetRectInParent().right + 3;
    EXPECT_EQ(child.View(0).GetRectInParent().Width(), 100);

    child.splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar, 20));
    // 60 pixels to the right widen the left view from 100 to 160. The right view gives up the
    // room, so its outer edge stays put.
    child.splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar + 60, 20));
    EXPECT_EQ(child.View(0).GetRectInParent().Width(), 160);
    EXPECT_EQ(child.View(1).GetRectInParent().right, right);

    // Far outside the child, which is 400 wide: the bar must stop where the right view has no
    // width left.
    child.splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2000, 20));
    child.splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2000, 20));
    // The button is up again, so this move back must change nothing.
    child.splitter.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(bar, 20));
    EXPECT_EQ(child.View(1).GetRectInParent().Width(), 0);
    EXPECT_EQ(child.View(1).GetRectInParent().right, right);
}

// A row of controls in a view, as a modeless dialog in which Enter and Esc do nothing.
class TestPanel : public CDialog {
protected:
    // Both are emptied because the Enter and Esc pressed later would otherwise close the panel and
    // fail the visibility checks.
    void OnOK() override {}
    void OnCancel() override {}
};

TEST_F(Frames, AShortcutReachesItsCommandFromADialogInsideTheFrameButNotFromAModalOne) {
    ASSERT_TRUE(m_frame->LoadAccelTable(MAKEINTRESOURCE(IDR_TEST_SHORTCUTS)));
    TestChild& child = OpenChild();
    TestPanel panel;
    // The parent is a view inside the child, which puts the panel within reach of the frame's
    // shortcuts.
    ASSERT_TRUE(panel.Create(IDD_TEST_PANEL, &child.View(1)));
    panel.ShowWindow(SW_SHOW);
    const ui::Window edit = panel.GetDlgItem(IDC_TEST_NUMBER)->m_hWnd;
    ::SetFocus(edit.Handle());

    g_handledBy.clear();
    // The view has no entry for this command, so it passes on to the child.
    edit.Press('K', {VK_CONTROL});
    EXPECT_EQ(g_handledBy, "child");

    // The keys of the dialog stay the dialog's.
    edit.Press(VK_TAB);
    // Tab must still move between the controls: from the field to OK, and from there back to the
    // field.
    EXPECT_TRUE(ui::Window(panel).HasFocus(IDOK));
    ui::Window(panel).Item(IDOK).Press(VK_TAB);
    EXPECT_TRUE(ui::Window(panel).HasFocus(IDC_TEST_NUMBER));
    for (const UINT key : {VK_ESCAPE, VK_RETURN}) edit.Press(key);
    EXPECT_TRUE(panel.IsWindowVisible());
    EXPECT_TRUE(child.IsWindowVisible());

    g_handledBy.clear();
    // Owned by the frame, yet modal: the same keys must reach no handler while it is open.
    CDialog modal{IDD_TEST_FORM, m_frame};
    ui::RunDialog(modal, [](ui::Window dialog) {
        dialog.Item(IDC_TEST_NUMBER).Press('K', {VK_CONTROL});
        // Ends the modal loop, without which RunDialog would not return.
        dialog.Click(IDOK);
    });
    EXPECT_EQ(g_handledBy, "");
}

}  // namespace
