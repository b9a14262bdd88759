// The second floor of the case "start": bare Win32 code that makes and paints the windows that the console's start
// makes, as bench.exe wrote them down (class, styles, text, place, font, contents), with none of the module's code.
// What the console takes beyond it is what the module and its libraries add to what the system charges for the windows.
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/Win32.h"

namespace {

using nlohmann::json;

HWND g_frame = nullptr;
HWND g_mdiClient = nullptr;
bool g_makingFrame = false;

// The program's own classes: the frame and the window of a job behave as such; every other window paints its
// background and nothing else.
LRESULT CALLBACK BareProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_makingFrame && g_frame == nullptr) g_frame = window;
    if (window == g_frame) {
        // The frame's bars and its client keep the places that the console gave them.
        if (message == WM_SIZE) return ::DefWindowProc(window, message, wParam, lParam);
        return ::DefFrameProc(window, g_mdiClient, message, wParam, lParam);
    }
    if ((::GetWindowLong(window, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0) {
        return ::DefMDIChildProc(window, message, wParam, lParam);
    }
    return ::DefWindowProc(window, message, wParam, lParam);
}

std::string Ansi(const json& utf8Text) {
    const std::string utf8 = utf8Text.get<std::string>();
    if (utf8.empty()) return {};
    std::wstring wide(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), int(wide.size()));
    std::string ansi(::WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr),
                     '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), ansi.data(), int(ansi.size()), nullptr, nullptr);
    return ansi;
}

void RegisterOwnClass(const std::string& name, const json& fields) {
    WNDCLASS windowClass{};
    if (::GetClassInfo(::GetModuleHandle(nullptr), name.c_str(), &windowClass)) return;
    if (fields["edit"].get<bool>()) {
        ::GetClassInfo(nullptr, WC_EDIT, &windowClass);
    } else {
        const int colour = fields["background"];
        windowClass = {.lpfnWndProc = BareProcedure,
                       .hCursor = ::LoadCursor(nullptr, IDC_ARROW),
                       .hbrBackground = colour < 0 ? nullptr : ::GetSysColorBrush(colour)};
    }
    windowClass.style = fields["style"].get<UINT>() & ~CS_GLOBALCLASS;
    windowClass.hInstance = ::GetModuleHandle(nullptr);
    windowClass.lpszClassName = name.c_str();
    ::RegisterClass(&windowClass);
}

HFONT FontOf(const json& fields) {
    static std::map<std::string, HFONT> fonts;
    HFONT& font = fonts[fields.dump()];
    if (font == nullptr) {
        LOGFONT face{.lfHeight = fields["height"],
                     .lfWeight = fields["weight"],
                     .lfItalic = fields["italic"],
                     .lfUnderline = fields["underline"],
                     .lfCharSet = fields["charset"]};
        lstrcpynA(face.lfFaceName, Ansi(fields["face"]).c_str(), LF_FACESIZE);
        font = ::CreateFontIndirect(&face);
    }
    return font;
}

// Images of the recorded size and number, clear where the console's are; what they show costs the same to draw.
HIMAGELIST ImagesLike(const json& fields) {
    if (fields.is_null()) return nullptr;
    const int width = fields["width"];
    const int height = fields["height"];
    const int count = fields["count"];
    HIMAGELIST images = ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, count, 0);
    if (count == 0) return images;
    HDC const screen = ::GetDC(nullptr);
    HBITMAP const colours = ::CreateCompatibleBitmap(screen, width * count, height);
    HBITMAP const mask = ::CreateBitmap(width * count, height, 1, 1, nullptr);
    HDC const paint = ::CreateCompatibleDC(screen);
    const RECT all{0, 0, width * count, height};
    HGDIOBJ const before = ::SelectObject(paint, colours);
    ::FillRect(paint, &all, ::GetSysColorBrush(COLOR_WINDOW));
    ::SelectObject(paint, mask);
    ::FillRect(paint, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SelectObject(paint, before);
    ImageList_Add(images, colours, mask);
    ::DeleteDC(paint);
    ::DeleteObject(mask);
    ::DeleteObject(colours);
    ::ReleaseDC(nullptr, screen);
    return images;
}

