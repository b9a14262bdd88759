/*
 * Converts agent addresses, tree labels and UNC paths between text and parts, and checks their
 * form. The functions share no state, so they can be called in any order. The strict splitters
 * report failure, while the lenient one takes what it can. The join functions check nothing, so a
 * caller that needs a valid address has to test it.
 */
#include "DT/agents/machines/AgentAddress.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace AgentAddress {
namespace {

constexpr auto kNone = std::string_view::npos;
constexpr std::string_view kUncPrefix = R"(\\)";
constexpr size_t kIpxLength = kIpxNetworkDigits + 1 + kIpxNodeDigits;
constexpr size_t kMaxOctetDigits = 3;

bool IsHexadecimal(std::string_view text) {
    return text.find_first_not_of("0123456789ABCDEFabcdef") == kNone;
}

bool IsOctetText(std::string_view text) {
    return !text.empty() && text.size() <= kMaxOctetDigits && text.find_first_not_of("0123456789") == kNone;
}

// Leaves `part` alone on failure. An empty text would pass as hexadecimal, but SplitSPX cuts
// pieces of fixed length.
bool ReadIpxPart(std::string_view text, CString& part) {
    if (!IsHexadecimal(text)) return false;
    part = text;
    part.MakeUpper();
    return true;
}

// Expects at most `length` digits: "1A" with length 8 becomes "0000001A".
CString PadWithZeros(const CString& digits, int length) {
    return CString('0', length - digits.GetLength()) + digits;
}

bool IsPathPart(std::string_view text) {
    return !text.empty() && CString(text).Find('\\') < 0;
}

}  // namespace

bool IsIpx(std::string_view address) {
    return address.find('-') != kNone;
}

bool IsValidIpx(std::string_view address) {
    CString network, node;
    return SplitSPX(address, network, node);
}

bool SplitSPX(std::string_view address, CString& network, CString& node) {
    network.Empty();
    node.Empty();
    // The length test goes first, so that the index and both cuts stay inside the text.
    return address.size() == kIpxLength && address[kIpxNetworkDigits] == '-' &&
           ReadIpxPart(address.substr(0, kIpxNetworkDigits), network) &&
           ReadIpxPart(address.substr(kIpxNetworkDigits + 1), node);
}

CString JoinIpx(LPCSTR network, LPCSTR node) {
    return CString(network) + "-" + node;
}

CString JoinPaddedIpx(const CString& network, const CString& node) {
    return JoinIpx(PadWithZeros(network, kIpxNetworkDigits), PadWithZeros(node, kIpxNodeDigits));
}

bool SplitIP(std::string_view address, Octets& octets) {
    octets = {};
    for (size_t i = 0; i < octets.size(); ++i) {
        const size_t octetsLeft = octets.size() - i;
        if (address.size() < 2 * octetsLeft - 1) return false;
        // The last octet takes the whole rest, so in "1.2.3.4.5" it is "4.5" and fails.
        const size_t end = octetsLeft == 1 ? address.size() : address.find('.');
        if (end == kNone || !IsOctetText(address.substr(0, end))) return false;
        octets[i] = std::atoi(CString(address.substr(0, end)));
        address.remove_prefix(std::min(end + 1, address.size()));
    }
    return true;
}

// "10.x.7" gives 10, 0 and 7 and leaves the fourth octet as it was.
void SplitIPLeniently(std::string_view address, Octets& octets) {
    for (int& octet : octets) {
        if (address.empty()) return;
        const size_t end = std::min(address.find('.'), address.size());
        octet = std::strtol(CString(address.substr(0, end)), nullptr, 10);
        address.remove_prefix(std::min(end + 1, address.size()));
    }
}

CString JoinIp(const Octets& octets) {
    CString address;
    address.Format("%d.%d.%d.%d", octets[0], octets[1], octets[2], octets[3]);
    return address;
}

CString FromLabel(std::string_view label) {
    const size_t open = label.rfind('(');
    if (open == kNone || open + 2 > label.size()) return {};
    label.remove_prefix(open + 2);
    return label.substr(0, label.find(' '));
}

bool IsSafeHostName(std::string_view name) {
    // Without the cast, a signed char above 0x7F would be negative and count as a control
    // character.
    const auto isControl = [](char c) { return static_cast<BYTE>(c) < ' '; };
    return CString(name).FindOneOf("?/<>*|:()") < 0 && std::ranges::none_of(name, isControl);
}

// Gives decimal text: "256" with VI, "0" without.
CString ProtocolFlagsText(bool viProtocol) {
    return std::to_string(viProtocol ? kViProtocol : 0);
}

CString AgentText(LPCSTR address, LPCSTR name, LPCSTR flagsText) {
    const CString text = CString(address) + "*" + name;
    return flagsText != nullptr ? text + "*" + flagsText : text;
}

bool IsUncShare(std::string_view path) {
    if (!path.starts_with(kUncPrefix)) return false;
    path.remove_prefix(kUncPrefix.size());
    const int separator = CString(path).Find('\\');
    // A separator at 0 means an empty machine name, and -1 means that there is no share.
    return separator > 0 && IsPathPart(path.substr(separator + 1));
}

bool IsUncMachine(std::string_view path) {
    return path.starts_with(kUncPrefix) && IsPathPart(path.substr(kUncPrefix.size()));
}

}  // namespace AgentAddress
