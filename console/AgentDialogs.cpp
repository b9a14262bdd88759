#include "console/AgentDialogs.h"

#include "console/agents/ItemDialogs.h"

namespace {

constexpr struct {
    TreeDialog dialog;
    bool (*run)(const TreeDialogRequest&);
} kDialogs[] = {
    {TreeDialog::Security, EditAccount},
    {TreeDialog::AgentAddress, EditAgentAddress},
    {TreeDialog::AddObject, AddObjects},
    {TreeDialog::AddFtpHost, AddFtpHosts},
    {TreeDialog::AddPreferredShare, AddPreferredShares},
    {TreeDialog::AddAgent, AddAgents},
    {TreeDialog::DiscoverAgents, DiscoverAgents},
    {TreeDialog::ModifyAgent, ModifyAgent},
    {TreeDialog::VolumeOptions, EditLocalOptions},
    {TreeDialog::Filter, EditFilter},
    {TreeDialog::AgentOptions, EditAgentOptions},
    {TreeDialog::InternetOptions, EditInternetAccess},
    {TreeDialog::PrePostCommands, EditPrePostCommands},
    {TreeDialog::NdsOptions, EditNdsOptions},
    {TreeDialog::OpenFileAgent, ShowOpenFileAgent},
    {TreeDialog::RemoteProtocol, EditRemoteProtocol},
    {TreeDialog::WriterOptions, EditWriterOptions},
    {TreeDialog::DiskAccess, EditDiskAccess},
    {TreeDialog::DatabaseOptions, EditDatabaseOptions},
    {TreeDialog::RestoreOptions, EditRestoreOptions},
    {TreeDialog::ExchangeServer, EditExchangeServer},
    {TreeDialog::BrowseFilter, EditBrowseFilter},
};

}  // namespace

void InstallAgentDialogs() {
    SetTreeDialogHook([](const TreeDialogRequest& request) {
        for (const auto& [dialog, run] : kDialogs) {
            if (dialog == request.dialog) return run(request);
        }
        return false;
    });
}