void FillTree(HWND tree, HTREEITEM parent, const json& items) {
    for (const json& fields : items) {
        std::string text = Ansi(fields["text"]);
        TVINSERTSTRUCT item{.hParent = parent,
                            .hInsertAfter = TVI_LAST,
                            .item{.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_CHILDREN,
                                  .state = fields["state"],
                                  .stateMask = TVIS_EXPANDED | TVIS_STATEIMAGEMASK | TVIS_BOLD,
                                  .pszText = text.data(),
                                  .iImage = fields["image"],
                                  .iSelectedImage = fields["selectedImage"],
                                  .cChildren = fields["children"]}};
        FillTree(tree, TreeView_InsertItem(tree, &item), fields["items"]);
    }
}

void FillList(HWND list, const json& contents) {
    ListView_SetExtendedListViewStyle(list, contents["extendedStyle"].get<DWORD>());
    ListView_SetImageList(list, ImagesLike(contents["smallImages"]), LVSIL_SMALL);
    ListView_SetImageList(list, ImagesLike(contents["normalImages"]), LVSIL_NORMAL);
    ListView_SetImageList(list, ImagesLike(contents["stateImages"]), LVSIL_STATE);
    int index = 0;
    for (const json& fields : contents["columns"]) {
        std::string text = Ansi(fields["text"]);
        LVCOLUMN column{.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT,
                        .fmt = fields["format"],
                        .cx = fields["width"],
                        .pszText = text.data()};
        ListView_InsertColumn(list, index++, &column);
    }
    int row = 0;
    for (const json& fields : contents["rows"]) {
        int column = 0;
        for (const json& cell : fields["texts"]) {
            std::string text = Ansi(cell);
            LVITEM item{.mask = LVIF_TEXT | (column == 0 ? UINT{LVIF_IMAGE} : 0u),
                        .iItem = row,
                        .iSubItem = column,
                        .pszText = text.data(),
                        .iImage = fields["image"]};
            ::SendMessage(list, column++ == 0 ? LVM_INSERTITEM : LVM_SETITEMTEXT, row, reinterpret_cast<LPARAM>(&item));
        }
        ++row;
    }
}

void FillStrings(HWND control, UINT addMessage, UINT selectMessage, const json& contents) {
    for (const json& text : contents["strings"]) {
        ::SendMessage(control, addMessage, 0, reinterpret_cast<LPARAM>(Ansi(text).c_str()));
    }
    ::SendMessage(control, selectMessage, contents["selected"].get<WPARAM>(), 0);
}

