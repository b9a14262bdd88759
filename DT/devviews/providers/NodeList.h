#pragma once

#include <list>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "DT/platform/DMObject.h"

// Keys and paths carry node ids as decimal text. No node has the id 0, which any other text gives.
DWORD ParseNodeId(const char* text);

// One node of a provider's tree. It owns its object and its children.
class CProviderNode {
public:
    struct Content {
        DWORD typeCode = 0;
        CString sortName;
        CString displayName;
        std::unique_ptr<CDMObject> object;
    };

    DWORD Id() const { return m_id; }
    DWORD Level() const { return m_level; }
    DWORD TypeCode() const { return m_content.typeCode; }
    const CString& SortName() const { return m_content.sortName; }
    CDMObject& Object() const { return *m_content.object; }
    // Null at the top level.
    CProviderNode* Parent() const { return m_level == 0 ? nullptr : m_parent; }
    size_t ChildCount() const { return m_children.size(); }
    // The first child for null; null after the last, and after a node that is no child.
    CProviderNode* ChildAfter(const CProviderNode* child);

    // Makes the object's present name the display name; returns whether that changed it.
    bool TakeObjectName();

private:
    friend class CProviderNodeList;
    using Children = std::list<CProviderNode>;
    struct SortOrder {
        bool operator()(const CProviderNode* first, const CProviderNode* second) const;
    };

    Content m_content;
    DWORD m_id = 0;
    DWORD m_level = MAXDWORD;
    CProviderNode* m_parent = nullptr;
    Children::iterator m_position;  // Among its siblings.
    Children m_children;
    std::set<CProviderNode*, SortOrder> m_sortedChildren;
};

// The nodes of one build of a provider's tree. No id is ever used twice, so one of an earlier build finds nothing.
class CProviderNodeList {
public:
    // The parent of the top level. It has neither id nor object.
    CProviderNode& Root() { return m_root; }
    CProviderNode* Find(DWORD id) const;
    void Clear();

    // Places a node by type code, then sort name; `depth` levels below its parent. When a sibling has both already,
    // the content is destroyed, and that sibling returned with false.
    std::pair<CProviderNode*, bool> InsertSorted(CProviderNode& parent, CProviderNode::Content content,
                                                 DWORD depth = 1);
    // These keep a device's own order, and come after a parent's sorted insertions. A null `previous` means first.
    CProviderNode& InsertAfter(CProviderNode& parent, const CProviderNode* previous, CProviderNode::Content content);
    CProviderNode& Append(CProviderNode& parent, CProviderNode::Content content, DWORD depth = 1);

    // Moves a sorted node to where that sort name belongs. False when a sibling has it already.
    bool Resort(CProviderNode& node, const CString& sortName);

    // Every node, each followed by its subtree.
    std::vector<CProviderNode*> InOrder();

private:
    CProviderNode& Insert(CProviderNode& parent, CProviderNode::Children::iterator before,
                          CProviderNode::Content content, DWORD depth);
    static bool SortIn(CProviderNode& node);

    CProviderNode m_root;
    std::unordered_map<DWORD, CProviderNode*> m_byId;
};
