// The floor of the case "start": a program that paints one window with a tree and a list.
#include "framework/Win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, char* /*arguments*/, int /*show*/) {
    ::InitCommonControls();
    HWND frame =
        ::CreateWindow(WC_STATIC, "Bare", WS_OVERLAPPEDWINDOW, 0, 0, 960, 675, nullptr, nullptr, instance, nullptr);
    HWND tree =
        ::CreateWindow(WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 640, frame, nullptr, instance, nullptr);
    ::CreateWindow(WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 300, 0, 650, 640, frame, nullptr, instance,
                   nullptr);
    char text[] = "My Computer";
    TVINSERTSTRUCT root{.item{.mask = TVIF_TEXT, .pszText = text}};
    TreeView_InsertItem(tree, &root);
    ::ShowWindow(frame, SW_SHOW);
    for (MSG message; ::GetMessage(&message, nullptr, 0, 0) > 0;) ::DispatchMessage(&message);
    return 0;
}
