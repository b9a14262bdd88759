#include "tests/support/Gallery.h"

#include <gdiplus.h>

#include <map>

#include "DT/platform/NumericEdit.h"
#include "framework/Dpi.h"
#include "framework/ScopeExit.h"
#include "framework/frames/View.h"

namespace gallery {
namespace {

using Faults = std::vector<std::string>;

struct Control {
    ui::Window window;
    std::string className = window.ClassName();
    std::string text = className == WC_STATIC || className == WC_BUTTON ? window.Text() : "";
    DWORD style = CWnd::FromHandle(window.Handle())->GetStyle();
    CRect rect = CWnd::FromHandle(window.Handle())->GetWindowRect();

    bool IsButton(DWORD type) const { return className == WC_BUTTON && (style & BS_TYPEMASK) == type; }
    bool IsLabel() const {
        const DWORD type = style & SS_TYPEMASK;
        return className == WC_STATIC && (type <= SS_RIGHT || type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE);
    }
    bool MayHoldOthers() const {
        return IsButton(BS_GROUPBOX) || className == WC_TABCONTROL || (className == WC_STATIC && text.empty());
    }
    bool Holds(const Control& other) const {
        CRect both;
        both.UnionRect(rect, other.rect);
        return both == rect;
    }
    std::string Name() const {
        return className + ' ' + std::to_string(::GetDlgCtrlID(window.Handle())) + " \"" + text + '"';
    }
};

bool IsDialog(ui::Window window) {
    return window.ClassName() == "#32770";
}

std::vector<Control> VisibleControls(ui::Window dialog) {
    std::vector<Control> controls;
    for (HWND child = ::GetWindow(dialog.Handle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (ui::Window{child}.IsVisible()) controls.push_back({child});
    }
    return controls;
}

// The box of a check box or radio button and the gap between it and the label, at 96 dpi.
constexpr int kBoxAndGap = 17;

bool IsTextClipped(const Control& control) {
    constexpr int kPushButtonPadding = 6;
    const bool isButton = control.className == WC_BUTTON;
    if (control.text.empty() || !(isButton || control.IsLabel()) || control.IsButton(BS_OWNERDRAW)) return false;
    if ((control.style & (isButton ? BS_ICON | BS_BITMAP : SS_ELLIPSISMASK)) != 0) return false;

    const bool isPush = control.IsButton(BS_PUSHBUTTON) || control.IsButton(BS_DEFPUSHBUTTON) ||
                        (isButton && (control.style & BS_PUSHLIKE) != 0);
    // The box of a check box and a push button's frame grow with the density, as the text does.
    const int dpi = DpiOf(control.window.Handle());
    const int room = control.rect.Width() - ScaleForDpi(isPush ? kPushButtonPadding : isButton ? kBoxAndGap : 0, dpi);
    const bool wraps =
        isButton ? (control.style & BS_MULTILINE) != 0 : (control.style & (SS_TYPEMASK | SS_CENTERIMAGE)) <= SS_RIGHT;
    const bool plain = !isButton && (control.style & SS_NOPREFIX) != 0;

    CWnd* window = CWnd::FromHandle(control.window.Handle());
    CClientDC dc{window};
    const ScopedSelection font{dc, window->GetFont()};
    CRect needed{0, 0, room, 0};
    dc.DrawText(control.text.c_str(), &needed, DT_CALCRECT | (wraps ? DT_WORDBREAK : 0) | (plain ? DT_NOPREFIX : 0));
    return needed.Width() > room || needed.Height() > control.rect.Height();
}

// A check box or a radio button clips its label to the width that it measures for it, at least while it has the focus,
// and draws the label with the widths of the glyphs as the face draws them at its size, which are not always the ones
// measured. A label whose ink needs more than that width, or more than the room beside the box, is cut.
std::string CutLabel(const Control& control) {
    const bool hasBox = control.IsButton(BS_CHECKBOX) || control.IsButton(BS_AUTOCHECKBOX) ||
                        control.IsButton(BS_3STATE) || control.IsButton(BS_AUTO3STATE) ||
                        control.IsButton(BS_RADIOBUTTON) || control.IsButton(BS_AUTORADIOBUTTON);
    if (!hasBox || control.text.empty() || (control.style & (BS_PUSHLIKE | BS_ICON | BS_BITMAP)) != 0) return {};

    const int room = control.rect.Width() - ScaleForDpi(kBoxAndGap, DpiOf(control.window.Handle()));
    const UINT format = (control.style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE;
    CWnd* window = CWnd::FromHandle(control.window.Handle());
    CClientDC dc{window};
    const ScopedSelection font{dc, window->GetFont()};
    CRect measured{0, 0, room, 0};
    dc.DrawText(control.text.c_str(), &measured, format | DT_CALCRECT);
    const int given = std::min<int>(measured.Width(), room);
    const int ink = DrawnTextWidth(dc, control.text.c_str(), room, format);
    if (ink <= given) return {};
    return control.Name() + " draws its label " + std::to_string(ink) + " pixels wide, and the box gives it " +
           std::to_string(given);
}

bool IsClosedCombo(const Control& control) {
    constexpr DWORD kComboTypeMask = 0x3;
    const bool combo = control.className == WC_COMBOBOX || control.className == WC_COMBOBOXEX;
    return combo && (control.style & kComboTypeMask) != CBS_SIMPLE;
}

// The fields and buttons whose middle line a closed combo box beside them keeps.
bool SharesRowWithCombo(const Control& control) {
    return control.className == WC_EDIT || control.className == kNumericEditClass ||
           control.className == DATETIMEPICK_CLASS || IsClosedCombo(control) || control.IsButton(BS_PUSHBUTTON) ||
           control.IsButton(BS_DEFPUSHBUTTON);
}

// The smallest group box around a control, or null: controls of one row stand in the same one.
HWND FrameAround(const Control& control, const std::vector<Control>& controls) {
    const Control* frame = nullptr;
    for (const Control& box : controls) {
        if (box.IsButton(BS_GROUPBOX) && box.window.Handle() != control.window.Handle() && box.Holds(control) &&
            (frame == nullptr || frame->Holds(box)))
            frame = &box;
    }
    return frame != nullptr ? frame->window.Handle() : nullptr;
}

// Twice the distance between the middle lines of a closed combo box and a control of its row, or 0 for a control that
// is not of its row.
int TwiceOffItsRow(const Control& combo, const Control& other, const std::vector<Control>& controls) {
    const bool beside = other.rect.right <= combo.rect.left || other.rect.left >= combo.rect.right;
    const bool level = other.rect.top < combo.rect.bottom && other.rect.bottom > combo.rect.top;
    if (!beside || !level || !SharesRowWithCombo(other)) return 0;
    if (FrameAround(combo, controls) != FrameAround(other, controls)) return 0;
    return std::abs((combo.rect.top + combo.rect.bottom) - (other.rect.top + other.rect.bottom));
}

// A template places controls in whole dialog units, which are more than a pixel: at 96 dpi the middle lines of a row
// may be a pixel apart, and half a pixel more where the units round. The pixel grows with the density.
int TwiceTheRoomOffARow(HWND window) {
    return 2 * ScaleForDpi(1, DpiOf(window)) + 1;
}

bool Overlap(const Control& a, const Control& b) {
    if (a.className == UPDOWN_CLASS || b.className == UPDOWN_CLASS) return false;
    if ((a.MayHoldOthers() && a.Holds(b)) || (b.MayHoldOthers() && b.Holds(a))) return false;
    return CRect{}.IntersectRect(a.rect, b.rect);
}

char MnemonicOf(const Control& control) {
    if (control.className == WC_STATIC && (control.style & SS_NOPREFIX) != 0) return 0;
    for (size_t at = control.text.find('&'); at < control.text.size(); at = control.text.find('&', at + 2)) {
        if (control.text[at + 1] != '&')
            return static_cast<char>(std::toupper(static_cast<BYTE>(control.text[at + 1])));
    }
    return 0;
}

// A page shares its keys with the dialogs around it.
void FindDoubledMnemonics(ui::Window dialog, Faults& faults) {
    std::map<char, std::string> owners;
    for (ui::Window window = dialog;; window = ::GetParent(window.Handle())) {
        for (const Control& control : IsDialog(window) ? VisibleControls(window) : std::vector<Control>{}) {
            const char key = MnemonicOf(control);
            if (key != 0 && !owners.emplace(key, control.Name()).second) {
                faults.push_back(control.Name() + " has the mnemonic of " + owners[key]);
            }
        }
        if ((::GetWindowLong(window.Handle(), GWL_STYLE) & WS_CHILD) == 0) break;
    }
}

void FindFaults(ui::Window dialog, Faults& faults) {
    const std::vector<Control> controls = VisibleControls(dialog);
    Control area{dialog};
    area.rect = CWnd::FromHandle(dialog.Handle())->GetClientRect();
    CWnd::FromHandle(dialog.Handle())->ClientToScreen(&area.rect);
    const bool scrolls = (area.style & (WS_HSCROLL | WS_VSCROLL)) != 0;

    for (auto control = controls.begin(); control != controls.end(); ++control) {
        if (IsTextClipped(*control)) faults.push_back(control->Name() + " is too small for its text");
        if (const std::string cut = CutLabel(*control); !cut.empty()) faults.push_back(cut);
        if (!scrolls && !area.Holds(*control)) faults.push_back(control->Name() + " reaches outside its dialog");
        for (auto other = control + 1; other != controls.end(); ++other) {
            if (Overlap(*control, *other)) faults.push_back(control->Name() + " overlaps " + other->Name());
        }
    }
    FindDoubledMnemonics(dialog, faults);
}

// A combo box's row holds its siblings and the controls of the panels beside it, which are dialogs.
void FindCombosOffTheirRows(ui::Window combo, Faults& faults) {
    const HWND parent = ::GetParent(combo.Handle());
    std::vector<Control> row = VisibleControls(parent);
    for (const Control& sibling : std::vector<Control>{row}) {
        const bool isPane = dynamic_cast<CView*>(CWnd::FromHandlePermanent(sibling.window.Handle())) != nullptr;
        if (!IsDialog(sibling.window) || isPane) continue;
        const std::vector<Control> inside = VisibleControls(sibling.window);
        row.insert(row.end(), inside.begin(), inside.end());
    }
    const Control closed{combo};
    const int allowed = TwiceTheRoomOffARow(combo.Handle());
    for (const Control& other : row) {
        if (const int twice = TwiceOffItsRow(closed, other, row); twice > allowed) {
            faults.push_back(closed.Name() + " is " + std::to_string(twice / 2) + (twice % 2 != 0 ? ".5" : "") +
                             " pixels off the middle of " + other.Name());
        }
    }
}

bool IsListWithHeadings(ui::Window window) {
    const LONG style = ::GetWindowLong(window.Handle(), GWL_STYLE);
    return window.ClassName() == WC_LISTVIEW && (style & LVS_TYPEMASK) == LVS_REPORT &&
           (style & LVS_NOCOLUMNHEADER) == 0 && window.IsVisible();
}

// The header draws a heading inside its edges, on both sides of a button and on the right of a flat heading, with a
// margin on each side of the text and of the picture; a column narrower than that cuts the text short.
void FindNarrowColumns(ui::Window list, Faults& faults) {
    const HWND header = ListView_GetHeader(list.Handle());
    if (header == nullptr) return;
    const int edge = ::GetSystemMetrics(SM_CXEDGE);
    const int edges = (::GetWindowLong(header, GWL_STYLE) & HDS_BUTTONS) != 0 ? 2 * edge : edge;
    const int margin = 3 * edge;
    CWnd* headerWindow = CWnd::FromHandle(header);
    CClientDC dc{headerWindow};
    const ScopedSelection font{dc, headerWindow->GetFont()};
    for (int column = 0; column < Header_GetItemCount(header); ++column) {
        char text[256] = {};
        HDITEMA item{.mask = HDI_TEXT | HDI_FORMAT | HDI_WIDTH, .pszText = text, .cchTextMax = sizeof text};
        const bool hasText = Header_GetItem(header, column, &item) && (item.fmt & HDF_STRING) != 0 && text[0] != '\0';
        if (!hasText || item.cxy == 0) continue;
        int needed = edges + 2 * margin + dc.GetTextExtent(text).cx;
        int pictureWidth = 0;
        int pictureHeight = 0;
        if ((item.fmt & HDF_IMAGE) != 0 &&
            ImageList_GetIconSize(Header_GetImageList(header), &pictureWidth, &pictureHeight))
            needed += pictureWidth + margin;
        if (item.cxy < needed) {
            faults.push_back("the column \"" + std::string{text} + "\" of " + Control{list}.Name() + " is " +
                             std::to_string(item.cxy) + " pixels wide, and its heading needs " +
                             std::to_string(needed));
        }
    }
}

void WritePng(HBITMAP picture, const CString& path) {
    constexpr CLSID kPngEncoder{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    const Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    const ScopeExit shutDown{[token] { Gdiplus::GdiplusShutdown(token); }};
    EXPECT_EQ(Gdiplus::Bitmap(picture, nullptr).Save(path.ToWide().c_str(), &kPngEncoder, nullptr), Gdiplus::Ok)
        << "Could not write " << path.Str();
}

}  // namespace

Faults LayoutFaults(ui::Window window) {
    Faults faults;
    std::vector<ui::Window> windows = window.Descendants();
    windows.push_back(window);
    for (const ui::Window& candidate : windows) {
        if (IsListWithHeadings(candidate)) FindNarrowColumns(candidate, faults);
        if (candidate.IsVisible() && IsClosedCombo(Control{candidate})) FindCombosOffTheirRows(candidate, faults);
        // A form view is a pane: its trees hide their borders beyond its edges and may lie on top of each other.
        const bool isPane = dynamic_cast<CView*>(CWnd::FromHandlePermanent(candidate.Handle())) != nullptr;
        if (!IsDialog(candidate) || isPane || !candidate.IsVisible()) continue;
        FindFaults(candidate, faults);
        // A dialog inside another window that is not a dialog is checked against that window's client area here.
        const HWND parent = ::GetParent(candidate.Handle());
        if ((::GetWindowLong(candidate.Handle(), GWL_STYLE) & WS_CHILD) != 0 && parent != nullptr &&
            !IsDialog(parent)) {
            Control area{parent};
            area.rect = CWnd::FromHandle(parent)->GetClientRect();
            CWnd::FromHandle(parent)->ClientToScreen(&area.rect);
            if (!area.Holds(Control{candidate}))
                faults.push_back(Control{candidate}.Name() + " reaches outside its window");
        }
    }
    return faults;
}

void Photograph(ui::Window window, const std::string& variant) {
    const char* folder = std::getenv("QUENMOOR_SCREENSHOTS");
    if (folder == nullptr || *folder == '\0') return;
    ::RedrawWindow(window.Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);

    const CRect area = CWnd::FromHandle(window.Handle())->GetWindowRect();
    CClientDC screen{nullptr};
    CBitmap picture;
    picture.CreateCompatibleBitmap(&screen, area.Width(), area.Height());
    {
        CDC canvas;
        canvas.CreateCompatibleDC(&screen);
        const ScopedSelection selection{canvas, picture};
        const auto copy = [&](HWND source) {
            const CWnd* object = CWnd::FromHandle(source);
            const CRect rect = object->GetWindowRect();
            ::BitBlt(canvas, rect.left - area.left, rect.top - area.top, rect.Width(), rect.Height(), CWindowDC{object},
                     0, 0, SRCCOPY);
        };
        copy(window.Handle());
        for (HWND over = ::GetAncestor(window.Handle(), GA_ROOT); (over = ::GetWindow(over, GW_HWNDPREV)) != nullptr;) {
            if (!::IsWindowVisible(over)) continue;
            ::RedrawWindow(over, nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
            copy(over);
        }
    }

    CString name =
        testing::UnitTest::GetInstance()->current_test_info()->name() + (variant.empty() ? "" : '-' + variant);
    name.Replace('/', '-');
    WritePng(picture, folder + ('\\' + name) + ".png");
}

void Check(ui::Window window, const std::string& variant) {
    Photograph(window, variant);
    for (const std::string& fault : LayoutFaults(window)) ADD_FAILURE() << variant << ": " << fault;
}

void Show(CDialog& dialog, const std::string& variant) {
    ui::RunDialog(dialog, [&](ui::Window window) { Check(window, variant); });
}

void Show(CPropertyPage& page, const std::string& variant) {
    ui::RunPage(page, [&](ui::Window sheet) { Check(sheet, variant); });
}

void Show(CPropertySheet& sheet, const std::string& variant) {
    ui::ExpectSheet([&](ui::Window window) {
        for (int index = 0; index < sheet.GetPageCount(); ++index) {
            sheet.SetActivePage(index);
            Check(window, variant + (variant.empty() ? "" : "-") + std::to_string(index + 1));
        }
    });
    sheet.DoModal();
}

}  // namespace gallery
