#pragma once

// The tree library opens dialogs that belong to the job module above it. The console joins the two at start-up.

#include <functional>

#include "DT/platform/TreeWnd.h"

enum class TreeDialog {
    Security,  // writes the item's m_security (a UnixDbAgent's account is in its m_locData)
    VolumeOptions,
    Filter,
    AgentAddress,  // writes the item's m_locData
    // These six call the tree's AddObject, AddObjectPS or ModifyAgent. The item is the container, or the agent.
    AddObject,
    AddFtpHost,
    AddPreferredShare,
    AddAgent,
    DiscoverAgents,
    ModifyAgent,
    DatabaseOptions,
    RestoreOptions,  // the tree is a CDBTreeWnd; for all others it is a CDiskTreeWnd
    AgentOptions,
    InternetOptions,
    PrePostCommands,
    NdsOptions,
    ExchangeServer,  // sets the value kExchangeServerValue
    OpenFileAgent,   // `command` tells which of its dialogs
    RemoteProtocol,
    WriterOptions,
    DiskAccess,
    BrowseFilter,  // sets kBrowseFilterValue before a large document-level folder is shown; `command` is its size
};

// The names in AgentData::values that the tree itself reads or writes.
constexpr char kExchangeServerValue[] = "exchangeServer";
constexpr char kBrowseFilterValue[] = "browseFilter";
constexpr char kProtocolFlagsValue[] = "protocolFlags";  // as given to AddObject or ModifyAgent

struct TreeDialogRequest {
    TreeDialog dialog;
    CTreeWnd& tree;      // the dialog's parent
    CTreeItem& item;     // the tree's current item too, except for BrowseFilter
    AgentData& options;  // a copy of what the item holds
    UINT command = 0;
};

// Runs the dialog. True stores `options` on the item.
using TreeDialogHook = std::function<bool(const TreeDialogRequest&)>;
HOST_API void SetTreeDialogHook(TreeDialogHook hook);

enum class DatabaseProduct {
    None,
    SqlServer60,
    SqlServer70,
    SqlServer2000,
    Exchange,
    ExchangeStore,  // a store of an Exchange server with storage groups
    ExchangeBrickLevel,
    ExchangeDocLevel,
    Oracle,
    Sybase,
    Informix,
    Quillbase,
    Notes,
    Tandem,
    MySql,
    RemoteObject,
};

// The product of the database agent that the item of a disk or catalog tree is, or lies under.
HOST_API DatabaseProduct GetDatabaseProduct(const CTreeItem* item);
