#include "DT/explorer/Explitter.h"

#include "DT/explorer/ContainerClass.h"

namespace {

constexpr const char* kWindowClass = "KSDTExplitter";
constexpr int kBarWidth = 6;  // Narrower than the class library's; it follows the density where the panes are laid out.

}  // namespace

IMPLEMENT_DYNCREATE(CKSDTExplitter, CSplitterWnd)

ATOM CKSDTExplitter::sm_aKSDTExplitterClass = 0;

CKSDTExplitter::CKSDTExplitter() {
    m_cxSplitterGap = kBarWidth;
    m_cySplitterGap = kBarWidth;
}

BOOL CKSDTExplitter::PreCreateWindow(CREATESTRUCT& cs) {
    if (!sm_aKSDTExplitterClass) sm_aKSDTExplitterClass = RegisterContainerClass(kWindowClass);
    cs.lpszClass = kWindowClass;
    return sm_aKSDTExplitterClass != 0;
}

// The bar holds the mouse while the operator drags it.
void CKSDTExplitter::RecalcLayout() {
    if (m_hWnd && ::GetCapture() == m_hWnd) m_treeWaits = false;
    CSplitterWnd::RecalcLayout();
}

int CKSDTExplitter::ReplaceView(int row, int column, CRuntimeClass* viewClass, SIZE size) {
    CWnd* pane = GetPane(row, column);
    if (pane && pane->IsKindOf(viewClass)) return 0;

    if (const CWnd* first = GetPane(0, 0)) ::ValidateRect(first->m_hWnd, nullptr);
    if (pane) pane->DestroyWindow();
    CreateView(row, column, viewClass, size, nullptr);
    RecalcLayout();
    return 1;
}

int CKSDTExplitter::TreeViewSelChange(UINT /*itemType*/) {
    return 0;
}
