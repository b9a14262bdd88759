#include "host/treekit/ItemPaths.h"

#include "host/treekit/ItemTraits.h"

namespace host {
namespace {

const CString& Spell(const CTreeItem& item, Spelling spelling) {
    // A drive is shown without its backslash, which a path needs.
    return spelling == Spelling::Shown && item.m_type != ItemType::Drive ? item.GetShownName() : item.m_name;
}

// The names below the machine, joined. The registry's own item is no part of the paths of its keys.
CString JoinBelowMachine(const CTreeItem& item, Spelling spelling) {
    const CTreeItem* parent = item.GetParent();
    if (!parent || TraitsOf(item.m_type).IsMachine()) return {};
    if (parent->m_type == ItemType::Registry || parent->m_type == ItemType::LocalRegistry) return Spell(item, spelling);
    const CString above = JoinBelowMachine(*parent, spelling);
    return above.IsEmpty() ? Spell(item, spelling) : JoinPath(above, Spell(item, spelling));
}

}  // namespace

CString JoinPath(const CString& folder, const CString& name) {
    const char* start = folder;
    const bool endsInBackslash = *::CharPrevA(start, start + folder.GetLength()) == '\\';
    return endsInBackslash ? folder + name : folder + "\\" + name;
}

CString AgentLabel(const CString& name, const CString& address) {
    return name + " ( " + address + " )";
}

CString NameInLabel(const CString& label) {
    const int open = label.ReverseFind('(');
    CString name = open < 0 ? label : label.Left(open);
    name.TrimRight();
    return name;
}

CString AddressInLabel(const CString& label) {
    const int open = label.ReverseFind('(');
    const int close = label.ReverseFind(')');
    if (open < 0 || close < open) return {};
    CString address = label.Mid(open + 1, close - open - 1);
    address.TrimLeft();
    address.TrimRight();
    return address;
}

CString MachineName(const CTreeItem& machine) {
    if (TraitsOf(machine.m_type).role == Role::Agent) return NameInLabel(machine.m_name);
    CString name = machine.m_name;
    name.TrimLeft('\\');
    const int share = name.Find('\\');
    return share < 0 ? name : name.Left(share);
}

CString PathOnMachine(const CTreeItem& item, Spelling spelling) {
    const CString below = JoinBelowMachine(item, spelling);
    return below.IsEmpty() ? below : "\\" + below;
}

CString FullPath(const CTreeItem& item, Spelling spelling) {
    const CTreeItem* machine = MachineOf(&item);
    if (!machine || item.m_type == ItemType::MyComputer) return {};
    const CTreeItem* volume = VolumeOf(&item);
    if (volume && volume->m_type == ItemType::Drive) return JoinBelowMachine(item, spelling);
    const CString start =
        machine->m_type == ItemType::PreferredMachine ? machine->m_name : "\\\\" + MachineName(*machine);
    return start + PathOnMachine(item, spelling);
}

}  // namespace host
