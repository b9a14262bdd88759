#pragma once

#include <deque>

#include "DT/agents/machines/MachineIds.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/SqlFileList.h"
#include "tests/support/Gallery.h"

// The demo site's source tree in a window of its own.
struct SourceTree {
    SourceTree() {
        constexpr DWORD kEverything = 0x56;
        tree.Create(kTreeStyleTicks, {0, 0, 300, 400}, &window, 400, kEverything, TRUE);
    }

    // Makes the item current. An agent is named by its label.
    CTreeItem& Select(std::initializer_list<const char*> path) {
        CTreeItem* item = nullptr;
        for (const char* name : path) {
            if (item != nullptr) tree.LoadChildren(item);
            item = tree.FindChild(item, name);
            if (item == nullptr) throw std::runtime_error(std::string("The tree has no ") + name);
        }
        tree.SelectItem(item);
        tree.SetContextItem(item);
        return *item;
    }

    ui::HostWindow window;
    CDiskTreeWnd tree;
};

// Group G1 with f1 and f2, the log, then group G2 with f3: the log has no row, and stands between nodes that have.
// The kinds are the tree library's own numbers: 1 a file group, 2 a file, 3 the database's log.
struct SqlFiles {
    explicit SqlFiles(const char* optionText = "") {
        Add(1, "G1", "", "", "");
        Add(2, "G1", "f1", "8 MB Data", R"(D:\f1)");
        Add(2, "G1", "f2", "T2", "P2");
        Add(3, "", "log", "1 MB Log", "PL");
        Add(1, "G2", "", "", "");
        Add(2, "G2", "f3", "T3", "P3");
        CopyText(Head()->optionText, optionText);
    }

    tagSQLFILELIST* Head() { return &nodes.front(); }

    // A digit for each node.
    std::string Flags() const {
        std::string flags;
        for (const tagSQLFILELIST& node : nodes) flags += node.selected ? '1' : '0';
        return flags;
    }

    void Add(int kind, const char* group, const char* file, const char* type, const char* path) {
        tagSQLFILELIST& node = nodes.emplace_back();
        if (nodes.size() > 1) nodes[nodes.size() - 2].next = &node;
        node.kind = static_cast<SqlFileKind>(kind);
        CopyText(node.groupName, group);
        CopyText(node.fileName, file);
        CopyText(node.typeText, type);
        CopyText(node.path, path);
    }

    std::deque<tagSQLFILELIST> nodes;
};

// Runs the script, then OK, and expects the dialog to accept.
inline void Accept(CDialog& dialog, const ui::Script& script = [](ui::Window) {}) {
    const int result = ui::RunDialog(dialog, [&](ui::Window window) {
        script(window);
        window.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
}

// The text of the label just before the control in the tab order, which names it to the operator.
inline std::string LabelOf(ui::Window dialog, int id) {
    return ui::Window(::GetWindow(dialog.Item(id).Handle(), GW_HWNDPREV)).Text();
}

inline void ClickRefused(ui::Window dialog, int button, UINT messageId) {
    ui::ExpectMessage(messageId);
    dialog.Click(button);
}

// Clicks the check box of a row of a list control.
inline void ClickCheckBox(ui::Window list, int row) {
    RECT bounds{};
    ListView_GetItemRect(list.Handle(), row, &bounds, LVIR_BOUNDS);
    list.ClickAt({bounds.left + 9, (bounds.top + bounds.bottom) / 2});
}

// Opens the discovery dialog modeless and lets it finish. A modal script would start inside the search's message pump.
inline ui::Window Discover(CDialog& dialog, CWnd& tree) {
    dialog.Create(IDD_DISCOVERY, &tree);
    const ui::Window window = dialog;
    ui::WaitUntil([&] { return window.IsEnabled(IDC_DISCOVERY_ADD); });
    return window;
}
