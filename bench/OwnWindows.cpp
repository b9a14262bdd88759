/*
 * Starts the console, walks its windows and writes them as one JSON record with bitmap files
 * beside it, from which a bare program can make the same windows. WriteStartWindows hands the main
 * window to a Recorder, which goes down through the children and then takes in the owned top-level
 * windows. For each window it gathers class, styles, place, font and text, and helpers chosen by
 * window class read what a system control holds. Windows refer to each other by their index in the
 * record, so a window is recorded before those that name it as parent or owner.
 */
#include "bench/OwnWindows.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>
#include <vector>

#include "bench/Measure.h"
#include "console/ConsoleApp.h"
#include "console/MainFrame.h"

namespace bench {
namespace {

using nlohmann::json;

// The console as its program starts it: the frame where the system places it, with the window of its first job.
class StartingConsole : public ConsoleApp {
public:
    // The main window has to exist before it starts its first job and is shown. The pump at the
    // end handles the messages that this posts, so the windows are settled when they are recorded.
    StartingConsole() {
        MainFrame* const frame = OpenMainWindow();
        Require(frame != nullptr, "the console's main window");
        frame->AutoStart();
        frame->Reveal();
        AfxPumpWaitingMessages();
    }
    StartingConsole(const StartingConsole&) = delete;
    StartingConsole& operator=(const StartingConsole&) = delete;
    ~StartingConsole() override { m_pMainWnd->SendMessage(WM_CLOSE); }
};

// Texts are stored as UTF-8, as JSON wants them.
std::string Utf8(std::wstring_view wide) {
    // The conversion fails for a length of 0, so empty text is answered here.
    if (wide.empty()) return {};
    // The first call only measures and the second fills. With the length given, no terminator is
    // counted: one accented Latin letter makes a string of two bytes.
    std::string utf8(::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr),
                     '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), int(utf8.size()), nullptr, nullptr);
    return utf8;
}

// Windows converts between code pages only by way of UTF-16, so the text is widened from the
// system's code page first.
std::string Utf8(std::string_view ansi) {
    if (ansi.empty()) return {};
    std::wstring wide(::MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), nullptr, 0), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), wide.data(), int(wide.size()));
    return Utf8(std::wstring_view{wide});
}

std::string ClassOf(HWND window) {
    // A window class name has at most 256 characters, so names are not cut in practice.
    char name[256] = "";
    ::GetClassName(window, name, sizeof name);
    return name;
}

// Ignores case, as the system does with class names. The view is copied into a string because the
// comparison needs a terminating null.
bool IsClass(HWND window, std::string_view name) {
    return ::lstrcmpiA(ClassOf(window).c_str(), std::string{name}.c_str()) == 0;
}

std::string TextOf(HWND window) {
    // A static or a button paints the text that the system keeps for it; some of the console's answer WM_GETTEXT
    // with nothing while they are hidden or disabled.
    if (IsClass(window, WC_STATIC) || IsClass(window, WC_BUTTON)) {
        // Takes at most 1023 characters; the string is then cut to the length that the call
        // returns.
        std::wstring text(1024, L'\0');
        text.resize(::InternalGetWindowText(window, text.data(), int(text.size())));
        return Utf8(std::wstring_view{text});
    }
    // One more than the length, for the terminator. The call may promise more than it delivers, so
    // the string is cut to what was really copied.
    std::string text(::GetWindowTextLength(window) + 1, '\0');
    text.resize(::GetWindowText(window, text.data(), int(text.size())));
    return Utf8(std::string_view{text});
}

// The windows that a control of the system makes inside itself: those come with the control.
bool IsMadeByItsParent(HWND child, HWND parent) {
    // Parent first, child second. An edit inside a combo box is therefore left out, while the same
    // edit directly in a dialog is recorded.
    static constexpr std::pair<const char*, const char*> kOwnChildren[] = {{WC_COMBOBOX, WC_EDIT},
                                                                           {WC_COMBOBOX, "ComboLBox"},
                                                                           {WC_LISTVIEW, WC_HEADER},
                                                                           {WC_LISTVIEW, WC_EDIT},
                                                                           {WC_TREEVIEW, WC_EDIT},
                                                                           {WC_TABCONTROL, UPDOWN_CLASS},
                                                                           {DATETIMEPICK_CLASS, UPDOWN_CLASS},
                                                                           {DATETIMEPICK_CLASS, WC_EDIT},
                                                                           {DATETIMEPICK_CLASS, WC_BUTTON},
                                                                           {MONTHCAL_CLASS, UPDOWN_CLASS},
                                                                           {MONTHCAL_CLASS, WC_EDIT},
                                                                           {WC_COMBOBOXEX, WC_COMBOBOX}};
    return std::ranges::any_of(
        kOwnChildren, [&](const auto& pair) { return IsClass(parent, pair.first) && IsClass(child, pair.second); });
}

