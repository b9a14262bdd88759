#pragma once

#include <array>

#include "framework/frames/FormView.h"
#include "framework/gdi/GdiObjects.h"

class CDMObject;

// The info pane keeps one of these views, never seen, for the type of the selected item. They hold what a property
// page remembers between two selections.

// A selection record that only names an item type.
struct DTObjViewHint {
    static constexpr DWORD kMarker = 0x4655291;

    // Every selection record starts with a 32-bit word; a hint's is the marker.
    static bool Is(const void* record) { return record && *static_cast<const DWORD*>(record) == kMarker; }

    DWORD marker = kMarker;
    DWORD reserved = 0;
    WORD itemType = 0;
};

// The object view of almost every item type.
class CDTObjViewX : public CView {
    DECLARE_DYNCREATE(CDTObjViewX)

public:
    // Keeps a record that is a hint, without owning it; any other record clears the hint.
    void SetViewHint(const void* record);
    const DTObjViewHint* GetViewHint() const { return m_hint; }
    WORD GetHintItemType() const { return m_hintItemType; }

    // The device object whose media page was shown last. Only compared, never followed.
    const CDMObject* m_lastMediaObject = nullptr;

protected:
    void OnDraw(CDC*) override {}

private:
    const DTObjViewHint* m_hint = nullptr;
    WORD m_hintItemType = 0;
};

// The base of the object views that are forms: read-only fields take the colour of the form.
class CDTObjView : public CFormView {
    DECLARE_DYNAMIC(CDTObjView)

protected:
    explicit CDTObjView(UINT formId);

    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    LRESULT OnQueryResult(WPARAM, LPARAM result);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_faceColor;
    CBrush m_faceBrush;
};

// The object view of a database object.
class CDTObjViewDBObj : public CDTObjView {
    DECLARE_DYNCREATE(CDTObjViewDBObj)

public:
    CDTObjViewDBObj();

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    std::array<CString, 6> m_fields;
};
