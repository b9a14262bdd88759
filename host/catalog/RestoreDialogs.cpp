/*
 * Runs three dialogs that list catalog objects: a search whose ticked rows are restored, the
 * choice of another version for a tree item, and a search for one object to go to. They share
 * ResultList, a thin helper made on the spot that keeps no data but window handles, since the rows
 * themselves carry the object ids. An id means something only in the catalog it came from, so the
 * rows and the session have to change together.
 */
#include "DT/platform/RestoreDialogs.h"

#include "DT/platform/Console.h"
#include "DT/platform/Messages.h"
#include "DT/platform/Tools.h"
#include "framework/App.h"
#include "framework/Resources.h"
#include "host/catalog/CatalogItems.h"
#include "host/treekit/TreeIds.h"

using namespace host;

// Keeps the dialog number that the class declares equal to the one in the resources.
static_assert(CRSQueryDlg::IDD == IDD_CATALOG_QUERY);

namespace {

// The list of catalog objects that all three dialogs have. Each row carries its object's id.
class ResultList {
public:
    // Can be made anew for each call, but only once the dialog's window and controls exist.
    explicit ResultList(const CWnd& dialog)
        : m_dialog(dialog.GetSafeHwnd()), m_list(::GetDlgItem(m_dialog, IDC_CATALOG_RESULTS)) {}

    // Meant for OnInitDialog, once per dialog, since each call inserts the columns again.
    void AddColumns(DWORD extraStyle = 0) const {
        struct Column {
            UINT title;
            int width;  // in dialog units
            int format;
        };
        // The order has to match the cells in AddRow, which are assigned to columns by position.
        static constexpr Column kColumns[] = {
            {IDS_CATALOG_COLUMN_PATH, 170, LVCFMT_LEFT},    {IDS_CATALOG_COLUMN_SIZE, 52, LVCFMT_RIGHT},
            {IDS_CATALOG_COLUMN_MODIFIED, 78, LVCFMT_LEFT}, {IDS_CATALOG_COLUMN_BACKED_UP, 78, LVCFMT_LEFT},
            {IDS_CATALOG_COLUMN_TAPE, 70, LVCFMT_LEFT},     {IDS_CATALOG_COLUMN_SESSION, 36, LVCFMT_RIGHT},
        };
        ListView_SetExtendedListViewStyle(m_list, LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | extraStyle);
        for (const Column& column : kColumns) {
            const CString title = LoadText(column.title);
            // MapDialogRect turns dialog units into pixels for the dialog's font; the width
            // travels in the right edge of the rectangle.
            RECT width{0, 0, column.width, 0};
            ::MapDialogRect(m_dialog, &width);
            LVCOLUMNA record{};
            record.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
            record.pszText = const_cast<char*>(title.GetString());
            record.cx = width.right;
            record.fmt = column.format;
            ListView_InsertColumn(m_list, &column - kColumns, &record);
        }
    }

    void Clear() const { ListView_DeleteAllItems(m_list); }

    // With 0 for selected no row is selected, because object ids start at 1.
    void Fill(const Catalog& catalog, const std::vector<DWORD>& ids, DWORD selected) const {
        Clear();
        for (const DWORD id : ids) AddRow(catalog, catalog.At(id), id == selected);
    }

    // Fills the list from the dialog's two patterns and says how much was found.
    void Search(const KSDBSession* session, bool selectFirst) const {
        const Catalog* catalog = Catalog::Of(session);
        // Without an open catalog the list and the status text stay as they are, so a caller that
        // wants them emptied does that first.
        if (!catalog) return;
        const CWaitCursor wait;
        const auto found = catalog->Search(Field(IDC_CATALOG_PATTERN), Field(IDC_CATALOG_MACHINE));
        Fill(*catalog, found, selectFirst && !found.empty() ? found.front() : 0);
        ::SetDlgItemTextA(
            m_dialog, IDC_CATALOG_STATUS,
            found.empty() ? LoadText(IDS_CATALOG_NOTHING_FOUND) : FormatText(IDS_CATALOG_FOUND, found.size()));
    }

