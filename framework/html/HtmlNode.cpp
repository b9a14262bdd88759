/*
 * Turns markup into a tree of nodes and answers queries on it. SetInnerHtml empties a node and
 * runs an HtmlParser over the new text; the parser cuts pieces off the front of a view until
 * nothing is left, and appends what it reads to the innermost open element, m_open. Start tags
 * move m_open down and end tags move it up, but not above the root. Nodes copy their strings, so
 * the wide text has to live only as long as the parser.
 */
#include "framework/html/HtmlNode.h"

#include <algorithm>
#include <cwctype>

namespace {

using View = std::wstring_view;

constexpr View kSpace = L" \t\r\n\f";
constexpr View kEmptyElements[] = {L"br", L"img", L"link", L"meta", L"hr", L"input"};
constexpr View kRawElements[] = {L"script", L"style", L"title"};
constexpr std::pair<View, wchar_t> kEntities[] = {
    {L"nbsp", 0xA0}, {L"lt", L'<'}, {L"gt", L'>'}, {L"amp", L'&'}, {L"quot", L'"'},
};

bool IsAmong(View tag, std::span<const View> tags) {
    return std::ranges::find(tags, tag) != tags.end();
}

// Cuts `count` characters, or all that there are, off the front.
View Take(View& text, size_t count) {
    // A failed find gives npos, which substr cuts down to the length of the text. Callers can
    // therefore pass search results straight in, and an unterminated construct runs to the end.
    const View taken = text.substr(0, count);
    text.remove_prefix(taken.size());
    return taken;
}

bool Skip(View& text, View prefix) {
    return text.starts_with(prefix) && !Take(text, prefix.size()).empty();
}

std::wstring Lower(View text) {
    std::wstring lower{text};
    for (wchar_t& letter : lower) letter += letter >= L'A' && letter <= L'Z' ? L'a' - L'A' : 0;
    return lower;
}

// The character of the entity whose "&" has just been read; that "&" itself when none follows.
wchar_t TakeEntity(View& text) {
    wchar_t character = 0;
    if (text.size() > 1 && text[0] == L'#' && std::iswdigit(text[1])) {
        const std::wstring digits{Take(text, text.find_first_not_of(L"0123456789", 1)).substr(1)};
        const unsigned long code = std::wcstoul(digits.c_str(), nullptr, 10);
        // "#65" gives "A". Zero and codes beyond 16 bits become "?"; so does a number too long for
        // wcstoul, which then returns its largest value.
        character = code > 0 && code <= 0xFFFF ? static_cast<wchar_t>(code) : L'?';
    }
    for (const auto& [name, meaning] : kEntities) {
        // Names match as prefixes and the semicolon is optional, so "&lt5" reads as "<5". Once a
        // character is set, the short circuit keeps Skip from cutting off more.
        if (character == 0 && Skip(text, name)) character = meaning;
    }
    if (character == 0) return L'&';
    Skip(text, L";");
    return character;
}

std::wstring ResolveEntities(View text) {
    std::wstring resolved{Take(text, text.find(L'&'))};
    while (Skip(text, L"&")) {
        resolved += TakeEntity(text);
        // Resolved characters go to the output and are not read again: "&amp;lt;" becomes "&lt;",
        // not "<".
        resolved += Take(text, text.find(L'&'));
    }
    return resolved;
}

}  // namespace

// Reads a fragment into an element.
class HtmlParser {
public:
    HtmlParser(HtmlNode& root, View html) : m_root(root), m_open(&root), m_rest(html) {}

    void Run() {
        while (!m_rest.empty()) {
            if (Skip(m_rest, L"<!--")) {
                SkipPast(L"-->");
            } else if (Skip(m_rest, L"<!")) {
                SkipPast(L">");
            } else if (Skip(m_rest, L"</")) {
                Close(TakeName());
                SkipPast(L">");
            } else if (m_rest.size() > 1 && m_rest[0] == L'<' && m_rest[1] < 0x80 && std::iswalpha(m_rest[1])) {
                Take(m_rest, 1);
                ReadStartTag();
            } else {
                // The search starts at 1, so a "<" that begins no tag is taken as text and the
                // loop advances: "a < b" gives "a " and "< b".
                Append({}).m_text = ResolveEntities(Take(m_rest, m_rest.find(L'<', 1)));
            }
        }
    }

private:
    void SkipPast(View end) {
        Take(m_rest, m_rest.find(end));
        Skip(m_rest, end);
    }
    void SkipSpace() { Take(m_rest, m_rest.find_first_not_of(kSpace)); }
    // Starting at 1 takes at least one character if there is one, even a stray "=". The loop in
    // ReadAttributes relies on that to end.
    std::wstring TakeName() { return Lower(Take(m_rest, m_rest.find_first_of(L" \t\r\n\f/>=", 1))); }