// The tips that a control of the system makes for itself.
HWND OwnTipsOf(HWND control) {
    static constexpr std::pair<const char*, UINT> kTipMessages[] = {{WC_TREEVIEW, TVM_GETTOOLTIPS},
                                                                    {WC_LISTVIEW, LVM_GETTOOLTIPS},
                                                                    {TOOLBARCLASSNAME, TB_GETTOOLTIPS},
                                                                    {WC_TABCONTROL, TCM_GETTOOLTIPS}};
    for (const auto& [className, message] : kTipMessages) {
        // Null when the control has no tips. The messages are sent only to their own class, as
        // another class may give the same number another meaning.
        if (IsClass(control, className)) return reinterpret_cast<HWND>(::SendMessage(control, message, 0, 0));
    }
    return nullptr;
}

// The pictures of the image lists, written as bitmap files beside the record, from which the bare program loads them
// as the console loads its own from the resource library. Images with an alpha channel keep it, as they are drawn by
// blending; the others stand on a key colour for their transparent parts, as they are drawn through a mask.
class Pictures {
public:
    explicit Pictures(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // Has three kinds of answer: null without a list, only the measures for an empty list, and
    // otherwise also the alpha flag and the path of the picture. A reader has to expect "picture"
    // to be absent.
    json Of(HIMAGELIST images) {
        if (images == nullptr) return nullptr;
        int width = 0;
        int height = 0;
        ImageList_GetIconSize(images, &width, &height);
        const SIZE image{width, height};
        const int count = ImageList_GetImageCount(images);
        json fields{{"width", image.cx}, {"height", image.cy}, {"count", count}};
        if (count == 0) return fields;
        // Reads the raw pixels first, because only they tell whether there is alpha. One pixel
        // with a nonzero fourth byte makes the whole strip count as alpha; if there is none, the
        // strip is made again on the key colour.
        std::vector<RGBQUAD> strip = PixelsOf(images, image, count);
        const bool alpha = std::ranges::any_of(strip, [](RGBQUAD pixel) { return pixel.rgbReserved != 0; });
        if (!alpha) strip = OnKeyColour(images, image, count);
        fields["alpha"] = alpha;
        // The images stand in one row: three of 16 by 16 make a picture of 48 by 16.
        fields["picture"] = Write(strip, {image.cx * count, image.cy});
        return fields;
    }

private:
    // A strip of 32-bit pixels, bottom row first, as a bitmap file has them.
    static BITMAPINFOHEADER HeaderOf(SIZE strip) {
        // A positive height means bottom row first and a negative one top row first. PixelsOf uses
        // the negative form to read, and the files are written with the positive one.
        return {.biSize = sizeof(BITMAPINFOHEADER),
                .biWidth = strip.cx,
                .biHeight = strip.cy,
                .biPlanes = 1,
                .biBitCount = 32,
                .biCompression = BI_RGB};
    }

    // The images as the list holds them, side by side.
    static std::vector<RGBQUAD> PixelsOf(HIMAGELIST images, SIZE image, int count) {
        // The images of a list share one bitmap, so the first image's information is enough to get
        // at it; rcImage tells where each image lies in it.
        IMAGEINFO first{};
        ImageList_GetImageInfo(images, 0, &first);
        BITMAP whole{};
        ::GetObject(first.hbmImage, sizeof whole, &whole);
        // The height is negated to get the top row first, so that a row number in source matches
        // the coordinates of rcImage.
        BITMAPINFOHEADER header = HeaderOf({whole.bmWidth, -whole.bmHeight});
        std::vector<RGBQUAD> source(size_t(whole.bmWidth) * whole.bmHeight);
        // The conversion to 32 bits needs a device context, and the screen's serves; nothing is
        // drawn on it.
        HDC const screen = ::GetDC(nullptr);
        ::GetDIBits(screen, first.hbmImage, 0, whole.bmHeight, source.data(), reinterpret_cast<BITMAPINFO*>(&header),
                    DIB_RGB_COLORS);
        ::ReleaseDC(nullptr, screen);
        std::vector<RGBQUAD> strip(size_t(image.cx) * count * image.cy);
        for (int index = 0; index < count; ++index) {
            IMAGEINFO info{};
            ImageList_GetImageInfo(images, index, &info);
            for (int row = 0; row < image.cy; ++row) {
                // Row times bitmap width plus left edge: in a bitmap 64 pixels wide, row 2 of an
                // image at left 16 and top 0 starts at 2 * 64 + 16 = 144.
                const RGBQUAD* from = &source[size_t(info.rcImage.top + row) * whole.bmWidth + info.rcImage.left];
                // Turns the rows upside down for the file. With three images of 16 by 16, the top
                // row of image 1 goes to 15 * 48 + 16 = 736, in the last row of the strip.
                std::copy_n(from, image.cx, &strip[size_t(image.cy - 1 - row) * image.cx * count + index * image.cx]);
            }
        }
        return strip;
    }

    static std::vector<RGBQUAD> OnKeyColour(HIMAGELIST images, SIZE image, int count) {
        // The height is positive, so the section already has the row order that PixelsOf produces
        // by hand.
        BITMAPINFOHEADER header = HeaderOf({image.cx * count, image.cy});
        void* bits = nullptr;
        HDC const paint = ::CreateCompatibleDC(nullptr);
        HBITMAP const strip =
            ::CreateDIBSection(paint, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
        // Kept to be selected again at the end, as a bitmap must not be deleted while it is
        // selected into a device context.
        HGDIOBJ const before = ::SelectObject(paint, strip);
        const RECT all{0, 0, image.cx * count, image.cy};
        HBRUSH const key = ::CreateSolidBrush(kTransparentKey);
        ::FillRect(paint, &all, key);
        ::DeleteObject(key);
        for (int index = 0; index < count; ++index) {
            // Draws through the image's mask, so the key colour stays where the image is
            // transparent.
            ImageList_Draw(images, index, paint, index * image.cx, 0, ILD_TRANSPARENT);
        }
        ::GdiFlush();
        // GDI may hold back drawing, so the pixels are read only after the flush. They belong to
        // the section, so they are copied before it is deleted.
        const auto* pixels = static_cast<const RGBQUAD*>(bits);
        std::vector<RGBQUAD> copy(pixels, pixels + size_t(image.cx) * count * image.cy);
        ::SelectObject(paint, before);
        ::DeleteObject(strip);
        ::DeleteDC(paint);
        return copy;
    }

    std::string Write(const std::vector<RGBQUAD>& strip, SIZE size) {
        const BITMAPINFOHEADER header = HeaderOf(size);
        // Rows of 32-bit pixels need no padding: 48 by 16 pixels are 768 * 4 = 3072 bytes.
        const DWORD bytes = DWORD(strip.size()) * sizeof(RGBQUAD);
        // The shift binds before the "or", so the two bytes in the file are B and then M. The
        // pixels start after both headers, at 14 + 40 = 54.
        const BITMAPFILEHEADER fileHeader{.bfType = 'B' | 'M' << 8,
                                          .bfSize = DWORD(sizeof(BITMAPFILEHEADER) + sizeof header + bytes),
                                          .bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof header};
        // The counter goes on over all lists of a recorder, so no picture overwrites another of
        // the same run.
        const auto file = m_folder / ("start-picture-" + std::to_string(m_written++) + ".bmp");
        std::ofstream out{file, std::ios::binary};
        out.write(reinterpret_cast<const char*>(&fileHeader), sizeof fileHeader)
            .write(reinterpret_cast<const char*>(&header), sizeof header)
            .write(reinterpret_cast<const char*>(strip.data()), bytes);
        Require(bool(out), "the pictures of the console's image lists written down");
        // The path goes into the JSON record, hence UTF-8.
        return Utf8(std::wstring_view{file.wstring()});
    }

    std::filesystem::path m_folder;
    // Pictures written so far, and so the number of the next one.
    int m_written = 0;
};

// Each of the console's fonts has a number, so that the bare program creates as many of them as the console has: the
// system creates one for each dialog, from its template.
json FontOf(HWND window, std::map<HFONT, int>& numbers) {
    const auto font = reinterpret_cast<HFONT>(::SendMessage(window, WM_GETFONT, 0, 0));
    LOGFONT face{};
    // A window that uses the system font answers null, and its record then has no font.
    if (font == nullptr || ::GetObject(font, sizeof face, &face) == 0) return nullptr;
    // The new number is the size of the map before the insertion, and a known font keeps its own:
    // fonts A, B, A give 0, 1, 0.
    return {{"number", numbers.try_emplace(font, int(numbers.size())).first->second},
            {"height", face.lfHeight},
            {"weight", face.lfWeight},
            {"italic", face.lfItalic},
            {"underline", face.lfUnderline},
            {"charset", face.lfCharSet},
            {"face", Utf8(face.lfFaceName)}};
}

// Called with TVI_ROOT for the whole tree, then by itself for the children of each item. The
// siblings keep their order, and an item without children gets an empty array.
json TreeItems(HWND tree, HTREEITEM parent) {
    json items = json::array();
    for (HTREEITEM item = TreeView_GetChild(tree, parent); item != nullptr;
         item = TreeView_GetNextSibling(tree, item)) {
        char text[MAX_PATH] = "";
        // The mask asks for the state image as well, which is where a tree keeps its tick boxes,
        // along with expanded, bold and selected.
        TVITEM fields{.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_CHILDREN,
                      .hItem = item,
                      .stateMask = TVIS_EXPANDED | TVIS_STATEIMAGEMASK | TVIS_BOLD | TVIS_SELECTED,
                      .pszText = text,
                      .cchTextMax = sizeof text};
        TreeView_GetItem(tree, &fields);
        items.push_back({{"text", Utf8(text)},
                         {"image", fields.iImage},
                         {"selectedImage", fields.iSelectedImage},
                         {"state", fields.state},
                         {"children", fields.cChildren},
                         {"items", TreeItems(tree, item)}});
    }
    return items;
}

json ListContents(HWND list, Pictures& pictures) {
    json columns = json::array();
    // The number of columns is not asked for; the loop ends at the first index that the list
    // refuses.
    for (int column = 0;; ++column) {
        char text[MAX_PATH] = "";
        LVCOLUMN fields{.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT, .pszText = text, .cchTextMax = sizeof text};
        if (!ListView_GetColumn(list, column, &fields)) break;
        columns.push_back({{"text", Utf8(text)}, {"width", fields.cx}, {"format", fields.fmt}});
    }
    json rows = json::array();
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        LVITEM item{.mask = LVIF_IMAGE, .iItem = row};
        ListView_GetItem(list, &item);
        json texts = json::array();
        // A list without columns still has a text for each item, so at least column 0 is read.
        for (int column = 0; column < std::max<int>(1, int(columns.size())); ++column) {
            char text[MAX_PATH] = "";
            ListView_GetItemText(list, row, column, text, sizeof text);
            texts.push_back(Utf8(text));
        }
        rows.push_back({{"image", item.iImage}, {"texts", texts}});
    }
    return {{"columns", columns},
            {"rows", rows},
            {"extendedStyle", ListView_GetExtendedListViewStyle(list)},
            {"background", ListView_GetBkColor(list)},
            {"smallImages", pictures.Of(ListView_GetImageList(list, LVSIL_SMALL))},
            {"normalImages", pictures.Of(ListView_GetImageList(list, LVSIL_NORMAL))},
            {"stateImages", pictures.Of(ListView_GetImageList(list, LVSIL_STATE))}};
}

// Combo boxes and list boxes answer the same three questions under different message numbers, so
// the caller passes those in: how many strings, how long is one, and what is its text.
json StringsOf(HWND window, UINT countMessage, UINT lengthMessage, UINT textMessage) {
    json strings = json::array();
    const auto count = int(::SendMessage(window, countMessage, 0, 0));
    for (int index = 0; index < count; ++index) {
        // An error answer is negative and becomes 0 here, so the buffer never has less than the
        // byte for the terminator.
        std::string text(std::max<LRESULT>(0, ::SendMessage(window, lengthMessage, index, 0)) + 1, '\0');
        ::SendMessage(window, textMessage, index, reinterpret_cast<LPARAM>(text.data()));
        // Passing c_str() ends the text at its terminator and leaves the spare byte out.
        strings.push_back(Utf8(text.c_str()));
    }
    return strings;
}

json TabContents(HWND tabs) {
    json texts = json::array();
    for (int tab = 0; tab < TabCtrl_GetItemCount(tabs); ++tab) {
        char text[MAX_PATH] = "";
        TCITEM item{.mask = TCIF_TEXT, .pszText = text, .cchTextMax = sizeof text};
        TabCtrl_GetItem(tabs, tab, &item);
        texts.push_back(Utf8(text));
    }
    // A tab strip may be given a least width for its tabs, which it does not tell; its narrowest tab has it.
    int narrowest = 0;
    for (int tab = 0; tab < TabCtrl_GetItemCount(tabs); ++tab) {
        RECT place{};
        TabCtrl_GetItemRect(tabs, tab, &place);
        // The first tab sets the value and later ones can only lower it: widths of 80, 64 and 96
        // give 64. Without tabs it stays 0.
        narrowest = tab == 0 ? place.right - place.left : std::min<int>(narrowest, place.right - place.left);
    }
    return {{"tabs", texts}, {"selected", TabCtrl_GetCurSel(tabs)}, {"leastWidth", narrowest}};
}

json StatusContents(HWND bar) {
    std::array<int, 16> edges{};
    const auto count = int(::SendMessage(bar, SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data())));
    json parts = json::array();
    for (int part = 0; part < count; ++part) {
        // The low word is the length; the high word tells how the part is drawn and must not be
        // added to it.
        std::string text(LOWORD(::SendMessage(bar, SB_GETTEXTLENGTH, part, 0)) + 1, '\0');
        ::SendMessage(bar, SB_GETTEXT, part, reinterpret_cast<LPARAM>(text.data()));
        // The right edge is as the bar gives it, where -1 means that the part runs to the end of
        // the bar.
        parts.push_back({{"right", edges[part]}, {"text", Utf8(text.c_str())}});
    }
    return {{"parts", parts}};
}

