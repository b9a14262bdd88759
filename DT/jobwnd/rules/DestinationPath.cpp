#include "DT/jobwnd/rules/DestinationPath.h"

#include <array>
#include <cstring>
#include <optional>

#include "framework/Win32.h"

namespace DestinationPath {
namespace {

constexpr char kTwoBackslashes[] = "\\\\";
constexpr int kPrefixLength = 2;  // of "C:" and of the two backslashes before a machine

bool Contains(const CString& text, const char* part) {
    return text.Find(part) >= 0;
}

// With a double-byte code page the last byte may be a trail byte that only looks like a backslash.
void Trim(CString& path) {
    path.TrimLeft(" ");
    if (!GetSystemMetrics(SM_DBCSENABLED)) path.TrimRight(" \\");
}

bool StartsLikeMachine(const CString& path) {
    return path.GetLength() >= kPrefixLength && (path[0] == '\\' || path[1] == '\\');
}

// Removes and returns the text before the first backslash; nothing when there is no such text.
std::optional<CString> TakeName(CString& rest) {
    const int end = rest.Find('\\');
    if (end <= 0) return std::nullopt;
    const CString name = rest.Left(end);
    rest = rest.Mid(end + 1);
    return name;
}

bool IsValidUnc(const CString& rest, bool colonAllowed) {
    const bool isShare = Contains(rest, "\\") && !Contains(rest, kTwoBackslashes);
    const bool isDirectoryName = Contains(rest, "/") && (Contains(rest, "=") || Contains(rest, "."));
    return (isShare || isDirectoryName) && (colonAllowed || !Contains(rest, ":"));
}

bool IsValidLocal(const CString& path, bool isAgent) {
    const char drive = path[0];
    const bool isLetter = (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
    return isLetter && path[1] == ':' && (isAgent || !Contains(path, kTwoBackslashes)) &&
           !Contains(path.Mid(kPrefixLength), ":");
}

bool IsAdministrativeShare(CString rest, const CString& server) {
    const auto host = TakeName(rest);
    return host && host->CompareNoCase(server) == 0 && rest.GetLength() == 2 && rest[1] == '$';
}

// A substituted drive is fixed too, but its device name leads back into the DOS name space.
bool IsRealFixedDrive(const CString& drive) {
    constexpr char kSubstituted[] = "DosDevices";
    std::array<char, 255> device{};
    return GetDriveTypeA(drive + "\\") == DRIVE_FIXED && QueryDosDeviceA(drive, device.data(), device.size()) != 0 &&
           _strnicmp(&device[1], kSubstituted, std::strlen(kSubstituted)) != 0;
}

}  // namespace

bool IsUnc(const CString& path) {
    return path.Left(kPrefixLength) == kTwoBackslashes;
}

bool IsValid(CString path, bool isAgent, bool isOptical) {
    Trim(path);
    if (path.GetLength() < kPrefixLength) return false;
    if (IsUnc(path)) return IsValidUnc(path.Mid(kPrefixLength), isAgent || isOptical);
    return isOptical || IsValidLocal(path, isAgent);
}

bool IsRegistryKey(const CString& path) {
    if (!StartsLikeMachine(path)) return false;
    CString rest = path.Mid(kPrefixLength);
    const bool hasServerAndName = TakeName(rest) && TakeName(rest);
    if (!hasServerAndName) return false;
    const auto root = TakeName(rest);
    return root && (*root == "HKEY_USERS" || *root == "HKEY_LOCAL_MACHINE") && !rest.IsEmpty() && rest[0] != '\\';
}

bool IsMachine(CString path) {
    path.TrimLeft(" ");
    return StartsLikeMachine(path) && !Contains(path, ":") && !Contains(path.Mid(kPrefixLength), "\\");
}

bool IsVolumeRoot(CString path, const CString& server, const CString& localHost) {
    const bool unc = IsUnc(path);
    Trim(path);
    if (unc) return IsAdministrativeShare(path.Mid(kPrefixLength), server);

    const CString rest = path.Mid(kPrefixLength);
    const bool isRoot = path.GetLength() >= kPrefixLength && path[1] == ':' && (rest.IsEmpty() || rest == "\\");
    return isRoot && server == localHost && IsRealFixedDrive(path.Left(kPrefixLength));
}

}  // namespace DestinationPath