    HtmlNode& Append(std::wstring tag) {
        return *m_open->m_children.emplace_back(std::make_unique<HtmlNode>(std::move(tag), m_open));
    }

    void ReadStartTag() {
        const std::wstring tag = TakeName();
        // In "<tr><td>a<td>b" the second td first moves m_open back to the tr; otherwise its cell
        // would lie inside the first.
        if (tag == L"tr" || tag == L"td") Close(tag);
        HtmlNode& element = Append(tag);
        ReadAttributes(element);
        if (IsAmong(tag, kRawElements)) {
            // Raw content stays on the element itself, entities unresolved. The element is not
            // opened, so its end tag finds nothing to close when Run reaches it.
            element.m_text = Take(m_rest, m_rest.find(L"</"));
        } else if (!IsAmong(tag, kEmptyElements) && element.m_depth < HtmlNode::kMaxDepth) {
            // An element at depth 64 is appended but not opened, so its content becomes its
            // siblings.
            m_open = &element;
        }
    }

    void ReadAttributes(HtmlNode& element) {
        for (SkipSpace(); !m_rest.empty() && !Skip(m_rest, L">"); SkipSpace()) {
            if (Skip(m_rest, L"/")) continue;
            std::wstring name = TakeName();
            SkipSpace();
            element.m_attributes.emplace_back(std::move(name), Skip(m_rest, L"=") ? TakeValue() : std::wstring{});
        }
    }

    std::wstring TakeValue() {
        SkipSpace();
        if (!m_rest.starts_with(L'"') && !m_rest.starts_with(L'\'')) {
            return ResolveEntities(Take(m_rest, m_rest.find_first_of(L" \t\r\n\f>")));
        }
        const View quote = Take(m_rest, 1);
        std::wstring value = ResolveEntities(Take(m_rest, m_rest.find(quote)));
        Skip(m_rest, quote);
        return value;
    }

    // Closes the innermost open element with that tag; only a table's own end tag leads out of the table.
    void Close(View tag) {
        // Moving m_open to the match's parent also closes everything inside the match. Without a
        // match m_open stays, so a stray end tag has no effect.
        for (HtmlNode* open = m_open; open != &m_root; open = open->m_parent) {
            if (open->m_tag == tag) m_open = open->m_parent;
            if (open->m_tag == tag || open->m_tag == L"table") return;
        }
    }

    HtmlNode& m_root;
    HtmlNode* m_open;
    View m_rest;
};

bool HtmlNode::HasAttribute(View name) const {
    return std::ranges::any_of(m_attributes, [name](const auto& attribute) { return attribute.first == name; });
}

View HtmlNode::Attribute(View name) const {
    // The first of duplicate attributes wins. The view points into the node and holds only until
    // its attributes change.
    for (const auto& [ownName, value] : m_attributes) {
        if (ownName == name) return value;
    }
    return {};
}

void HtmlNode::SetAttribute(View name, std::wstring value) {
    std::erase_if(m_attributes, [name](const auto& attribute) { return attribute.first == name; });
    m_attributes.emplace_back(name, std::move(value));
}

HtmlNode* HtmlNode::FindById(View id) const {
    // Nodes without an id report an empty one, so an empty search would match the first of them.
    if (id.empty()) return nullptr;
    for (const auto& child : m_children) {
        if (child->Attribute(L"id") == id) return child.get();
        if (HtmlNode* found = child->FindById(id)) return found;
    }
    return nullptr;
}

std::vector<const HtmlNode*> HtmlNode::FindByTag(View tag) const {
    std::vector<const HtmlNode*> found;
    for (const auto& child : m_children) {
        if (child->m_tag == tag) found.push_back(child.get());
        std::ranges::copy(child->FindByTag(tag), std::back_inserter(found));
    }
    return found;
}

std::wstring HtmlNode::InnerText() const {
    // The text kept on script, style and title elements is left out, because they carry a tag.
    std::wstring text = IsText() ? m_text : m_tag == L"br" ? std::wstring(1, L'\n') : std::wstring{};
    for (const auto& child : m_children) text += child->InnerText();
    return text;
}

void HtmlNode::SetInnerHtml(const CString& html) {
    // This destroys the old children, so pointers obtained from FindById or FindByTag into this
    // subtree dangle afterwards.
    m_children.clear();
    const std::wstring wide = html.ToWide();
    HtmlParser{*this, wide}.Run();
}