json ToolbarContents(HWND bar, Pictures& pictures) {
    json buttons = json::array();
    for (int index = 0; index < int(::SendMessage(bar, TB_BUTTONCOUNT, 0, 0)); ++index) {
        TBBUTTON button{};
        ::SendMessage(bar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
        char text[256] = "";
        // Entries with command 0, such as separators, have no text to ask for and keep the empty
        // one.
        if (button.idCommand != 0) {
            ::SendMessage(bar, TB_GETBUTTONTEXT, button.idCommand, reinterpret_cast<LPARAM>(text));
        }
        buttons.push_back({{"image", button.iBitmap},
                           {"command", button.idCommand},
                           {"state", button.fsState},
                           {"style", button.fsStyle},
                           {"text", Utf8(text)}});
    }
    // One number carries both measures: 0x00160017 is a button 23 wide and 22 high.
    const auto size = DWORD(::SendMessage(bar, TB_GETBUTTONSIZE, 0, 0));
    return {{"buttons", buttons},
            {"extendedStyle", ::SendMessage(bar, TB_GETEXTENDEDSTYLE, 0, 0)},
            {"buttonWidth", LOWORD(size)},
            {"buttonHeight", HIWORD(size)},
            {"images", pictures.Of(reinterpret_cast<HIMAGELIST>(::SendMessage(bar, TB_GETIMAGELIST, 0, 0)))}};
}

// What a control of the system shows beside its text, for the kinds that the job window uses.
json ContentsOf(HWND window, Pictures& pictures) {
    // The class decides which questions are asked, as each control has its own messages. A window
    // of another class falls through to the null at the end.
    if (IsClass(window, WC_TREEVIEW)) {
        return {{"items", TreeItems(window, TVI_ROOT)},
                {"images", pictures.Of(TreeView_GetImageList(window, TVSIL_NORMAL))},
                {"stateImages", pictures.Of(TreeView_GetImageList(window, TVSIL_STATE))}};
    }
    if (IsClass(window, WC_LISTVIEW)) return ListContents(window, pictures);
    // Without this style an owner-drawn combo box stores plain numbers instead of strings, and
    // asking for its texts would not give text. Such a box ends up with null contents, and so does
    // a list box below.
    if (IsClass(window, WC_COMBOBOX) && (::GetWindowLong(window, GWL_STYLE) & CBS_HASSTRINGS) != 0) {
        return {{"strings", StringsOf(window, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT)},
                {"selected", ::SendMessage(window, CB_GETCURSEL, 0, 0)}};
    }
    if (IsClass(window, WC_LISTBOX) && (::GetWindowLong(window, GWL_STYLE) & LBS_HASSTRINGS) != 0) {
        return {{"strings", StringsOf(window, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT)},
                {"selected", ::SendMessage(window, LB_GETCURSEL, 0, 0)}};
    }
    if (IsClass(window, WC_TABCONTROL)) return TabContents(window);
    if (IsClass(window, STATUSCLASSNAME)) return StatusContents(window);
    if (IsClass(window, TOOLBARCLASSNAME)) return ToolbarContents(window, pictures);
    if (IsClass(window, WC_BUTTON)) return {{"check", ::SendMessage(window, BM_GETCHECK, 0, 0)}};
    if (IsClass(window, UPDOWN_CLASS)) {
        // The range comes back through two pointers, so both have to exist before the message is
        // sent.
        int low = 0;
        int high = 0;
        ::SendMessage(window, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
        return {{"low", low}, {"high", high}, {"position", ::SendMessage(window, UDM_GETPOS32, 0, 0)}};
    }
    return nullptr;
}

// A submenu is recorded by the same method inside its item. For a window without a menu the count
// is -1, so the result is an empty array.
json MenuOf(HMENU menu) {
    json items = json::array();
    for (int index = 0; index < ::GetMenuItemCount(menu); ++index) {
        char text[256] = "";
        // The call needs cbSize to know the structure, and cch to know the room in text. Items are
        // asked for by position, because separators and submenus need not have a useful command
        // number.
        MENUITEMINFO item{.cbSize = sizeof item,
                          .fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING,
                          .dwTypeData = text,
                          .cch = sizeof text};
        ::GetMenuItemInfo(menu, index, TRUE, &item);
        items.push_back({{"text", Utf8(text)},
                         {"type", item.fType},
                         {"state", item.fState},
                         {"command", item.wID},
                         {"items", item.hSubMenu ? MenuOf(item.hSubMenu) : json::array()}});
    }
    return items;
}

// What the bare program needs to register a window's class again, which it does for the classes that it does not know:
// those of the console's own windows.
json ClassFields(HWND window) {
    const auto background = reinterpret_cast<HBRUSH>(::GetClassLongPtr(window, GCLP_HBRBACKGROUND));
    int colour = -1;
    for (int index = 0; index <= COLOR_MENUBAR; ++index) {
        // A class may hold its background as a brush or as a colour number plus one: COLOR_WINDOW,
        // which is 5, can be stored as 6. Both forms are compared, and -1 remains for a background
        // that is no system colour.
        if (background == ::GetSysColorBrush(index) || background == reinterpret_cast<HBRUSH>(INT_PTR{index + 1})) {
            colour = index;
        }
    }
    // An edit control answers its limit; a window of our own that is an edit underneath is one to the bare program.
    const bool edit = ::SendMessage(window, EM_GETLIMITTEXT, 0, 0) != 0;
    return {{"style", ::GetClassLong(window, GCL_STYLE)}, {"background", colour}, {"edit", edit}};
}

// Where a window is made. A drop-down combo box is made as tall as it is with its list open, as its template has it.
RECT PlaceOf(HWND window) {
    RECT place{};
    ::GetWindowRect(window, &place);
    // The type is in the two lowest style bits: simple is 1, drop-down 2 and drop-down list 3, so
    // the mask of 3 gets all of it. A simple box always shows its list, so its window already has
    // the full height.
    if (IsClass(window, WC_COMBOBOX) && (::GetWindowLong(window, GWL_STYLE) & CBS_DROPDOWNLIST) != CBS_SIMPLE) {
        RECT open{};
        ::SendMessage(window, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&open));
        // Takes the lower of the two edges, so the place never gets smaller than the window
        // itself.
        place.bottom = std::max(place.bottom, open.bottom);
    }
    return place;
}

// Keeps the record and what is shared between its windows: indices, font numbers and pictures. Add
// is for a window whose place in the tree is known, AddOwned for candidates from the enumeration,
// which it sorts out before it calls Add.
class Recorder {
public:
    explicit Recorder(const std::filesystem::path& folder) : m_pictures(folder) {}

    // Read from outside as well: WriteStartWindows watches its size to see whether a pass found
    // something new.
    json windows = json::array();

    void Add(HWND window, HWND parent, HWND owner) {
        RECT place = PlaceOf(window);
        // A child's place is given relative to its parent's client area, while a top-level window
        // keeps screen coordinates. A child at 110, 80 in a parent whose client area begins at
        // 100, 50 gets 10, 30.
        if (parent != nullptr) ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
        // The size before the insertion is the index of the new entry. It is noted before the
        // children are visited, as they look up their parent.
        m_indexOf[window] = int(windows.size());
        // An edit with more than 4096 characters is recorded with empty text. A number of its own
        // is taken only from a child, because for a top-level window that value is no control id.
        windows.push_back({{"class", ClassOf(window)},
                           {"windowClass", ClassFields(window)},
                           {"text", IsClass(window, WC_EDIT) && ::GetWindowTextLength(window) > 4096 ? std::string{}
                                                                                                     : TextOf(window)},
                           {"style", DWORD(::GetWindowLong(window, GWL_STYLE))},
                           {"exStyle", DWORD(::GetWindowLong(window, GWL_EXSTYLE))},
                           {"id", parent ? ::GetDlgCtrlID(window) : 0},
                           {"rect", {place.left, place.top, place.right, place.bottom}},
                           {"parent", IndexOf(parent)},
                           {"owner", IndexOf(owner)},
                           {"font", FontOf(window, m_fontNumbers)},
                           {"contents", ContentsOf(window, m_pictures)}});
        // Remembered so that AddOwned passes over them, since the bare control makes its own tips
        // again.
        if (HWND const tips = OwnTipsOf(window)) m_controlTips.insert(tips);
        // The children come in z-order, the topmost first, and the record keeps that order.
        for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            // Leaving a child out leaves out everything below it too.
            if (!IsMadeByItsParent(child, window)) Add(child, window, nullptr);
        }
    }

    // A window that is top-level but belongs to one of the recorded ones: tips, pop-ups. The system gives them the
    // top-level window as owner, whatever window made them; the lists of combo boxes and the calendars of date pickers
    // come with their controls.
    void AddOwned(HWND window) {
        HWND const owner = ::GetWindow(window, GW_OWNER);
        // The first test keeps repeated passes from recording a window twice. A window whose owner
        // is not recorded yet is only put off, as a later pass can find the owner in the map.
        if (m_indexOf.contains(window) || m_controlTips.contains(window) || !m_indexOf.contains(owner) ||
            IsClass(window, "ComboLBox") || IsClass(window, MONTHCAL_CLASS)) {
            return;
        }
        Add(window, nullptr, owner);
    }

    // Gives -1 for null too, as null is never recorded; so -1 in the record means no parent or no
    // owner.
    int IndexOf(HWND window) const {
        const auto found = m_indexOf.find(window);
        return found == m_indexOf.end() ? -1 : found->second;
    }

private:
    std::map<HWND, int> m_indexOf;
    std::set<HWND> m_controlTips;
    // Shared by all windows, so that two windows with one font get the same number.
    std::map<HFONT, int> m_fontNumbers;
    Pictures m_pictures;
};

}  // namespace