void FillToolbar(HWND bar, const json& contents) {
    ::SendMessage(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessage(bar, TB_SETEXTENDEDSTYLE, 0, contents["extendedStyle"].get<LPARAM>());
    ::SendMessage(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(ImagesLike(contents["images"])));
    std::vector<TBBUTTON> buttons;
    std::vector<std::string> texts;
    texts.reserve(contents["buttons"].size());
    for (const json& fields : contents["buttons"]) {
        texts.push_back(Ansi(fields["text"]));
        buttons.push_back({.iBitmap = fields["image"],
                           .idCommand = fields["command"],
                           .fsState = fields["state"],
                           .fsStyle = fields["style"],
                           .iString = texts.back().empty() ? -1 : reinterpret_cast<INT_PTR>(texts.back().c_str())});
    }
    ::SendMessage(bar, TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    ::SendMessage(bar, TB_SETBUTTONSIZE, 0, MAKELPARAM(contents["buttonWidth"], contents["buttonHeight"]));
}

void FillStatus(HWND bar, const json& contents) {
    std::vector<int> edges;
    for (const json& part : contents["parts"]) edges.push_back(part["right"]);
    ::SendMessage(bar, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    int index = 0;
    for (const json& part : contents["parts"]) {
        ::SendMessage(bar, SB_SETTEXT, index++, reinterpret_cast<LPARAM>(Ansi(part["text"]).c_str()));
    }
}

void Fill(HWND window, const std::string& className, const json& contents) {
    if (contents.is_null()) return;
    const auto is = [&](const char* name) { return lstrcmpiA(className.c_str(), name) == 0; };
    if (is(WC_TREEVIEW)) {
        TreeView_SetImageList(window, ImagesLike(contents["images"]), TVSIL_NORMAL);
        TreeView_SetImageList(window, ImagesLike(contents["stateImages"]), TVSIL_STATE);
        FillTree(window, TVI_ROOT, contents["items"]);
    } else if (is(WC_LISTVIEW)) {
        FillList(window, contents);
    } else if (is(WC_COMBOBOX)) {
        FillStrings(window, CB_ADDSTRING, CB_SETCURSEL, contents);
    } else if (is(WC_LISTBOX)) {
        FillStrings(window, LB_ADDSTRING, LB_SETCURSEL, contents);
    } else if (is(WC_TABCONTROL)) {
        for (int index = 0; const json& text : contents["tabs"]) {
            std::string label = Ansi(text);
            TCITEM tab{.mask = TCIF_TEXT, .pszText = label.data()};
            TabCtrl_InsertItem(window, index++, &tab);
        }
        TabCtrl_SetCurSel(window, contents["selected"].get<int>());
    } else if (is(STATUSCLASSNAME)) {
        FillStatus(window, contents);
    } else if (is(TOOLBARCLASSNAME)) {
        FillToolbar(window, contents);
    } else if (is(WC_BUTTON)) {
        ::SendMessage(window, BM_SETCHECK, contents["check"].get<WPARAM>(), 0);
    } else if (is(UPDOWN_CLASS)) {
        ::SendMessage(window, UDM_SETRANGE32, contents["low"].get<WPARAM>(), contents["high"].get<LPARAM>());
        ::SendMessage(window, UDM_SETPOS32, 0, contents["position"].get<LPARAM>());
    }
}

// The menu bar as the frame has it, less the buttons that a maximised job window adds to it by itself.
HMENU MenuOf(const json& items, bool bar) {
    HMENU menu = bar ? ::CreateMenu() : ::CreatePopupMenu();
    for (const json& fields : items) {
        if ((fields["type"].get<UINT>() & (MFT_BITMAP | MFT_OWNERDRAW)) != 0) continue;
        std::string text = Ansi(fields["text"]);
        const bool popup = !fields["items"].empty();
        MENUITEMINFO item{.cbSize = sizeof item,
                          .fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | (popup ? UINT{MIIM_SUBMENU} : 0u),
                          .fType = fields["type"],
                          .fState = fields["state"],
                          .wID = fields["command"],
                          .hSubMenu = popup ? MenuOf(fields["items"], false) : nullptr,
                          .dwTypeData = text.data()};
        ::InsertMenuItem(menu, ::GetMenuItemCount(menu), TRUE, &item);
    }
    return menu;
}

HWND Make(const json& fields, const std::vector<HWND>& made) {
    const std::string className = fields["class"];
    if (!fields["ownClass"].is_null()) RegisterOwnClass(className, fields["ownClass"]);
    const int parent = fields["parent"];
    const int owner = fields["owner"];
    HWND const above = parent >= 0 ? made[parent] : owner >= 0 ? made[owner] : nullptr;
    DWORD style = fields["style"];
    if (made.empty()) style &= ~WS_VISIBLE;  // the frame is shown when all is in it
    const auto& rect = fields["rect"];
    CLIENTCREATESTRUCT client{.idFirstChild = 0xFF00};
    const bool mdiClient = lstrcmpiA(className.c_str(), "MDIClient") == 0;
    g_makingFrame = made.empty();
    HWND const window =
        ::CreateWindowEx(fields["exStyle"], className.c_str(), Ansi(fields["text"]).c_str(), style, rect[0], rect[1],
                         rect[2].get<int>() - rect[0].get<int>(), rect[3].get<int>() - rect[1].get<int>(), above,
                         (style & WS_CHILD) != 0 ? reinterpret_cast<HMENU>(fields["id"].get<INT_PTR>()) : nullptr,
                         ::GetModuleHandle(nullptr), mdiClient ? &client : nullptr);
    g_makingFrame = false;
    if (mdiClient) g_mdiClient = window;
    if (window == nullptr) return nullptr;
    if (!fields["font"].is_null())
        ::SendMessage(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(fields["font"])), 0);
    Fill(window, className, fields["contents"]);
    return window;
}

}  // namespace

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, char* arguments, int /*show*/) {
    const INITCOMMONCONTROLSEX controls{
        .dwSize = sizeof controls,
        .dwICC = ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    ::LoadLibrary("riched20.dll");
    std::ifstream file{arguments};
    const json start = json::parse(file, nullptr, false);
    if (start.is_discarded()) return EXIT_FAILURE;

    std::vector<HWND> made;
    for (const json& fields : start["windows"]) {
        made.push_back(Make(fields, made));
        if (made.size() == 1) ::SetMenu(made.front(), MenuOf(start["menu"], true));
    }
    if (made.empty() || made.front() == nullptr) return EXIT_FAILURE;
    ::ShowWindow(made.front(), start["show"].get<int>());
    ::UpdateWindow(made.front());
    for (MSG message; ::GetMessage(&message, nullptr, 0, 0) > 0;) {
        ::TranslateMessage(&message);
        ::DispatchMessage(&message);
    }
    return 0;
}
