// How the info pane gets the property page of the selected item shown.

#include <algorithm>

#include "DT/explorer/ObjectViews.h"
#include "DT/explorer/info/InfoView.h"
#include "DT/platform/ItemType.h"

namespace {

struct TypeRange {
    UINT first;
    UINT last;
};

// The item types that have a property page, database objects aside.
constexpr TypeRange kTypesWithPage[] = {
    {0, 2},     {4, 5},     {10, 13},   {18, 18},   {20, 24},   {26, 26},   {30, 30},   {35, 37},
    {39, 40},   {45, 55},   {57, 57},   {60, 66},   {69, 72},   {75, 76},   {80, 86},   {90, 96},
    {101, 104}, {125, 126}, {161, 164}, {171, 174}, {200, 200}, {202, 209}, {211, 214}, {220, 223},
    {237, 241}, {256, 256}, {267, 268}, {270, 278}, {287, 288}, {290, 290},
};

CRuntimeClass* ObjectViewClassOf(UINT itemType) {
    const auto type = static_cast<ItemType>(itemType);
    if (type == ItemType::DbObject || type == ItemType::MySqlObject) return RUNTIME_CLASS(CDTObjViewDBObj);
    const auto holdsType = [itemType](TypeRange range) { return range.first <= itemType && itemType <= range.last; };
    return std::ranges::any_of(kTypesWithPage, holdsType) ? RUNTIME_CLASS(CDTObjViewX) : nullptr;
}

}  // namespace

void CDTInfoView::ShowItemProperties(UINT itemType, void* record) {
    if (!GetPropertyPane()) return;
    const UINT type = DTObjViewHint::Is(record) ? 0 : itemType;
    CRuntimeClass* viewClass = ObjectViewClassOf(type);

    // Each tape of the catalog gets a view of its own.
    if (!m_objectView || type != m_lastItemType || static_cast<ItemType>(type) == ItemType::CatalogTape) {
        if (m_objectView) m_objectView->DestroyWindow();
        m_objectView = viewClass ? CreateInfoPaneView(viewClass, type) : nullptr;
        m_lastItemType = type;
    }
    if (m_objectView) {
        RenderItemPage(m_objectView, record, type);
    } else if (!viewClass) {
        ShowBlankPage();
    }
}

CRuntimeClass* CDTInfoView::PropertyPaneClass() const {
    return RUNTIME_CLASS(CDTObjViewX);
}

void CDTInfoView::RenderItemPage(CView*, void*, UINT) {}

void CDTInfoView::ShowBlankPage() {}
