#pragma once

// The gallery: the tests of the suite Gallery open every window and check its layout. When QUENMOOR_SCREENSHOTS names a
// folder, each also writes its picture there, named after the test.

#include "tests/support/Driver.h"

namespace gallery {

// Fails the test on clipped text (a label of a check box or radio button whose ink runs past the width that it is
// given, as well), overlapping controls or a doubled mnemonic in the visible dialogs of this window, on a closed combo
// box off the middle line of its row and on a report list's column narrower than its heading, and takes its picture.
// `variant` tells several pictures of one test apart.
void Check(ui::Window window, const std::string& variant = {});

// What Check objects to.
std::vector<std::string> LayoutFaults(ui::Window window);

// The picture alone, with the menus and tips that lie over the window.
void Photograph(ui::Window window, const std::string& variant = {});

// These open the window, check it and cancel it; a sheet is checked on each of its pages.
void Show(CDialog& dialog, const std::string& variant = {});
void Show(CPropertyPage& page, const std::string& variant = {});
void Show(CPropertySheet& sheet, const std::string& variant = {});

}  // namespace gallery
