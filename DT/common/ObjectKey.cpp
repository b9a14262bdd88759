/*
 * Lets the handlers on a pane's command route fill a context menu, then shows it.
 */
#include "DT/common/ObjectKey.h"

#include "DT/common/PopupMenu.h"

void ShowContextMenu(CWnd& pane, POINT position) {
    // The menu key reports no position.
    if (position.x == -1 && position.y == -1) position = pane.GetWindowRect().TopLeft();

    CChainPopupMenu menu;
    NMFILLCONTEXTMENU packet{{pane.m_hWnd, 0, DTN_FILL_CONTEXT_MENU}, &menu, position.x, position.y};
    pane.RouteNotify(packet.hdr);
    // BuildPMPopupMenu creates the handle on first use, so it stays null if no handler used the
    // menu.
    if (menu.m_hMenu) menu.TrackPopupMenu(TPM_RIGHTBUTTON, position.x, position.y, &pane);
}
