/*
 * Matches names against wildcard patterns and turns the site's written times into seconds. A
 * NamePattern converts its text once, to upper-case wide characters, and Matches converts each
 * name in the same way, so that the two compare character by character.
 */
#include "host/site/SiteText.h"

#include <cstdio>
#include <ctime>

#include "host/site/Site.h"

namespace host {
namespace {

// On a mismatch the latest star takes in one more character and the match resumes behind it. With
// "*AB" and "AAB", the first A matches, B fails against the second A, and the retry from there
// succeeds.
bool MatchWildcards(std::wstring_view pattern, std::wstring_view name) {
    size_t at = 0;
    size_t afterStar = std::wstring_view::npos;
    size_t resume = 0;
    for (size_t index = 0; index < name.size();) {
        if (at < pattern.size() && pattern[at] == L'*') {
            afterStar = ++at;
            resume = index;
        } else if (at < pattern.size() && (pattern[at] == L'?' || pattern[at] == name[index])) {
            ++at;
            ++index;
        } else if (afterStar != std::wstring_view::npos) {
            at = afterStar;
            index = ++resume;
        } else {
            return false;
        }
    }
    return pattern.find_first_not_of(L'*', at) == std::wstring_view::npos;
}

std::wstring Comparable(const CString& text) {
    return Widen(NameKey(text), CP_ACP);
}

// A text without wildcards gets a star at both ends, so an empty one becomes "**", which matches
// every name.
std::wstring AsPattern(const CString& text) {
    if (text == "*.*") return L"*";
    return Comparable(text.FindOneOf("*?") < 0 ? "*" + text + "*" : text);
}

}  // namespace

NamePattern::NamePattern(const CString& text) : m_pattern(AsPattern(text)) {}

bool NamePattern::Matches(const CString& name) const {
    return MatchWildcards(m_pattern, Comparable(name));
}

DWORD ReadSiteTime(const std::string& text) {
    if (text.empty()) return 0;
    constexpr int kFieldCount = 5;
    constexpr int kFirstYear = 1900;
    std::tm time{};
    const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d", &time.tm_year, &time.tm_mon, &time.tm_mday,
                                   &time.tm_hour, &time.tm_min);
    time.tm_year -= kFirstYear;
    time.tm_mon -= 1;
    // A negative value lets mktime find out whether daylight saving time applies on that date.
    time.tm_isdst = -1;
    const std::time_t seconds = fields == kFieldCount ? std::mktime(&time) : -1;
    if (seconds < 0) throw SiteError("\"" + text + "\" is no date and time");
    return static_cast<DWORD>(seconds);
}

}  // namespace host