    // 0 without a selection.
    DWORD Selected() const { return IdOf(ListView_GetNextItem(m_list, -1, LVNI_SELECTED)); }

    // Needs the check boxes that AddColumns adds on request.
    std::vector<DWORD> Ticked() const {
        std::vector<DWORD> ids;
        for (int row = 0, count = ListView_GetItemCount(m_list); row < count; ++row) {
            if (ListView_GetCheckState(m_list, row)) ids.push_back(IdOf(row));
        }
        return ids;
    }

private:
    CString Field(int id) const {
        // Stays an empty text if the control can't be read. A longer entry is cut to 259
        // characters.
        char text[MAX_PATH] = "";
        ::GetDlgItemTextA(m_dialog, id, text, sizeof text);
        return text;
    }

    DWORD IdOf(int row) const {
        LVITEMA record{};
        record.mask = LVIF_PARAM;
        record.iItem = row;
        // Row -1, which the list gives when nothing is selected, ends up as 0.
        return row >= 0 && ListView_GetItem(m_list, &record) ? record.lParam : 0;
    }

    void AddRow(const Catalog& catalog, const CatalogObject& object, bool selected) const {
        const CatalogSession& session = catalog.SessionOf(object);
        char buffer[MAX_PATH];
        // Each cell copies its text at once, because the calls share one buffer and the next one
        // overwrites it. The size is passed in two halves: 4294967301 bytes go in as 1 and 5.
        // Objects with children show no size.
        const CString cells[] = {
            object.path,
            object.children.empty() ? VHToolFormatNumber64(buffer, object.size >> 32, object.size & MAXDWORD) : "",
            KSUtil.DateTimeToString(object.time, buffer),
            KSUtil.DateTimeToString(session.time, buffer),
            catalog.TapeOf(object).key.name,
            VHToolFormatNumber(buffer, session.number),
        };
        LVITEMA record{};
        record.mask = LVIF_PARAM | LVIF_STATE;
        // A position past the end appends the row; the real index comes back from the insertion
        // and is needed for the other cells.
        record.iItem = INT_MAX;
        record.lParam = object.id;
        record.state = record.stateMask = selected ? LVIS_SELECTED | LVIS_FOCUSED : 0;
        const int row = ListView_InsertItem(m_list, &record);
        for (const CString& cell : cells) {
            ListView_SetItemText(m_list, row, &cell - cells, const_cast<char*>(cell.GetString()));
        }
    }

    HWND m_dialog;
    HWND m_list;
};

}  // namespace

BEGIN_MESSAGE_MAP(CRSQueryDlg, CDialog)
    ON_MESSAGE(WM_SIZE, &CRSQueryDlg::OnResize)
    ON_MESSAGE(WM_MGR_SERVER_CHANGE, &CRSQueryDlg::OnServerChange)
END_MESSAGE_MAP()

CRSQueryDlg::CRSQueryDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CRSQueryDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ResultList(*this).AddColumns(LVS_EX_CHECKBOXES);
    // FALSE leaves the keyboard focus where it was.
    return FALSE;
}

// The base class isn't called, so Enter starts a search and doesn't close the dialog.
void CRSQueryDlg::OnOK() {
    DoQueryPopup();
}

void CRSQueryDlg::DoQueryPopup() {
    m_session = ksGetDBHandle(ksGetMDIChildHost(this), ksGetMDIChildHostType(this));
    // Search leaves the list alone when there is no catalog, and old rows would then hold ids that
    // don't belong to the new session.
    ResultList(*this).Clear();
    ResultList(*this).Search(m_session, false);
}

std::vector<DWORD> CRSQueryDlg::GetTickedObjects() const {
    return ResultList(*this).Ticked();
}

std::vector<CString> CRSQueryDlg::GetSelectedNasServers() const {
    const Catalog* const catalog = Catalog::Of(m_session);
    return catalog ? catalog->NasServersOf(GetTickedObjects()) : std::vector<CString>{};
}

