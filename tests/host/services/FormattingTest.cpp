#include <gtest/gtest.h>

#include <array>
#include <string>

#include "DT/platform/Tools.h"

namespace {

// Sets one of the desk's formats for the rest of the scope, and puts the old one back after it.
class DeskFormat {
public:
    DeskFormat(LCTYPE which, const char* format) : m_which(which) {
        EXPECT_NE(::GetLocaleInfoA(LOCALE_USER_DEFAULT, which, m_saved.data(), static_cast<int>(m_saved.size())), 0);
        EXPECT_TRUE(::SetLocaleInfoA(LOCALE_USER_DEFAULT, which, format));
    }
    DeskFormat(const DeskFormat&) = delete;
    DeskFormat& operator=(const DeskFormat&) = delete;
    ~DeskFormat() { ::SetLocaleInfoA(LOCALE_USER_DEFAULT, m_which, m_saved.data()); }

private:
    LCTYPE m_which;
    std::array<char, 80> m_saved{};
};

std::string Number(DWORD value) {
    std::array<char, 32> text{};
    return VHToolFormatNumber(text, value);
}

std::string Date() {
    std::array<char, 64> text{};
    return VHToolFormatDate(text, 2020, 9, 13);
}

std::string Time(int second) {
    std::array<char, 64> text{};
    return VHToolFormatTime(text, 14, 5, second);
}

// Each text is made once in the format that the desk had, then again after the operator changed it: the second is in
// the new format, though the console ran all along.
TEST(Formatting, FollowsAChangeOfTheDesksFormatsWhileTheConsoleRuns) {
    const std::string numberBefore = Number(1234567);
    const std::string dateBefore = Date();
    const std::string timeBefore = Time(kNoSeconds);
    {
        const DeskFormat separator(LOCALE_STHOUSAND, "'");
        const DeskFormat date(LOCALE_SSHORTDATE, "yyyy.MM.dd");
        const DeskFormat time(LOCALE_STIMEFORMAT, "HH.mm.ss");
        EXPECT_EQ(Number(1234567), "1'234'567");
        EXPECT_EQ(Date(), "2020.09.13");
        EXPECT_EQ(Time(kNoSeconds), "14.05");
        EXPECT_EQ(Time(9), "14.05.09");
    }
    EXPECT_EQ(Number(1234567), numberBefore);
    EXPECT_EQ(Date(), dateBefore);
    EXPECT_EQ(Time(kNoSeconds), timeBefore);
}

}  // namespace
