#pragma once

#include "framework/Dialog.h"
#include "framework/Secret.h"
#include "framework/controls/ListBox.h"
#include "host/site/Site.h"

CString ServerTypeName(ServerType type);

// Chooses one of the site's servers, and stores the account of its jobs when the user changes that.
class ServerDialog : public CDialog {
public:
    ServerDialog(const char* current, CWnd* parent);
    ~ServerDialog() override {
        WipeSecret(m_stored.password);
        WipeSecret(m_entered.password);
    }

    const host::SiteServer& Chosen() const { return *m_chosen; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    struct Account {
        CString user;
        CString domain;
        CString password;
    };

    bool StoreAccount();

    const std::vector<host::SiteServer>& m_servers;
    const host::SiteServer* m_chosen;
    CListBox m_list;
    Account m_stored;
    Account m_entered;
};