// The list takes all the room under the fields, with the same margin all round.
LRESULT CRSQueryDlg::OnResize(WPARAM, LPARAM size) {
    // The left edge serves as the margin at the right and at the bottom too. With the list at 10,
    // 80 in a client area of 400 by 300, it becomes 380 wide and 210 high. A window that is too
    // small gives 0, not a negative size.
    const HWND list = ::GetDlgItem(m_hWnd, IDC_CATALOG_RESULTS);
    RECT place{};
    // WM_SIZE can arrive before the list has been created.
    if (!list || !::GetWindowRect(list, &place)) return 0;
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    ::MoveWindow(list, place.left, place.top, std::max(0L, LOWORD(size) - 2 * place.left),
                 std::max(0L, HIWORD(size) - place.top - place.left), TRUE);
    return 0;
}

LRESULT CRSQueryDlg::OnServerChange(WPARAM, LPARAM) {
    // The rows name objects of the old server's catalog, so they go together with the session. The
    // next search fetches a new handle.
    m_session = nullptr;
    ResultList(*this).Clear();
    SetDlgItemText(IDC_CATALOG_STATUS, "");
    return 0;
}

// The button is offered for the row selected in the report list too, which is then the context item.
CRSVerHistDlg::CRSVerHistDlg(CWnd* parent, CDBTreeWnd* tree)
    : CDialog(IDD_CATALOG_VERSIONS, parent),
      m_tree(tree),
      m_item(tree->GetContextItem() ? tree->GetContextItem() : tree->GetCurrentItem()) {}

BOOL CRSVerHistDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const ResultList list(*this);
    list.AddColumns();
    const Catalog* catalog = Catalog::Of(m_tree->GetSession());
    if (const CatalogObject* object = catalog && m_item ? VersionOf(*catalog, *m_item) : nullptr) {
        // This is a copy, since the catalog's own list must keep the image sessions that are taken
        // out here. The version that the item shows now is selected at the start.
        std::vector<DWORD> versions = catalog->Versions(*object);
        std::erase_if(versions, [&](DWORD id) { return catalog->SessionOf(catalog->At(id)).IsImage(); });
        list.Fill(*catalog, versions, object->id);
    }
    return TRUE;
}

void CRSVerHistDlg::OnOK() {
    const DWORD chosen = ResultList(*this).Selected();
    if (!chosen) {
        AfxMessageBox(IDS_CATALOG_CHOOSE_ONE, MB_ICONINFORMATION);
        return;
    }
    // The tree may have been refilled while the dialog was open, so the item is used only if it is
    // still there. The version is set first, so that the tick falls on the chosen one.
    if (m_tree->Contains(m_item)) {
        m_tree->SetVersion(m_item, chosen);
        m_tree->SetSelectionState(m_item, TickState::Ticked);
    }
    CDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CRSFindFileDlg, CDialog)
    ON_BN_CLICKED(IDC_CATALOG_FIND, &CRSFindFileDlg::OnFind)
END_MESSAGE_MAP()

CRSFindFileDlg::CRSFindFileDlg(CWnd* parent, CDBTreeWnd* tree) : CDialog(IDD_CATALOG_FIND, parent), m_tree(tree) {}

BOOL CRSFindFileDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ResultList(*this).AddColumns();
    return TRUE;
}

void CRSFindFileDlg::OnFind() {
    // Selects the first hit, so OK can be pressed right after a search.
    ResultList(*this).Search(m_tree->GetSession(), true);
}

void CRSFindFileDlg::OnOK() {
    // The result is stored before the dialog closes, because the list goes away with its window.
    // Without a selection it is 0 and the dialog stays open.
    m_objectId = ResultList(*this).Selected();
    if (!m_objectId) {
        AfxMessageBox(IDS_CATALOG_CHOOSE_ONE, MB_ICONINFORMATION);
        return;
    }
    m_path = Catalog::Of(m_tree->GetSession())->At(m_objectId).path;
    CDialog::OnOK();
}
