#pragma once

#include "DT/devviews/providers/InterfacePtr.h"
#include "DT/devviews/providers/ProviderInterfaces.h"
#include "DT/platform/HtmlCView.h"

// Shows the provider object that DTN_OBJECT_SELECTED reports: its title, tabs, property rows and command links. They go
// into the holders of a page to which a subclass navigates.
class CKSHtmlView : public CHtmlView {
    DECLARE_DYNCREATE(CKSHtmlView)

public:
    void OnInitialUpdate() override;

protected:
    // Writes the tab strip and returns the link of the tab on show.
    virtual CString BuildTabs();
    // These append to the HTML that is being built.
    virtual void TabHtml(const CString& name, int index);
    virtual void GroupRowHtml(DMProperty* entry);
    virtual BOOL SkipRow(DMProperty* /*entry*/) { return TRUE; }
    virtual void PropertyRowHtml(DMProperty* entry, BOOL standAlone);
    virtual void CommandRowHtml(CCommandState* state);

    virtual void SetTitle(DMVariant* value);
    virtual void SetDescription(DMVariant* value);
    virtual void SetExtended(DMVariant* value);
    virtual BOOL Render();
    virtual void ClearPage();
    // TRUE when the link was ours.
    virtual BOOL OnLink(const char* url);
    virtual CString GetDefaultTitle() { return m_name; }
    virtual CString GetDefaultDescription() { return m_path; }
    virtual CString GetDefaultExtended() { return {}; }
    virtual HRESULT ExecuteCommand(UINT id);

    void OnBeforeNavigate2(const char* url, BOOL* cancel) override;
    void OnDocumentComplete(const char* url) override;
    DECLARE_MESSAGE_MAP()

    // The object's commands; null when its provider has none to offer.
    std::unique_ptr<CCommandState> ReadCommandStates() const;

    InterfacePtr<IDTObjectProvider> m_provider;
    CString m_path;

private:
    bool IsShown(const NMOBJECTSELECTED& object) const;
    void LoadProvider();
    DMVariant ReadProperty(const CString& name) const;
    std::vector<CString> ReadTabNames() const;
    void ShowTab(const CString& name);
    void BuildPropertyRows(const CString& path, DWORD index);
    void BuildCommands();
    void SetHolder(const CString& html, const char* id) { SetElementHtml(nullptr, id, html); }
    std::optional<CString> GetElementText(const CString& id) const;

    void OnDestroy();
    void OnSwitchPane(UINT /*id*/) {}
    BOOL OnObjectSelected(UINT id, NMHDR* header, LRESULT* result);
    BOOL OnObjectCommand(UINT id);
    void OnUpdateObjectCommand(CCmdUI* ui);

    DMObjectKey m_key;
    CString m_name;
    CString m_tabsHtml;
    CString m_rowsHtml;
    CString m_commandsHtml;
    CString m_currentTab;  // its link
    bool m_tabFound = false;
    bool m_hasTabs = false;
    bool m_documentLoaded = false;
    std::unique_ptr<CCustomMenuExtension> m_menuExtension;
    std::unique_ptr<CExtIDispatch> m_external;
};

// A menu item's text without its mnemonic marks.
CString ResolveAmpersands(const CString& text);
