// The second floor of the case "start": bare Win32 code that makes and paints the windows that the console's start
// makes, as bench.exe wrote them down (class, styles, text, place, font, contents), with none of the module's code.
// What the console takes beyond it is what the module and its libraries add to what the system charges for the windows.
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/OwnWindows.h"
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
    // A window that the console paints itself gets at least its background.
    if (message == WM_ERASEBKGND && ::GetClassLongPtr(window, GCLP_HBRBACKGROUND) == 0) {
        RECT client{};
        ::GetClientRect(window, &client);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, ::GetSysColorBrush(COLOR_WINDOW));
        return TRUE;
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

// Registers a class that the system does not know: one of the console's own.
void RegisterOwnClass(const std::string& name, const json& fields) {
    WNDCLASS windowClass{};
    if (::GetClassInfo(::GetModuleHandle(nullptr), name.c_str(), &windowClass)) return;
    if (fields.at("edit").get<bool>()) {
        ::GetClassInfo(nullptr, WC_EDIT, &windowClass);
    } else {
        const int colour = fields.at("background");
        windowClass = {.lpfnWndProc = BareProcedure,
                       .hCursor = ::LoadCursor(nullptr, IDC_ARROW),
                       .hbrBackground = colour < 0 ? nullptr : ::GetSysColorBrush(colour)};
    }
    windowClass.style = fields.at("style").get<UINT>() & ~CS_GLOBALCLASS;
    windowClass.hInstance = ::GetModuleHandle(nullptr);
    windowClass.lpszClassName = name.c_str();
    ::RegisterClass(&windowClass);
}

// One font for each of the console's, by its number.
HFONT FontOf(const json& fields) {
    static std::map<int, HFONT> fonts;
    HFONT& font = fonts[fields.at("number").get<int>()];
    if (font == nullptr) {
        LOGFONT face{.lfHeight = fields.at("height"),
                     .lfWeight = fields.at("weight"),
                     .lfItalic = fields.at("italic"),
                     .lfUnderline = fields.at("underline"),
                     .lfCharSet = fields.at("charset")};
        lstrcpynA(face.lfFaceName, Ansi(fields.at("face")).c_str(), LF_FACESIZE);
        font = ::CreateFontIndirect(&face);
    }
    return font;
}