void WriteStartWindows(const std::filesystem::path& file) {
    // Lives to the end of the function, since everything below asks its open windows.
    const StartingConsole console;
    HWND const frame = console.m_pMainWnd->GetSafeHwnd();
    // The pictures go into the folder of the record.
    Recorder recorder{file.parent_path()};
    recorder.Add(frame, nullptr, nullptr);
    // A system callback cannot capture, so the recorder travels in the LPARAM. Returning TRUE
    // keeps the enumeration going.
    const auto addOwned = [](HWND window, LPARAM recorder) CALLBACK {
        reinterpret_cast<Recorder*>(recorder)->AddOwned(window);
        return TRUE;
    };
    // A pop-up's owner may itself be a pop-up found later in the list.
    for (size_t before = 0; before != recorder.windows.size();) {
        // Passes repeat until one adds nothing. If the frame owns A, A owns B and B is listed
        // first, the first pass adds A, the second B, and the third ends the loop.
        before = recorder.windows.size();
        ::EnumThreadWindows(::GetCurrentThreadId(), addOwned, reinterpret_cast<LPARAM>(&recorder));
    }
    WINDOWPLACEMENT placement{.length = sizeof placement};
    ::GetWindowPlacement(frame, &placement);
    const json start{{"windows", recorder.windows}, {"menu", MenuOf(::GetMenu(frame))}, {"show", placement.showCmd}};
    // The main window alone would make one entry, so more than one shows that the walk found
    // something besides it.
    Require(recorder.windows.size() > 1, "the console's windows found");
    Require(bool(std::ofstream{file} << start.dump()), "the console's windows written down");
}

}  // namespace bench
