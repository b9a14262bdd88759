/*
 * Shows the file groups and files of a database as a check list and turns the ticks into the
 * selection text. OnInitDialog puts the check list in place of a control of the template, then
 * adds columns, pictures and rows in that order. Each row holds a pointer to its node, so ticks
 * change the caller's list directly, and a caller that wants to undo them after Cancel must have
 * saved the flags. OnOK builds the text from those flags and puts the flags back as ticked.
 */
#include "DT/agents/sql/FileSelectionDialog.h"

#include "DT/agents/sql/SqlIds.h"
#include "DT/agents/sql/SqlSelection.h"
#include "DT/common/ItemTextIds.h"
#include "framework/App.h"
#include "framework/Dpi.h"

namespace {

// The values must follow the order of kColumns, because AddColumns numbers the columns by their
// place in that table.
enum Column { kCheckColumn, kPictureColumn, kNameColumn, kSizeColumn, kPathColumn };

constexpr struct {
    UINT title;
    int width;
} kColumns[] = {{IDS_SQLFILES_SELECTED, 25},
                {IDS_COLUMN_TYPE, 45},
                {IDS_SQLFILES_NAME, 150},
                {IDS_SQLFILES_SIZE, 60},
                {IDS_SQLFILES_PATH, 300}};

constexpr int kPictureSize = 16;
// Bitmap pixels of this colour become transparent in the image list.
constexpr COLORREF kMaskColor = RGB(128, 0, 0);

// The type text is a size followed by "Data" or "Log".
CString SizeOf(const CString& typeText) {
    // "12 MB Data" has its first 'D' at 6 and gives "12 MB ", with the space. 'L' is looked for
    // only when there is no 'D'.
    const int data = typeText.Find('D');
    return typeText.Left(data >= 0 ? data : typeText.Find('L'));
}

}  // namespace

bool CheckSelectionIsListable(tagSQLFILELIST* files) {
    const tagSQLFILELIST* node = FindUnlistableNode(files);
    // Only the first offending node is named, so a list with several brings up one message per
    // attempt.
    if (node != nullptr) AfxMessageBox(FormatText(IDS_SQL_FILE_HAS_DELIMITER, SqlNodeName(*node)));
    return node == nullptr;
}

CDTSqlFileSelDlg::CDTSqlFileSelDlg(CWnd* parent, tagSQLFILELIST* files)
    : CAgentDialog(IDD_SQL_FILE_SELECTION, parent), m_files(files) {}

int CDTSqlFileSelDlg::BuildSelection(tagSQLFILELIST* files) {
    m_selectionText = BuildSelectionText(files);
    return 0;
}

BOOL CDTSqlFileSelDlg::OnInitDialog() {
    CAgentDialog::OnInitDialog();
    ReplaceControl(IDC_SQLFILES_LIST, m_list, [&](const RECT& rect) {
        // LVS_SHAREIMAGELISTS leaves the image list to m_pictures; without it the control would
        // destroy the list together with its window.
        constexpr DWORD kStyle = WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS;
        return m_list.Create(kStyle, rect, this, IDC_SQLFILES_LIST, TRUE, false);
    });
    AddColumns();
    LoadPictures();
    for (tagSQLFILELIST* node : SqlNodes(m_files)) {
        // Logs and nodes without a group name get no row. Their flags are cleared because the
        // operator could neither see nor remove such a selection.
        if (node->kind == SqlFileKind::Log || node->groupName[0] == '\0') {
            node->selected = FALSE;
        } else {
            AddRow(*node);
        }
    }
    // The nodes may arrive with flags set, so the button starts from the count made by AddRow.
    // Later changes come from ToggleRow.
    EnableDlgItems({IDOK}, m_list.GetSelectedItems() != 0);
    m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetFocus();
    // FALSE tells the dialog manager to keep the focus that was just set.
    return FALSE;
}

void CDTSqlFileSelDlg::AddColumns() {
    int column = 0;
    for (const auto& [title, width] : kColumns) {
        m_list.InsertColumn(column++, LoadText(title), LVCFMT_LEFT, ScaleForDpi(width, m_hWnd));
    }

    m_headerPicture.LoadBitmap(IDB_SQLFILES_HEADER);
    HDITEM header{};
    header.mask = HDI_FORMAT | HDI_BITMAP;
    header.fmt = HDF_BITMAP;
    // The header only refers to the bitmap, so m_headerPicture has to live as long as the list.
    header.hbm = m_headerPicture;
    Header_SetItem(m_list.GetHeader(), kCheckColumn, &header);
}

void CDTSqlFileSelDlg::LoadPictures() {
    // The order of adding fixes the indexes that CListCtrlEx::Picture names: 0 unchecked, 1
    // checked, 2 and 3 from the group's bitmap, 4 the file.
    m_pictures.Create(kPictureSize, kPictureSize, ILC_COLOR24 | ILC_MASK, 0, 1);
    for (const UINT icon : {IDI_SQLFILES_UNCHECKED, IDI_SQLFILES_CHECKED}) {
        const auto small = static_cast<HICON>(
            CopyImage(CWinApp::LoadIcon(icon), IMAGE_ICON, kPictureSize, kPictureSize, LR_COPYFROMRESOURCE));
        m_pictures.Add(small);
        // The image list has its own copy by now, so the scaled icon is released here.
        DestroyIcon(small);
    }
    // The group's bitmap holds two pictures, closed and open.
    for (const UINT bitmap : {IDB_SQLFILES_GROUP, IDB_SQLFILES_FILE}) m_pictures.AddBitmap(bitmap, kMaskColor);
    m_list.SetImageList(&m_pictures, LVSIL_STATE);
}

void CDTSqlFileSelDlg::AddRow(tagSQLFILELIST& node) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), "");
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(&node));
    m_list.SetCheck(row, node.selected != FALSE);
    // SetCheck does not count, so the row is counted here; otherwise OK would start disabled
    // despite the ticks.
    if (node.selected) m_list.IncrementSelectedItems();
    m_list.SetItemText(row, kNameColumn, SqlNodeName(node));
    m_list.SetItemText(row, kSizeColumn, SizeOf(FieldText(node.typeText)));
    m_list.SetItemText(row, kPathColumn, FieldText(node.path));
}

void CDTSqlFileSelDlg::OnOK() {
    if (m_list.GetSelectedItems() == 0 || !CheckSelectionIsListable(m_files)) return;
    // Building the text clears the flags of the files under a ticked group.
    const std::vector<BOOL> ticks = ReadSelectedFlags(m_files);
    BuildSelection(m_files);
    WriteSelectedFlags(m_files, ticks);
    // The options dialog keeps its OK button disabled while a file method has no selection; now
    // there is one.
    if (m_pParentWnd != nullptr) m_pParentWnd->EnableDlgItems({IDOK}, true);
    EndDialog(IDOK);
}
