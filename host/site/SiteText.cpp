#include "host/site/SiteText.h"

#include <cstdio>
#include <ctime>

#include "host/site/Site.h"

namespace host {

DWORD ReadSiteTime(const std::string& text) {
    if (text.empty()) return 0;
    constexpr int kFieldCount = 5;
    constexpr int kFirstYear = 1900;
    std::tm time{};
    const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d", &time.tm_year, &time.tm_mon, &time.tm_mday,
                                   &time.tm_hour, &time.tm_min);
    time.tm_year -= kFirstYear;
    time.tm_mon -= 1;
    time.tm_isdst = -1;
    const std::time_t seconds = fields == kFieldCount ? std::mktime(&time) : -1;
    if (seconds < 0) throw SiteError("\"" + text + "\" is no date and time");
    return static_cast<DWORD>(seconds);
}

}  // namespace host
