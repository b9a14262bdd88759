#pragma once

// For the sweeps, which cannot know what windows will appear.

#include "tests/support/Driver.h"

namespace ui {

// From now on a dialog or message box that nobody expects goes to the script and is no failure. What the script leaves
// open is cancelled, as are menus and the system's dialogs.
void AnswerOtherWindows(Script script);
bool IsMessageBox(Window window);
// Answers a message box that the script was given, which then stays answered so.
void AnswerMessage(Window box, int answer);

}  // namespace ui
