#pragma once

#include "framework/Win32.h"

// The window messages that pass between an explorer, its panes and the trees inside them.

// The selection changed. wParam: the tree window (CWnd*); lParam: a heap tree_item_data, or null. The info pane, at the
// end of the relay, deletes the record.
inline constexpr UINT WM_DT_UPDATE_LIST = WM_USER + 0x42;

// A tape tree's selection changed. wParam: the tape tree; lParam: a selection record that stays the sender's.
inline constexpr UINT WM_DT_TAPE_SELECTION = WM_USER + 0x43;

// Ticks changed in the tree: the report list reads them again.
inline constexpr UINT WM_DT_REFRESH_CHECKS = WM_USER + 0x45;

// Ticks changed in the report list: the trees repaint theirs.
inline constexpr UINT WM_DT_TREE_STATE_CHANGED = WM_USER + 0x46;

// Asks the tree pane for an item's context menu. wParam: the CTreeItem; lParam: the screen position.
inline constexpr UINT WM_DT_TREE_RCLICK = WM_USER + 0x2C7;

// A restore by tape is limited to one media sequence. wParam: whether it is; lParam: the sequence.
inline constexpr UINT WM_DT_USE_RESTORE_SEQ = WM_USER + 0x320;

// The busy animation was switched on (wParam 1) or off (0), and one step of it. Both go to all descendants.
inline constexpr UINT WM_DT_ANIMATION_STATE = WM_APP + 0x67;
inline constexpr UINT WM_DT_ANIMATION_TICK = WM_APP + 0x68;
