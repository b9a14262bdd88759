#pragma once

// The context menu of a list of discovered agents, whose commands stand for buttons of the list's dialog.

class CWnd;

// Shows the menu at the cursor; `owner` receives the command.
void TrackDiscoveryMenu(CWnd& owner);
void PostButtonClick(CWnd& dialog, int buttonId);