// The console's image lists, from the pictures that bench.exe wrote of them.
HIMAGELIST ImagesLike(const json& fields) {
    if (fields.is_null()) return nullptr;
    const bool alpha = fields.value("alpha", false);
    HIMAGELIST images = ImageList_Create(fields.at("width"), fields.at("height"),
                                         alpha ? ILC_COLOR32 : ILC_COLOR24 | ILC_MASK, fields.at("count"), 0);
    if (!fields.contains("picture")) return images;
    auto* const picture = static_cast<HBITMAP>(::LoadImage(nullptr, Ansi(fields.at("picture")).c_str(), IMAGE_BITMAP, 0,
                                                           0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (picture == nullptr) throw std::runtime_error{"a picture of an image list is missing"};
    if (alpha) {
        ImageList_Add(images, picture, nullptr);
    } else {
        ImageList_AddMasked(images, picture, bench::kTransparentKey);
    }
    ::DeleteObject(picture);
    return images;
}

void FillTree(HWND tree, HTREEITEM parent, const json& items) {
    for (const json& fields : items) {
        std::string text = Ansi(fields.at("text"));
        TVINSERTSTRUCT item{.hParent = parent,
                            .hInsertAfter = TVI_LAST,
                            .item{.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_CHILDREN,
                                  .state = fields.at("state"),
                                  .stateMask = TVIS_EXPANDED | TVIS_STATEIMAGEMASK | TVIS_BOLD,
                                  .pszText = text.data(),
                                  .iImage = fields.at("image"),
                                  .iSelectedImage = fields.at("selectedImage"),
                                  .cChildren = fields.at("children")}};
        HTREEITEM const inserted = TreeView_InsertItem(tree, &item);
        // A tree takes its selection only when asked to select.
        if ((item.item.state & TVIS_SELECTED) != 0) TreeView_SelectItem(tree, inserted);
        FillTree(tree, inserted, fields.at("items"));
    }
}

void FillList(HWND list, const json& contents) {
    ListView_SetExtendedListViewStyle(list, contents.at("extendedStyle").get<DWORD>());
    ListView_SetBkColor(list, contents.at("background").get<COLORREF>());
    ListView_SetImageList(list, ImagesLike(contents.at("smallImages")), LVSIL_SMALL);
    ListView_SetImageList(list, ImagesLike(contents.at("normalImages")), LVSIL_NORMAL);
    ListView_SetImageList(list, ImagesLike(contents.at("stateImages")), LVSIL_STATE);
    int index = 0;
    for (const json& fields : contents.at("columns")) {
        std::string text = Ansi(fields.at("text"));
        LVCOLUMN column{.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT,
                        .fmt = fields.at("format"),
                        .cx = fields.at("width"),
                        .pszText = text.data()};
        ListView_InsertColumn(list, index++, &column);
    }
    int row = 0;
    for (const json& fields : contents.at("rows")) {
        int column = 0;
        for (const json& cell : fields.at("texts")) {
            std::string text = Ansi(cell);
            LVITEM item{.mask = LVIF_TEXT | (column == 0 ? UINT{LVIF_IMAGE} : 0u),
                        .iItem = row,
                        .iSubItem = column,
                        .pszText = text.data(),
                        .iImage = fields.at("image")};
            ::SendMessage(list, column++ == 0 ? LVM_INSERTITEM : LVM_SETITEMTEXT, row, reinterpret_cast<LPARAM>(&item));
        }
        ++row;
    }
}

void FillStrings(HWND control, UINT addMessage, UINT selectMessage, const json& contents) {
    for (const json& text : contents.at("strings")) {
        ::SendMessage(control, addMessage, 0, reinterpret_cast<LPARAM>(Ansi(text).c_str()));
    }
    ::SendMessage(control, selectMessage, contents.at("selected").get<WPARAM>(), 0);
}

void FillToolbar(HWND bar, const json& contents) {
    ::SendMessage(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessage(bar, TB_SETEXTENDEDSTYLE, 0, contents.at("extendedStyle").get<LPARAM>());
    ::SendMessage(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(ImagesLike(contents.at("images"))));
    std::vector<TBBUTTON> buttons;
    std::vector<std::string> texts;
    texts.reserve(contents.at("buttons").size());
    for (const json& fields : contents.at("buttons")) {
        texts.push_back(Ansi(fields.at("text")));
        buttons.push_back({.iBitmap = fields.at("image"),
                           .idCommand = fields.at("command"),
                           .fsState = fields.at("state"),
                           .fsStyle = fields.at("style"),
                           .iString = texts.back().empty() ? -1 : reinterpret_cast<INT_PTR>(texts.back().c_str())});
    }
    ::SendMessage(bar, TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    ::SendMessage(bar, TB_SETBUTTONSIZE, 0, MAKELPARAM(contents.at("buttonWidth"), contents.at("buttonHeight")));
}

void FillStatus(HWND bar, const json& contents) {
    std::vector<int> edges;
    for (const json& part : contents.at("parts")) edges.push_back(part.at("right"));
    ::SendMessage(bar, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    int index = 0;
    for (const json& part : contents.at("parts")) {
        ::SendMessage(bar, SB_SETTEXT, index++, reinterpret_cast<LPARAM>(Ansi(part.at("text")).c_str()));
    }
}

void Fill(HWND window, const std::string& className, const json& contents) {
    if (contents.is_null()) return;
    const auto is = [&](const char* name) { return lstrcmpiA(className.c_str(), name) == 0; };
    if (is(WC_TREEVIEW)) {
        TreeView_SetImageList(window, ImagesLike(contents.at("images")), TVSIL_NORMAL);
        TreeView_SetImageList(window, ImagesLike(contents.at("stateImages")), TVSIL_STATE);
        FillTree(window, TVI_ROOT, contents.at("items"));
    } else if (is(WC_LISTVIEW)) {
        FillList(window, contents);
    } else if (is(WC_COMBOBOX)) {
        FillStrings(window, CB_ADDSTRING, CB_SETCURSEL, contents);
    } else if (is(WC_LISTBOX)) {
        FillStrings(window, LB_ADDSTRING, LB_SETCURSEL, contents);
    } else if (is(WC_TABCONTROL)) {
        TabCtrl_SetMinTabWidth(window, contents.at("leastWidth").get<int>());
        for (int index = 0; const json& text : contents.at("tabs")) {
            std::string label = Ansi(text);
            TCITEM tab{.mask = TCIF_TEXT, .pszText = label.data()};
            TabCtrl_InsertItem(window, index++, &tab);
        }
        TabCtrl_SetCurSel(window, contents.at("selected").get<int>());
    } else if (is(STATUSCLASSNAME)) {
        FillStatus(window, contents);
    } else if (is(TOOLBARCLASSNAME)) {
        FillToolbar(window, contents);
    } else if (is(WC_BUTTON)) {
        ::SendMessage(window, BM_SETCHECK, contents.at("check").get<WPARAM>(), 0);
    } else if (is(UPDOWN_CLASS)) {
        ::SendMessage(window, UDM_SETRANGE32, contents.at("low").get<WPARAM>(), contents.at("high").get<LPARAM>());
        ::SendMessage(window, UDM_SETPOS32, 0, contents.at("position").get<LPARAM>());
    }
}

// The menu bar as the frame has it, less the buttons that a maximised job window adds to it by itself.
HMENU MenuOf(const json& items, bool bar) {
    HMENU menu = bar ? ::CreateMenu() : ::CreatePopupMenu();
    for (const json& fields : items) {
        if ((fields.at("type").get<UINT>() & (MFT_BITMAP | MFT_OWNERDRAW)) != 0) continue;
        std::string text = Ansi(fields.at("text"));
        const bool popup = !fields.at("items").empty();
        MENUITEMINFO item{.cbSize = sizeof item,
                          .fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | (popup ? UINT{MIIM_SUBMENU} : 0u),
                          .fType = fields.at("type"),
                          .fState = fields.at("state"),
                          .wID = fields.at("command"),
                          .hSubMenu = popup ? MenuOf(fields.at("items"), false) : nullptr,
                          .dwTypeData = text.data()};
        ::InsertMenuItem(menu, ::GetMenuItemCount(menu), TRUE, &item);
    }
    return menu;
}

HWND Make(const json& fields, const std::vector<HWND>& made) {
    const std::string className = fields.at("class");
    RegisterOwnClass(className, fields.at("windowClass"));
    const int parent = fields.at("parent");
    const int owner = fields.at("owner");
    HWND const above = parent >= 0 ? made.at(parent) : owner >= 0 ? made.at(owner) : nullptr;
    DWORD style = fields.at("style");
    if (made.empty()) style &= ~WS_VISIBLE;  // the frame is shown when all is in it
    const auto& rect = fields.at("rect");
    CLIENTCREATESTRUCT client{.idFirstChild = 0xFF00};
    const bool mdiClient = lstrcmpiA(className.c_str(), "MDIClient") == 0;
    g_makingFrame = made.empty();
    HWND const window = ::CreateWindowEx(
        fields.at("exStyle"), className.c_str(), Ansi(fields.at("text")).c_str(), style, rect.at(0), rect.at(1),
        rect.at(2).get<int>() - rect.at(0).get<int>(), rect.at(3).get<int>() - rect.at(1).get<int>(), above,
        (style & WS_CHILD) != 0 ? reinterpret_cast<HMENU>(fields.at("id").get<INT_PTR>()) : nullptr,
        ::GetModuleHandle(nullptr), mdiClient ? &client : nullptr);
    g_makingFrame = false;
    if (mdiClient) g_mdiClient = window;
    if (window == nullptr) return nullptr;
    // The console makes some pop-ups and then gives them a parent, which costs more than making a child.
    if ((style & WS_POPUP) != 0 && parent >= 0) ::SetParent(window, above);
    if (!fields.at("font").is_null())
        ::SendMessage(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(fields.at("font"))), 0);
    Fill(window, className, fields.at("contents"));
    return window;
}

// Makes the windows that the file names and shows the frame; false, for the case to fail, when the file is missing or
// damaged.
bool MakeAndShow(const char* fileName) {
    std::ifstream file{fileName};
    const json start = json::parse(file, nullptr, false);
    if (start.is_discarded()) return false;
    try {
        std::vector<HWND> made;
        for (const json& fields : start.at("windows")) {
            made.push_back(Make(fields, made));
            if (made.size() == 1) ::SetMenu(made.front(), MenuOf(start.at("menu"), true));
        }
        if (made.empty() || made.front() == nullptr) return false;
        ::ShowWindow(made.front(), start.at("show").get<int>());
        ::UpdateWindow(made.front());
        return true;
    } catch (const std::exception&) {  // a field or a picture that is missing or of the wrong kind
        return false;
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, char* arguments, int /*show*/) {
    const INITCOMMONCONTROLSEX controls{
        .dwSize = sizeof controls,
        .dwICC = ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    ::LoadLibrary("riched20.dll");
    if (!MakeAndShow(arguments)) return EXIT_FAILURE;
    for (MSG message; ::GetMessage(&message, nullptr, 0, 0) > 0;) {
        ::TranslateMessage(&message);
        ::DispatchMessage(&message);
    }
    return 0;
}
