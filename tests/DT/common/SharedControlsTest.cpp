/*
 * Drives the shared controls through real windows: the four boxes of an IP address, the machine
 * name edit, the password confirmation and menus built from tables. Keys are sent as window
 * messages to whichever control has the focus, so the tests also cover how the focus moves.
 * Expected message boxes are announced before the input that raises them, because that input does
 * not return until the box is closed.
 */
#include "DT/common/CommonIds.h"
#include "DT/common/CompNameEdit.h"
#include "DT/common/ConfirmPasswordDialog.h"
#include "DT/common/EditIP.h"
#include "DT/common/HeldPassword.h"
#include "DT/common/PopupMenu.h"
#include "tests/support/Gallery.h"

namespace {

// Four address boxes side by side on one parent, with the focus in the first when a test starts.
class AddressBoxes : public testing::Test {
protected:
    AddressBoxes() {
        for (int index = 0; index < 4; ++index) {
            m_boxes[index].Create(WS_VISIBLE, CRect{CPoint{index * 60, 0}, CSize{50, 20}}, &m_parent, index + 1);
            m_boxes[index].SetPosition(index + 1, 0);
        }
        // The boxes are linked in a second pass, when all four windows exist. The links form a
        // ring: box 0 has box 1 as its next and box 3 as its previous.
        for (int index = 0; index < 4; ++index) {
            m_boxes[index].SetNextPrevWnd(m_boxes[(index + 1) % 4], m_boxes[(index + 3) % 4]);
        }
        m_boxes[0].SetFocus();
    }

    static void Type(std::string_view keys) {
        // The focus is looked up again for each key, since a full box or a dot passes it on in the
        // middle of the text.
        for (const char key : keys) ::SendMessage(::GetFocus(), WM_CHAR, key, 1);
    }
    CString Address() const {
        CString address;
        // A bar follows every box, so an empty one still shows in the result.
        for (const CEditIP& box : m_boxes) address += box.GetWindowText() + '|';
        return address;
    }

