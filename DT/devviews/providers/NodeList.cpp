#include "DT/devviews/providers/NodeList.h"

#include <mbstring.h>

#include <cstdlib>

namespace {

DWORD NextNodeId() {
    static DWORD last = 0;
    if (++last == 0) ++last;
    return last;
}

const unsigned char* Bytes(const CString& text) {
    return reinterpret_cast<const unsigned char*>(text.GetString());
}

void CollectSubtrees(CProviderNode& parent, std::vector<CProviderNode*>& nodes) {
    for (CProviderNode* child = parent.ChildAfter(nullptr); child; child = parent.ChildAfter(child)) {
        nodes.push_back(child);
        CollectSubtrees(*child, nodes);
    }
}

}  // namespace

DWORD ParseNodeId(const char* text) {
    constexpr int kDecimal = 10;
    return std::strtoul(text, nullptr, kDecimal);
}

bool CProviderNode::SortOrder::operator()(const CProviderNode* first, const CProviderNode* second) const {
    if (first->TypeCode() != second->TypeCode()) return first->TypeCode() < second->TypeCode();
    return _mbscmp(Bytes(first->SortName()), Bytes(second->SortName())) < 0;
}

CProviderNode* CProviderNode::ChildAfter(const CProviderNode* child) {
    if (child && child->m_parent != this) return nullptr;
    const auto next = child ? std::next(child->m_position) : m_children.begin();
    return next == m_children.end() ? nullptr : &*next;
}

bool CProviderNode::TakeObjectName() {
    if (m_content.displayName == Object().GetName()) return false;
    m_content.displayName = Object().GetName();
    return true;
}

CProviderNode* CProviderNodeList::Find(DWORD id) const {
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second;
}

void CProviderNodeList::Clear() {
    m_byId.clear();
    m_root.m_sortedChildren.clear();
    m_root.m_children.clear();
}

std::pair<CProviderNode*, bool> CProviderNodeList::InsertSorted(CProviderNode& parent, CProviderNode::Content content,
                                                                DWORD depth) {
    CProviderNode& node = Append(parent, std::move(content), depth);
    if (SortIn(node)) return {&node, true};

    CProviderNode* existing = *parent.m_sortedChildren.find(&node);
    m_byId.erase(node.m_id);
    parent.m_children.pop_back();
    return {existing, false};
}

CProviderNode& CProviderNodeList::InsertAfter(CProviderNode& parent, const CProviderNode* previous,
                                              CProviderNode::Content content) {
    return Insert(parent, previous ? std::next(previous->m_position) : parent.m_children.begin(), std::move(content),
                  1);
}

CProviderNode& CProviderNodeList::Append(CProviderNode& parent, CProviderNode::Content content, DWORD depth) {
    return Insert(parent, parent.m_children.end(), std::move(content), depth);
}

bool CProviderNodeList::Resort(CProviderNode& node, const CString& sortName) {
    auto& siblings = node.m_parent->m_sortedChildren;
    const auto entry = siblings.find(&node);
    if (entry == siblings.end() || *entry != &node) return true;
    siblings.erase(entry);
    node.m_content.sortName = sortName;
    return SortIn(node);
}

std::vector<CProviderNode*> CProviderNodeList::InOrder() {
    std::vector<CProviderNode*> nodes;
    nodes.reserve(m_byId.size());
    CollectSubtrees(m_root, nodes);
    return nodes;
}

CProviderNode& CProviderNodeList::Insert(CProviderNode& parent, CProviderNode::Children::iterator before,
                                         CProviderNode::Content content, DWORD depth) {
    const auto position = parent.m_children.emplace(before);
    CProviderNode& node = *position;
    node.m_content = std::move(content);
    node.m_id = NextNodeId();
    node.m_level = parent.m_level + depth;  // The root's level wraps round to 0.
    node.m_parent = &parent;
    node.m_position = position;
    m_byId.emplace(node.m_id, &node);
    return node;
}

bool CProviderNodeList::SortIn(CProviderNode& node) {
    CProviderNode& parent = *node.m_parent;
    const auto [entry, unique] = parent.m_sortedChildren.insert(&node);
    if (!unique) return false;
    const auto greater = std::next(entry);
    const auto before = greater == parent.m_sortedChildren.end() ? parent.m_children.end() : (*greater)->m_position;
    parent.m_children.splice(before, parent.m_children, node.m_position);
    return true;
}
