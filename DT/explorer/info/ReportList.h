#pragma once

#include "framework/frames/View.h"

// Lists the children of the item that is current in the explorer's disk or catalog tree.
class CListCtrlView : public CListView {
    DECLARE_DYNCREATE(CListCtrlView)

public:
    // While set, only one session of the restore source can be ticked, and nothing else.
    void SetUseRestoreSequence(bool use) { m_useRestoreSequence = use; }

private:
    bool m_useRestoreSequence = false;
};
