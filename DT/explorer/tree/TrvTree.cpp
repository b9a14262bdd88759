#include "DT/explorer/tree/TrvTree.h"

#include "DT/explorer/tree/TreePaneIds.h"
#include "framework/Resources.h"

CDTTRVTreeWnd::CDTTRVTreeWnd() {
    m_picture.LoadBitmap(IDB_TRV_GROUP);
}

void CDTTRVTreeWnd::AddRoot() {
    AddTreeItem(nullptr, ItemType::MediaGroup, static_cast<int>(TreeImage::Tape), &m_picture, LoadText(IDS_TRV_GROUP));
    ExpandOneLevel();
    SendMessage(LB_SETCURSEL, static_cast<WPARAM>(-1));
}
