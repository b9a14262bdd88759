#pragma once

#include "DT/platform/Api.h"
#include "framework/controls/TreeCtrl.h"

// A tree control whose items are dragged with the mouse. It follows the mouse itself and needs no TVN_BEGINDRAG.
class HOST_API CTreeCtrlEx : public CTreeCtrl {
public:
    int GetChildCount(HTREEITEM item) const;
    // The copy has the text, images, state image and item data of the original; see OnItemCopied.
    HTREEITEM CopyItem(HTREEITEM item, HTREEITEM parent, HTREEITEM after = TVI_LAST);
    HTREEITEM CopyBranch(HTREEITEM item, HTREEITEM parent, HTREEITEM after = TVI_LAST);

    virtual BOOL CanDropItem(HTREEITEM dragged, HTREEITEM target);
    virtual BOOL IsDragSource(HTREEITEM item);
    // Carries out a drop and returns the item to select.
    virtual HTREEITEM OnItemDropped(HTREEITEM dragged, HTREEITEM target);

protected:
    // A tree whose items own their data gives the copy its own here.
    virtual void OnItemCopied(HTREEITEM /*original*/, HTREEITEM /*copy*/) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Set only while a drag runs.
    HTREEITEM m_dragItem = nullptr;
    HTREEITEM m_dropItem = nullptr;

private:
    bool BeginDrag(POINT point);
    void Drag(POINT point);
    void EndDrag(bool drop);
};
