#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/controls/RichEditCtrl.h"

// Checks the format of each of the first `length` characters of a shown job summary: the base face, height, colour and
// character set; bold and underline from the start to `headingEnd` (a heading with its line end); italics from
// `noteAt` to `noteEnd`; no effect elsewhere.
inline void ExpectSummaryFormat(CRichEditCtrl& control, const std::string& face, LONG height, long length,
                                long headingEnd, long noteAt, long noteEnd) {
    for (long at = 0; at < length; ++at) {
        SCOPED_TRACE(at);
        CHARFORMATA format{.cbSize = sizeof format};
        control.SetSel(at, at + 1);
        control.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        EXPECT_EQ(format.szFaceName, face);
        EXPECT_EQ(format.yHeight, height);
        EXPECT_EQ(format.crTextColor, ::GetSysColor(COLOR_BTNTEXT));
        EXPECT_EQ(format.bCharSet, ANSI_CHARSET);
        const DWORD effects = at < headingEnd                ? CFE_BOLD | CFE_UNDERLINE
                              : at >= noteAt && at < noteEnd ? CFE_ITALIC
                                                             : 0;
        EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE), effects);
    }
}