    ui::HostWindow m_parent;
    CEditIP m_boxes[4];
};

TEST_F(AddressBoxes, TakeAnAddressTypedStraightThrough) {
    // The third digit of 192 already moves on to the second box. There the x is dropped and the
    // dot leaves the box empty; 7 and a dot lead to the last box, which keeps 255 and ignores the
    // 4 and the final dot.
    Type("192x.7.2554.");
    EXPECT_EQ(Address(), "192||7|255|");
}

TEST_F(AddressBoxes, ReplaceATooLargeOctetAndKeepTheFocus) {
    ui::ExpectMessage("224 is not a valid entry. Enter a number from 0 to 223.");
    Type("224");
    EXPECT_EQ(::GetFocus(), m_boxes[0].m_hWnd);
    ui::ExpectMessage("from 0 to 255");
    // The dot leaves the first box, now corrected to 223, and 256 in the second is cut to 255:
    // only the first box has the lower limit.
    Type(".256");
    EXPECT_EQ(Address(), "223|255|||");
}

TEST_F(AddressBoxes, ArrowsCrossBordersButNotTheEnds) {
    // The boxes are empty, so the caret is at both ends and each arrow tries to leave at once.
    // Left in the first box stays there, although the ring names the last box as its previous.
    for (const auto& [key, box] : {std::pair{VK_LEFT, 0}, {VK_RIGHT, 1}, {VK_LEFT, 0}}) {
        ::SendMessage(::GetFocus(), WM_KEYDOWN, key, 1);
        EXPECT_EQ(::GetFocus(), m_boxes[box].m_hWnd);
    }
}

TEST(MachineNameEdit, DropsForbiddenCharactersAndShowsCapitals) {
    ui::HostWindow parent;
    HWND control =
        ::CreateWindow(WC_EDIT, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 20, parent, HMENU(1), nullptr, nullptr);
    CCompNameEdit edit;
    edit.SubclassWindow(control);
    ui::Window{parent}.Type(1, "a?/<>*|:()b-1");
    EXPECT_EQ(edit.GetWindowText(), "AB-1");
}

// With nothing held, the placeholder's characters are a password like any other.
TEST(HeldPassword, IsShownAsThePlaceholderAndReplacedOnlyByOtherText) {
    // The longest password accepted; one more character makes it too long.
    const std::string longest(23, 'p');
    for (const auto& [held, typed, result] :
         {std::tuple<std::string, std::string, std::string>{"held", kPasswordPlaceholder, "held"},
          {"held", "", ""},
          {"held", longest, longest},
          {"", kPasswordPlaceholder, kPasswordPlaceholder},
          {"", "", ""}}) {
        CDTConfPassDlg dialog;
        dialog.m_password = held.c_str();
        ui::RunDialog(dialog, [&](ui::Window window) {
            EXPECT_EQ(window.Text(IDC_CONFIRM_PASSWORD), held.empty() ? "" : kPasswordPlaceholder);
            // With 24 characters OK only brings up the message and the dialog stays open, so the
            // real entry can follow in the same run.
            window.SetText(IDC_CONFIRM_PASSWORD, longest + 'p');
            ui::ExpectMessage("no more than 23");
            window.Click(IDOK);
            window.Type(IDC_CONFIRM_PASSWORD, typed);
            window.Click(IDOK);
        });
        EXPECT_EQ(dialog.m_password, result);
    }
}

TEST(Gallery, ConfirmPassword) {
    CDTConfPassDlg password;
    gallery::Show(password);
    CDTConfPassDlg key{nullptr, CDTConfPassDlg::kEncryptionKeyMode};
    gallery::Show(key, "key");
}

// Answers each row by its command id.
class MenuOwner : public CWnd {
public:
    // The ids start at 1, because table rows without a command have 0 and must not match any of
    // them.
    enum : UINT { Plain = 1, Checked, Skipped, Supplied, Unanswered };

private:
    void OnItemState(NMHDR* header, LRESULT* /*result*/) {
        auto& packet = *reinterpret_cast<NMMENUITEMSTATE*>(header);
        if (packet.row->command == Checked) packet.row->flags |= MF_CHECKED;
        if (packet.row->command == Skipped) packet.row->flags |= PMF_SKIP;
        // The new menu is handed over through the packet and not destroyed here; it goes away with
        // the menu that it is put into.
        if (packet.row->command == Supplied) (packet.menu = new CMenu)->CreatePopupMenu();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuOwner, CWnd)
    ON_NOTIFY(DTN_MENU_ITEM_STATE, 0, &MenuOwner::OnItemState)
END_MESSAGE_MAP()

TEST(PopupMenu, AppendsTablesAsTheirOwnerAdjustsThem) {
    constexpr UINT kText = IDS_CONFIRM_ENCRYPTION_TITLE;
    // Three entries come of these rows: the checked item, the submenu with its item and separator,
    // and the supplied menu. A skipped popup takes its rows up to its own PMF_END with it, and an
    // owner row that gets no menu adds nothing.
    static constexpr PM_STRUCT kTable[] = {
        {0, kText, MenuOwner::Checked, IDB_TIP_LINK},
        {0, kText, MenuOwner::Skipped},
        {MF_POPUP, kText, MenuOwner::Skipped},
        {0, kText, MenuOwner::Plain},
        {PMF_END},
        {MF_POPUP, kText},
        {0, kText, MenuOwner::Plain},
        {MF_SEPARATOR},
        {PMF_END},
        {PMF_OWNER_ITEMS, kText, MenuOwner::Supplied},
        {PMF_OWNER_ITEMS, kText, MenuOwner::Unanswered},
        {PMF_END},
    };
    MenuOwner owner;
    HMENU supplied = nullptr;
    {
        CChainPopupMenu menu;
        // The result points at the PMF_END that closes the whole table, past those of the nested
        // popups.
        EXPECT_EQ(BuildPMPopupMenu(&menu, kTable, &owner), std::end(kTable) - 1);
        ASSERT_EQ(menu.GetMenuItemCount(), 3);
        EXPECT_EQ(menu.GetMenuString(0, MF_BYPOSITION), "  Confirm Encryption Key");
        EXPECT_TRUE(menu.GetMenuState(MenuOwner::Checked, MF_BYCOMMAND) & MF_CHECKED);
        EXPECT_EQ(menu.GetSubMenu(1)->GetMenuItemCount(), 2);
        // The bare handle is kept so that it can still be asked about after the block has
        // destroyed the menu.
        supplied = menu.GetSubMenu(2)->m_hMenu;

        // A second build appends to what is there, so the 3 entries become 6.
        BuildPMPopupMenu(&menu, kTable, &owner);
        EXPECT_EQ(menu.GetMenuItemCount(), 6);
    }
    EXPECT_FALSE(::IsMenu(supplied));
}

}  // namespace
