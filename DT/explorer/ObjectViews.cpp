/*
 * Backs the property page with views that remember things for the selected item. One kind keeps a
 * borrowed pointer to a hint record; the form kind colours its read-only edit fields, answers a
 * query message with zero and exchanges the texts of a database object with its controls.
 */
#include "DT/explorer/ObjectViews.h"

#include "DT/explorer/ExplorerIds.h"
#include "framework/Dialog.h"

namespace {

// Other modules ask forms with this message and read the answer from the word that lParam points to.
constexpr UINT kQueryResultMessage = 0x11F0;

constexpr std::array kDatabaseObjectFields = {IDC_DB_OBJECT_NAME,   IDC_DB_OBJECT_TYPE, IDC_DB_OBJECT_OWNER,
                                              IDC_DB_OBJECT_STATUS, IDC_DB_OBJECT_SIZE, IDC_DB_OBJECT_CREATED};

}  // namespace

IMPLEMENT_DYNCREATE(CDTObjViewX, CView)

void CDTObjViewX::SetViewHint(const void* record) {
    m_hint = DTObjViewHint::Is(record) ? static_cast<const DTObjViewHint*>(record) : nullptr;
    // A record that is no hint clears the pointer but leaves the item type of the last hint in
    // place.
    if (m_hint) m_hintItemType = m_hint->itemType;
}

IMPLEMENT_DYNAMIC(CDTObjView, CFormView)

BEGIN_MESSAGE_MAP(CDTObjView, CFormView)
    ON_WM_CTLCOLOR()
    ON_MESSAGE(kQueryResultMessage, &CDTObjView::OnQueryResult)
END_MESSAGE_MAP()

CDTObjView::CDTObjView(UINT formId) : CFormView(formId), m_faceColor(::GetSysColor(COLOR_BTNFACE)) {
    m_faceBrush.CreateSolidBrush(m_faceColor);
}

HBRUSH CDTObjView::OnCtlColor(CDC* dc, CWnd* control, UINT /*kind*/) {
    // Edit controls are recognised by their answer to WM_GETDLGCODE. The background colour covers
    // the text cells and the brush the rest of the field, so both must match.
    const bool isEdit = (control->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL) != 0;
    if (!isEdit || (control->GetStyle() & ES_READONLY) == 0) return nullptr;
    dc->SetBkColor(m_faceColor);
    return m_faceBrush;
}

LRESULT CDTObjView::OnQueryResult(WPARAM, LPARAM result) {
    if (result != 0) *reinterpret_cast<LRESULT*>(result) = 0;
    return 0;
}

IMPLEMENT_DYNCREATE(CDTObjViewDBObj, CDTObjView)

CDTObjViewDBObj::CDTObjViewDBObj() : CDTObjView(IDD_DB_OBJECT_VIEW) {}

void CDTObjViewDBObj::DoDataExchange(CDataExchange* dx) {
    // The index pairs control and text, so both arrays need the same length and order.
    for (size_t index = 0; index < m_fields.size(); ++index)
        DDX_Text(dx, kDatabaseObjectFields[index], m_fields[index]);
}
