#pragma once

// The dialogs of a tree's items. Each function returns whether the request's options are to be stored on the item.

#include "DT/platform/TreeDialogs.h"

// Machines.cpp: these change the tree or the item themselves.
bool EditAccount(const TreeDialogRequest& request);
bool EditAgentAddress(const TreeDialogRequest& request);
bool AddObjects(const TreeDialogRequest& request);
bool AddFtpHosts(const TreeDialogRequest& request);
bool AddPreferredShares(const TreeDialogRequest& request);
bool AddAgents(const TreeDialogRequest& request);
bool DiscoverAgents(const TreeDialogRequest& request);
bool ModifyAgent(const TreeDialogRequest& request);

// NodeOptions.cpp
bool EditLocalOptions(const TreeDialogRequest& request);
bool EditFilter(const TreeDialogRequest& request);
bool EditAgentOptions(const TreeDialogRequest& request);
bool EditInternetAccess(const TreeDialogRequest& request);
bool EditPrePostCommands(const TreeDialogRequest& request);
bool EditNdsOptions(const TreeDialogRequest& request);
bool ShowOpenFileAgent(const TreeDialogRequest& request);
bool EditRemoteProtocol(const TreeDialogRequest& request);
bool EditWriterOptions(const TreeDialogRequest& request);
bool EditDiskAccess(const TreeDialogRequest& request);

// Databases.cpp
bool EditDatabaseOptions(const TreeDialogRequest& request);
bool EditRestoreOptions(const TreeDialogRequest& request);
bool EditExchangeServer(const TreeDialogRequest& request);
bool EditBrowseFilter(const TreeDialogRequest& request);

// SqlServer.cpp
bool EditSql70Options(const TreeDialogRequest& request);
bool EditSql2000Options(const TreeDialogRequest& request);
