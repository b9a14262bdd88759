/*
 * Defines the two global objects through which dialogs reach console-wide data and helpers: the
 * engine setting, help file, user, dialog fonts, date texts and centring. Initialize reads the
 * engine setting, while the help path and the fonts are made on first use and then kept until the
 * process ends.
 */
#include <string>

#include "DT/platform/Console.h"
#include "DT/platform/Tools.h"
#include "framework/App.h"
#include "framework/Dialog.h"
#include "framework/Resources.h"
#include "framework/gdi/GdiObjects.h"
#include "host/HostIds.h"
#include "host/site/ConsoleSettings.h"
#include "host/tools/TextBuffer.h"

CKSData KSData;
CKSUtil KSUtil;

namespace {

constexpr int kDialogFontPoints = 8;
constexpr int kPointsPerInch = 72;
constexpr size_t kLongestDateOrTime = 80;

// The font of the dialog templates.
CFont MakeDialogFont(LONG weight) {
    const HDC screen = ::GetDC(nullptr);
    LOGFONTA description{};
    // The negative sign asks for a character height instead of a cell height. At 96 dots per inch,
    // 8 points give 8 * 96 / 72, rounded to 11, so lfHeight is -11.
    description.lfHeight = -::MulDiv(kDialogFontPoints, ::GetDeviceCaps(screen, LOGPIXELSY), kPointsPerInch);
    ::ReleaseDC(nullptr, screen);
    description.lfWeight = weight;
    description.lfCharSet = DEFAULT_CHARSET;
    CopyText(description.lfFaceName, "MS Shell Dlg");
    CFont font;
    font.CreateFontIndirect(&description);
    return font;
}

}  // namespace

void CKSData::Initialize() {
    m_autoStartEngines = VHToolReadDword(nullptr, "KSMgr", nullptr, "bAutoStartEngines", TRUE);
}

const char* CKSData::GetHelpFile() const {
    // Built once and kept, so the returned pointer stays valid after the call.
    static const std::string path = [] {
        char home[MAX_PATH];
        return std::string(VHToolGetHomeDir(home)) + "\\Quenmoor.hlp";
    }();
    return path.c_str();
}

CString CKSData::GetCurrentUser() const {
    return host::Console().user.c_str();
}

HFONT CKSData::GetDialogFont() const {
    // The static object owns the font, and callers share one handle. They must not delete it.
    static const CFont font = MakeDialogFont(FW_NORMAL);
    return font;
}

HFONT CKSData::GetBoldDialogFont() const {
    static const CFont font = MakeDialogFont(FW_BOLD);
    return font;
}

char* CKSUtil::DateTimeToString(std::time_t time, std::span<char> buffer) const {
    const std::tm* const local = std::localtime(&time);
    // localtime gives null for a time it cannot represent; the buffer then gets an empty text.
    if (!local) return host::Fill(buffer, "");
    constexpr int kFirstYear = 1900;
    char date[kLongestDateOrTime];
    char timeOfDay[kLongestDateOrTime];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 stand for January 2024.
    VHToolFormatDate(date, kFirstYear + local->tm_year, local->tm_mon + 1, local->tm_mday);
    VHToolFormatTime(timeOfDay, local->tm_hour, local->tm_min, kNoSeconds);
    return host::Fill(buffer, std::string(date) + "  " + timeOfDay);
}

void CKSUtil::DlgBoxCenter(CWnd* dialog) const {
    // A page has its place in its sheet.
    if (!(dialog->GetStyle() & WS_CHILD)) dialog->CenterWindow();
}

void KSDDV_MaxChars(CDataExchange* exchange, const CString& text, int maxChars) {
    DDV_MaxChars(exchange, text, maxChars);
}
