// The job summary as rich text. It is streamed in whole: formatting each note through the selection would take time
// in the square of the number of sources. The streamed text takes the control's default format, set before it goes in,
// so that no second pass over the lines is needed to give them the base format.

#include <algorithm>
#include <string_view>

#include "DT/jobwnd/JobWindowIds.h"
#include "DT/jobwnd/submit/JobSummary.h"
#include "DT/platform/ServerInfo.h"
#include "framework/Dpi.h"
#include "framework/Resources.h"
#include "framework/controls/RichEditCtrl.h"

namespace {

constexpr LONG kFontTwips = 160;  // the smallest size of the face; a substitute would really shrink further
constexpr LONG kDoubleByteFontTwips = 200;

// The faces' own names, each in its language's code page.
const char* DoubleByteFace(LanguageId language) {
    if (language == LanguageId::Japanese) return "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E";
    if (language == LanguageId::SimplifiedChinese) return "\xCB\xCE\xCC\xE5";
    return language == LanguageId::Korean ? "\xB1\xBC\xB8\xB2\xC3\xBC" : "";
}

// The control cuts a height down to whole pixels, where a dialog rounds its font's to the nearest: 8 points are 10 2/3
// pixels at 96 dpi, which the control draws in a 10-pixel font that spaces its letters unevenly and hardly shows bold.
// The summary asks for the twips of the pixels that a dialog font of its size gets, or more.
LONG TwipsInWholePixels(LONG twips, int dpi) {
    constexpr int kTwipsPerInch = 1440;
    const int pixels = ::MulDiv(twips, dpi, kTwipsPerInch);
    return std::max<LONG>(twips, (pixels * kTwipsPerInch + dpi - 1) / dpi);
}

CHARFORMATA BaseFormat(int dpi) {
    const bool doubleByte = GetSystemMetrics(SM_DBCSENABLED) != 0;
    CHARFORMATA format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
    format.yHeight = TwipsInWholePixels(doubleByte ? kDoubleByteFontTwips : kFontTwips, dpi);
    format.crTextColor = GetSysColor(COLOR_BTNTEXT);
    CopyText(format.szFaceName, doubleByte ? DoubleByteFace(KSVctlGetLanguageId()) : "MS Sans Serif");
    return format;
}

void AppendEscaped(std::wstring_view text, std::string& rtf) {
    for (const wchar_t character : text) {
        if (character == L'\n') {
            rtf += "\\par ";
        } else if (character < L' ' || character > L'~') {
            rtf += "\\u" + std::to_string(static_cast<short>(character)) + "?";
        } else {
            if (character == L'\\' || character == L'{' || character == L'}') rtf += '\\';
            rtf += static_cast<char>(character);
        }
    }
}

void AppendWithNotes(std::wstring_view text, const std::vector<std::wstring>& notes, std::string& rtf) {
    while (!text.empty()) {
        const auto note = std::ranges::find_if(notes, [&](const auto& n) { return !n.empty() && text.starts_with(n); });
        const bool isNote = note != notes.end();
        const size_t length = isNote ? note->size() : 1;
        if (isNote) rtf += "{\\i ";
        AppendEscaped(text.substr(0, length), rtf);
        if (isNote) rtf += '}';
        text.remove_prefix(length);
    }
}

std::string ToRtf(const JobSummary& summary) {
    const std::vector<std::wstring> notes{LoadText(IDS_JOB_NOTE_FILTER).ToWide(), LoadText(IDS_JOB_NOTE_AGENT).ToWide(),
                                          LoadText(IDS_JOB_NOTE_IMAGE).ToWide()};
    // The control drops the last paragraph mark of a text streamed in whole, and Wine's loses a block of the heap each
    // time it does. Blank lines at the end show nothing, so the text goes without them.
    std::vector<std::wstring> texts;
    for (const SummaryPiece& piece : summary) texts.push_back(piece.text.ToWide());
    for (auto last = texts.rbegin(); last != texts.rend(); ++last) {
        last->erase(last->find_last_not_of(L'\n') + 1);
        if (!last->empty()) break;
    }
    std::string rtf = "{\\rtf1\\ansi\\uc1\\pard\\ql\\b0 ";
    for (size_t index = 0; index < summary.size(); ++index) {
        rtf += summary[index].heading ? "{\\b\\ul " : "{";
        AppendWithNotes(texts[index], notes, rtf);
        rtf += '}';
    }
    return rtf + '}';
}

DWORD CALLBACK ReadText(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* read) {
    auto& rest = *reinterpret_cast<std::string_view*>(cookie);
    *read = static_cast<LONG>(rest.copy(reinterpret_cast<char*>(buffer), size));
    rest.remove_prefix(*read);
    return 0;
}

}  // namespace

void ShowSummary(const JobSummary& summary, CRichEditCtrl& control) {
    const std::string rtf = ToRtf(summary);
    std::string_view rest = rtf;
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&rest), 0, ReadText};

    control.LimitText(static_cast<long>(rtf.size()));
    control.SetDefaultCharFormat(BaseFormat(DpiOf(control.m_hWnd)));
    control.SendMessage(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    control.SetSel(0, 0);
}
