#include "DT/agents/dbaexsis/DefaultFolders.h"

#include "DT/platform/AgentBrowse.h"

namespace DBAEXSIS {

std::vector<DefaultFolder> NamedDefaultFolders() {
    std::vector<DefaultFolder> folders;
    int index = 0;
    for (int bit = 0; index != -1 && bit < kMaxDefaultFolders; ++bit) {
        if (const UINT nameId = CExchangeDocLevel::GetDefaultFolderID(index)) folders.push_back({bit, nameId});
        index = CExchangeDocLevel::EnumDefaultFolders(index);
    }
    return folders;
}

}  // namespace DBAEXSIS
