#include "DT/agents/sql/UndoFile.h"

#include <commdlg.h>
#include <winnetwk.h>

namespace {

constexpr int kDriveRootLength = 3;

bool StartsWithDriveRoot(const CString& path) {
    return path.GetLength() >= kDriveRootLength && IsCharAlphaA(path[0]) && path[1] == ':' && path[2] == '\\';
}

std::optional<CString> AdministrativeSharePath(CString path) {
    char machine[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof machine;
    if (!GetComputerNameA(machine, &size)) return {};
    path.SetAt(1, '$');
    return FormatString(R"(\\%s\%s)", machine, path);
}

std::optional<CString> UniversalName(const CString& path) {
    struct {
        UNIVERSAL_NAME_INFOA info;
        char text[1036];
    } buffer{};
    DWORD size = sizeof buffer;
    if (WNetGetUniversalNameA(path, UNIVERSAL_NAME_INFO_LEVEL, &buffer, &size) != NO_ERROR) return {};
    return buffer.info.lpUniversalName;
}

}  // namespace

std::optional<CString> ToNetworkPath(const CString& path) {
    if (!StartsWithDriveRoot(path)) return path;
    switch (GetDriveTypeA(path.Left(kDriveRootLength))) {
        case DRIVE_FIXED: return AdministrativeSharePath(path);
        case DRIVE_REMOTE: return UniversalName(path);
        default: return {};
    }
}

std::optional<CString> BrowseForUndoFile(const CWnd& owner) {
    char path[MAX_PATH] = {};
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner.m_hWnd;
    request.lpstrFilter = "Undo Data Files (*.dat)\0*.dat\0All Files (*.*)\0*.*\0";
    request.lpstrFile = path;
    request.nMaxFile = sizeof path;
    request.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    return GetOpenFileNameA(&request) ? ToNetworkPath(path) : std::nullopt;
}
