#pragma once

#include "DT/platform/TreeWnd.h"

struct tagKSNODE;

enum class CatalogView : int { ByTree = 3, ByTape = 4, Images = 5 };

constexpr WORD kNoTapeView = 0;
constexpr WORD kImageTapeView = 1;  // what the Images view holds
constexpr WORD kSessionTapeView = 2;

// The tree of what a server's catalog knows: by machine, by tape, or the image sessions alone.
class HOST_API CDBTreeWnd : public CTreeWnd {
public:
    // `style` is kTreeStylePlain or kTreeStyleTicks.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Fills the tree. An empty `server` means the server of the job window.
    void InitializeView(CatalogView view, const CString& server);

    CatalogView GetView() const { return m_view; }
    WORD GetTapeView() const { return m_tapeView; }
    void InitializeTapeView(WORD tapeView) { m_tapeView = tapeView; }
    void UpdateTapeView();  // adds the tapes that the catalog has gained
    void ExpandAndSelectFirstItem();
    // Opens the branch down to a catalog object and selects it. Both values come from CRSFindFileDlg.
    BOOL ConstructCTreeBranch(DWORD objectId, const CString& path);
    // Makes another backed-up version the one that the item restores.
    void SetVersion(CTreeItem* item, DWORD objectId);
    KSDBSession* GetSession() const { return m_session; }

    // Ticks what a loaded restore job takes from each session, and gives -1 when some of it cannot be shown. The view
    // by machine shows nothing: there a tick stands for a whole chain of sessions.
    int XUnPackage(const tagKSNODE* nodes, DWORD count);

    // The topmost volumes, sessions and objects that are ticked as a whole.
    std::vector<CTreeItem*> GetSelectedItems() const;
    // The NAS servers whose sessions those items come from, each once, in the order of the items.
    std::vector<CString> GetSelectedNasServers() const;
    BOOL IsDBAgentOnly() const;
    BOOL IsRegistryOnly() const;
    BOOL IsRegistryMixWithDir() const;

    // 1 while only one item may be ticked: an image that goes to another place than it came from.
    int IsImageFlagAndNotToOrgDest() const;
    void SetRestoreToOriginalLocation(bool original) { m_toOriginalLocation = original; }
    // Unticks `previous` in favour of `next`; 1 when it was ticked. `previous` may have been deleted.
    int OnTreeSingleSelectedFix(CTreeItem* previous, CTreeItem* next, int = 0);
    static CTreeItem* IsBranchOfDBASQLServer(const CTreeItem* item);
    // Ticks the full backup that each ticked log or differential backup of a database builds on.
    void CheckDependency();

    // Non-zero when the tree showed a menu of its own for the item.
    int DecideRestoreContextMenu(CTreeItem* item, POINT point, int = 0, HMENU = nullptr);
    BOOL GetMenuEnableFlag(const CTreeItem* item) const;  // the item has restore options
    void DoRestoreOptions();                              // of the context item

    // The kind in the message record of an Exchange document-level item; None for other items.
    static MessageKind GetMessageKind(const CTreeItem* item);

    bool CanItemBeSelected(VISELEM row, CTreeItem* item, TickState state) override;
    bool OnMessageTreeSelect(VISELEM row, CTreeItem* item, TickState state) override;
    void OnMessageTreeSelected(VISELEM row, CTreeItem* item) override;

protected:
    Items ReadChildren(CTreeItem& item) override;
    std::string IdentityOf(const CTreeItem& item) const override;

    DECLARE_MESSAGE_MAP()

private:
    // Loads the branch down to the item that stands for the object; null when the view does not show it.
    CTreeItem* Reveal(DWORD objectId);
    bool TakesOneSession() const;
    LRESULT OnServerChange(WPARAM server, LPARAM type);
    LRESULT OnUseRestoreSequence(WPARAM use, LPARAM sequence);

    KSDBSession* m_session = nullptr;
    CatalogView m_view = CatalogView::ByTree;
    WORD m_tapeView = kNoTapeView;
    bool m_toOriginalLocation = true;
    bool m_useSequence = false;  // one session only
};
