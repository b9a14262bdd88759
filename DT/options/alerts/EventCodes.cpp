#include "DT/options/alerts/EventCodes.h"

namespace {

constexpr size_t kDigitCount = 4;
constexpr size_t kNone = std::string_view::npos;
constexpr std::string_view kPrefixes = "WNEAC";
constexpr std::string_view kSeparators = "WNEAC; \t\n";

// Makes every prefix one letter long. An A on its own is no prefix, so it becomes a letter that no code may hold.
std::string WithShortPrefixes(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const bool isAgentPrefix = text.starts_with("AE") || text.starts_with("AW");
        result += text.front() == 'A' && !isAgentPrefix ? 'G' : text.front();
        text.remove_prefix(isAgentPrefix ? 2 : 1);
    }
    return result;
}

bool IsCodeNumber(std::string_view token) {
    const std::string digits = ExpandEventCodeWildcard(token);
    return digits.size() == kDigitCount && digits.find_first_not_of("0123456789?") == kNone;
}

}  // namespace

bool ValidateEventCodes(std::string_view text) {
    const std::string codes = WithShortPrefixes(text);
    for (size_t start = codes.find_first_not_of(kSeparators); start != kNone;) {
        const size_t end = codes.find_first_of(kSeparators, start);
        if (start == 0 || kPrefixes.find(codes[start - 1]) == kNone) return false;
        if (!IsCodeNumber(std::string_view(codes).substr(start, end - start))) return false;
        start = codes.find_first_not_of(kSeparators, end);
    }
    return true;
}

std::string ExpandEventCodeWildcard(std::string_view digits) {
    if (digits.size() == kDigitCount) return std::string(digits);
    const size_t star = digits.find('*');
    if (digits.size() > kDigitCount || star == kNone) return {};
    return std::string(digits).replace(star, 1, kDigitCount - digits.size() + 1, '?');
}
