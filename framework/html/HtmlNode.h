#pragma once

// The document tree and its parser. Any text parses: what is malformed is repaired or dropped.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Api.h"
#include "framework/String.h"

// An element, or a piece of text. Tag and attribute names are lower case; entities are resolved.
class FW_API HtmlNode {
public:
    // Elements that would lie deeper are dropped, and their content kept.
    static constexpr int kMaxDepth = 64;

    explicit HtmlNode(std::wstring tag = L"#document", HtmlNode* parent = nullptr)
        : m_tag(std::move(tag)), m_parent(parent), m_depth(parent != nullptr ? parent->m_depth + 1 : 0) {}
    HtmlNode(const HtmlNode&) = delete;
    HtmlNode& operator=(const HtmlNode&) = delete;

    const std::wstring& Tag() const { return m_tag; }
    bool IsText() const { return m_tag.empty(); }
    const std::wstring& Text() const { return m_text; }
    const std::vector<std::unique_ptr<HtmlNode>>& Children() const { return m_children; }

    bool HasAttribute(std::wstring_view name) const;
    std::wstring_view Attribute(std::wstring_view name) const;
    void SetAttribute(std::wstring_view name, std::wstring value);

    // The first descendant with that id, or null; and all with that tag, in document order.
    HtmlNode* FindById(std::wstring_view id) const;
    std::vector<const HtmlNode*> FindByTag(std::wstring_view tag) const;

    std::wstring InnerText() const;
    // The fragment cannot close this element or any around it.
    void SetInnerHtml(const CString& html);

private:
    friend class HtmlParser;

    std::wstring m_tag;
    std::wstring m_text;
    std::vector<std::pair<std::wstring, std::wstring>> m_attributes;
    std::vector<std::unique_ptr<HtmlNode>> m_children;
    HtmlNode* m_parent;
    int m_depth;
};
