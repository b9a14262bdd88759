/*
 * Runs dialogs, a property sheet and message maps through the test driver and checks what they
 * leave behind: values, focus, window handles and message boxes. A modal window is worked by a
 * callback that runs while it is open, and its results are read after it has closed. An expected
 * message box is named before the action that raises it. The last tests turn to the driver and the
 * layout check themselves, with failures and faults that are provoked on purpose.
 */
#include <gtest/gtest-spi.h>

#include "framework/App.h"
#include "framework/gdi/DC.h"
#include "tests/framework/TestDialogIds.h"
#include "tests/support/Gallery.h"

namespace {

class Form : public CDialog {
public:
    Form() : CDialog(IDD_TEST_FORM) {}

    // The type sets the limits of the field: as a WORD it takes 65535 and refuses 65536.
    WORD number = 5;
    int choice = 0;

private:
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, IDC_TEST_NUMBER, number);
        DDX_Radio(dx, IDC_TEST_FIRST_RADIO, choice);
    }
};

TEST(Dialog, ARefusedNumberKeepsTheDialogOpenAndTakesTheFocus) {
    Form form;
    const int result = ui::RunDialog(form, [](ui::Window dialog) {
        // Text that is not an unsigned number gets one message, and digits above the limit get the
        // other. The last entry has twenty digits, too many for 64 bits, and must still count as
        // out of range, not wrap round to a small value.
        for (const auto& [text, message] : {std::pair{"", AFX_IDP_PARSE_UINT},
                                            {"-1", AFX_IDP_PARSE_UINT},
                                            {"12x", AFX_IDP_PARSE_UINT},
                                            {"65536", AFX_IDP_PARSE_INT_RANGE},
                                            {"99999999999999999999", AFX_IDP_PARSE_INT_RANGE}}) {
            dialog.SetText(IDC_TEST_NUMBER, text);
            ui::ExpectMessage(message);
            dialog.Click(IDOK);
            EXPECT_TRUE(dialog.HasFocus(IDC_TEST_NUMBER)) << text;
        }
        // The largest value that fits, with blanks on both sides that the exchange has to accept.
        dialog.SetText(IDC_TEST_NUMBER, " 65535 ");
        dialog.Click(IDC_TEST_SECOND_RADIO);
        // A button of the next group must leave the choice alone. The count starts at 0, so the
        // second button of the first group gives 1.
        dialog.Click(IDC_TEST_OTHER_GROUP);
        dialog.Item(IDC_TEST_NUMBER).Press(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(form.number, 65535);
    EXPECT_EQ(form.choice, 1) << "radio buttons count in template order, up to the next group";
}

TEST(Dialog, AMissingTemplateIsReported) {
    ui::ExpectMessage("template 30999 is missing");
    EXPECT_EQ(CDialog{30999}.DoModal(), -1);
}

class NumberPage : public CPropertyPage {
public:
    NumberPage() : CPropertyPage(IDD_TEST_OTHER_FORM) {}

    int number = 1;
    bool applied = false;

private:
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_TEST_NUMBER, number); }
    void OnOK() override { applied = true; }
};

TEST(PropertySheet, OnlyVisitedPagesHaveWindowsAndARefusedPageStaysInFront) {
    // Declared ahead of the sheet, which is given their addresses, so that the pages outlive it.
    NumberPage pages[3];
    CPropertySheet sheet{"Sheet"};
    for (NumberPage& page : pages) sheet.AddPage(&page);
    ui::ExpectSheet([&](ui::Window window) {
        window.SetText(IDC_TEST_NUMBER, "x");
        ui::ExpectMessage(AFX_IDP_PARSE_INT);
        // Leaving page 0 runs its data exchange. That fails on "x", so the sheet has to stay at
        // index 0.
        sheet.SetActivePage(1);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);

        window.SetText(IDC_TEST_NUMBER, "8");
        sheet.SetActivePage(1);
        // Page 2 is not visited, so it has no window, and OK must pass it by. Page 1 was shown
        // without being edited and is applied all the same.
        EXPECT_EQ(pages[2].m_hWnd, nullptr);
        window.Click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(pages[0].number, 8);
    EXPECT_TRUE(pages[0].applied && pages[1].applied);
    EXPECT_FALSE(pages[2].applied);
}

class Base : public ui::HostWindow {
public:
    static constexpr UINT kFails = 10;
    static constexpr UINT kDisabled = 11;
    static constexpr UINT kHidden = 12;

    // Handlers append to this, so it shows their order as well as their number.
    std::string calls;

protected:
    // Its range in the map runs from 11 to 13, and so includes an id that is disabled and one that
    // the derived class takes over.
    void OnAnyCommand(UINT id) { calls += "base " + std::to_string(id) + ';'; }
    void OnFails() { throw std::runtime_error{"out of tape"}; }
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

class Derived : public Base {
    void OnHidden() { calls += "derived;"; }
    DECLARE_MESSAGE_MAP()
};

// The map of the derived class is searched before that of its base, so 12 ends here although the
// base's range covers it too.
BEGIN_MESSAGE_MAP(Derived, Base)
    ON_COMMAND(kHidden, &Derived::OnHidden)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(Base, ui::HostWindow)
    ON_COMMAND(kFails, &Base::OnFails)
    ON_COMMAND_RANGE(kDisabled, kHidden + 1, &Base::OnAnyCommand)
    ON_UPDATE_COMMAND_UI(kDisabled, &Base::OnUpdateDisabled)
END_MESSAGE_MAP()

TEST(MessageMap, RoutesCommandsAndContainsExceptions) {
    Derived window;
    ui::ExpectMessage("out of tape");
    // 10 throws, and its text arrives in the message box; 11 is disabled by its update handler, so
    // its command handler is not called; 12 goes to Derived and 13 to Base; 14 has no entry. That
    // leaves two calls in the log.
    for (const UINT id : {10, 11, 12, 13, 14}) ui::Window{window}.Command(id);
    EXPECT_EQ(window.calls, "derived;base 13;");
}

TEST(Window, AFailedCreationIsReported) {
    ui::ExpectMessage("could not be created");
    EXPECT_FALSE(CWnd{}.CreateEx(0, "NoSuchClass", "", WS_POPUP, CRect{}, nullptr, 0));
}

TEST(Driver, AnUnexpectedOrMissingMessageBoxFailsTheTestWithoutHangingIt) {
    // A box that was not announced must become a test failure and return, as nobody is there to
    // answer it.
    EXPECT_NONFATAL_FAILURE(AfxMessageBox("Surprise", MB_YESNO), "Surprise");
    ui::ExpectMessage("never shown");
    EXPECT_NONFATAL_FAILURE(ui::VerifyExpectations(), "never shown");
}

TEST(Driver, FindsClippedTextOverlapsDoubledMnemonicsCombosOffTheirRowsAndNarrowColumns) {
    CDialog untidy{IDD_TEST_UNTIDY};
    ui::RunDialog(untidy, [](ui::Window dialog) {
        const HWND list = dialog.Item(IDC_TEST_LIST).Handle();
        // 20 pixels cannot hold this heading. The structure is used again below with 200 pixels
        // and a short heading, which must not be reported.
        LVCOLUMNA column{.mask = LVCF_TEXT | LVCF_WIDTH, .cx = 20, .pszText = const_cast<char*>("Long heading")};
        ListView_InsertColumn(list, 0, &column);
        column.cx = 200;
        column.pszText = const_cast<char*>("Wide");
        ListView_InsertColumn(list, 1, &column);
        const std::vector<std::string> faults = gallery::LayoutFaults(dialog);
        // The exact count also catches a false report, for example about the wide column.
        EXPECT_EQ(faults.size(), 5U);
        const auto mentions = [&](const char* part) {
            return std::ranges::count_if(faults,
                                         [&](const std::string& fault) { return fault.find(part) != fault.npos; });
        };
        EXPECT_EQ(mentions("pixels off the middle of Edit 104"), 1);
        EXPECT_EQ(mentions("the column \"Long heading\" of SysListView32 106"), 1);
    });
}

// At 96 dpi the dialogs' face draws "w" two pixels wider than it measures it; a check box clipped the end of the first
// label off while it had the focus. The second label has no such glyph.
TEST(Dialog, GivesALabelBesideABoxTheRoomOfItsInkAndLeavesTheOthersAsTheyAre) {
    CDialog labels{IDD_TEST_LABELS};
    ui::RunDialog(labels, [](ui::Window dialog) {
        const CWnd* box = CWnd::FromHandle(dialog.Item(IDC_TEST_INKY_LABEL).Handle());
        CClientDC dc{box};
        // Both widths below are taken through this DC, so the label's own font has to be selected
        // first.
        const ScopedSelection font{dc, box->GetFont()};
        const auto measured = [&](const std::string& text) {
            CRect area;
            // DT_CALCRECT fills in the rectangle and draws nothing.
            dc.DrawText(text.c_str(), &area, DT_SINGLELINE | DT_CALCRECT);
            return area.Width();
        };
        const std::string text = "Show &write-protected media";
        const int ink = DrawnTextWidth(dc, text.c_str(), measured(text), DT_SINGLELINE);
        // Without this difference the checks below would pass even if no blank had been added.
        ASSERT_GT(ink, measured(text)) << "the face draws this label no wider than it measures it";

        const std::string given = dialog.Text(IDC_TEST_INKY_LABEL);
        EXPECT_EQ(given.substr(0, given.find_last_not_of(' ') + 1), text);
        EXPECT_GE(measured(given), ink);
        // One blank less must be too narrow, which proves that the label got the smallest number
        // that covers the ink.
        EXPECT_LT(measured(given.substr(0, given.size() - 1)), ink) << "more blanks than the ink needs";
        EXPECT_EQ(dialog.Text(IDC_TEST_PLAIN_LABEL), "Only &blank media");
        EXPECT_EQ(gallery::LayoutFaults(dialog), std::vector<std::string>{});

        // A label given later, past the dialog's start, is the gallery's to find.
        dialog.SetText(IDC_TEST_INKY_LABEL, text);
        const std::vector<std::string> faults = gallery::LayoutFaults(dialog);
        ASSERT_EQ(faults.size(), 1U);
        EXPECT_NE(faults[0].find("draws its label " + std::to_string(ink) + " pixels wide"), std::string::npos)
            << faults[0];
    });
}

}  // namespace
