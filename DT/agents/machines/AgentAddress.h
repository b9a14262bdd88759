#pragma once

#include "framework/String.h"
#include "framework/Win32.h"

#include <array>
#include <string_view>

// The text forms of an agent's address, and the texts in which agents and shares are handed to the source tree.
namespace AgentAddress {

// Wider than bytes, so that a value above 255 can be shown and refused.
using Octets = std::array<int, 4>;

// The IPv4 address that stands for "find the machine by its name".
inline constexpr char kResolveByName[] = "0.0.0.0";
inline constexpr int kIpxNetworkDigits = 8;
inline constexpr int kIpxNodeDigits = 12;
// The one protocol flag that an agent carries.
inline constexpr UINT kViProtocol = 0x100;

// Any text with a hyphen is meant as an IPX address, well formed or not.
bool IsIpx(std::string_view address);
// 8 hexadecimal digits, a hyphen and 12 hexadecimal digits.
bool IsValidIpx(std::string_view address);
// Gives the parts in upper case. On failure `network` is set when only the node is at fault.
bool SplitSPX(std::string_view address, CString& network, CString& node);
CString JoinIpx(LPCSTR network, LPCSTR node);
// As JoinIpx, after filling each part up with zeros on the left.
CString JoinPaddedIpx(const CString& network, const CString& node);

// Four numbers of up to three digits with dots between them. On failure the octets read so far are set, the others 0.
bool SplitIP(std::string_view address, Octets& octets);
// Takes whatever number starts each piece; an octet without a piece keeps its value.
void SplitIPLeniently(std::string_view address, Octets& octets);
CString JoinIp(const Octets& octets);

// The address in an agent's tree label, "NAME ( address )"; empty when the label has none.
CString FromLabel(std::string_view label);

// Whether a name can go into an agent's text and label without being taken for one of their delimiters.
bool IsSafeHostName(std::string_view name);
CString ProtocolFlagsText(bool viProtocol);
// "address*name", followed by "*flags" when there are any.
CString AgentText(LPCSTR address, LPCSTR name, LPCSTR flagsText);

// "\\machine\share" and "\\machine".
bool IsUncShare(std::string_view path);
bool IsUncMachine(std::string_view path);

}  // namespace AgentAddress
