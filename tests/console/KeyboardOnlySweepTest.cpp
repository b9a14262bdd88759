// Every kind of job on every server, composed with the keyboard alone: what it queues is what the same choices queue
// when they are made by calls, as the packaging tests make them.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "DT/agents/credentials/CredentialIds.h"
#include "DT/devviews/views/GroupTree.h"
#include "DT/explorer/ExplorerIds.h"
#include "DT/explorer/panels/GroupPanel.h"
#include "DT/explorer/tree/TreeView.h"
#include "DT/jobwnd/JobCommands.h"
#include "console/ServerDialog.h"
#include "tests/support/JobComparison.h"
#include "tests/support/JobFixture.h"
#include "tests/support/Sandbox.h"

namespace {

constexpr UINT kConfirmPurge = 3873;
constexpr UINT kOtherSystemQuestion = 16145;
constexpr const char* kServers[] = {kWindowsServer, kNetWareServer, kUnixServer};

// Two windows submit at their own times; nothing else may differ.
constexpr jobs::ExpectedChange kOwnTimes[] = {
    {"executeTime", jobs::kAllRoads, "each window's job runs when it is submitted", jobs::kRanNow},
    {"startTime", jobs::kAllRoads, "each window's job starts when its window opened", jobs::kRanNow},
};

// A field of a row of controls, and how an operator sets it: with Alt and the letter of its label, then by typing
// where it is an edit; a check box's letter ticks it.
struct RowField {
    int id;
    char letter;
    const char* typed;  // null for a check box
};

constexpr RowField kRowFields[] = {
    {IDC_SESSION_PANEL_SESSION, 'O', "2"},
    {IDC_SCAN_PANEL_ALL_SESSIONS, 'A', nullptr},
    {IDC_SCAN_PANEL_FIRST, 'R', "2"},
    {IDC_SCAN_PANEL_RANGE, 'E', nullptr},
    {IDC_GROUP_PANEL_BY_NAME_ONLY, 'N', nullptr},
    // Multistreaming takes any medium of the group, which is what lets a job name a pool.
    {IDC_GROUP_PANEL_MULTISTREAM, 'U', nullptr},
    {IDC_PANEL_POOL, 'P', "NWDAILY"},
    {IDC_TRV_PANEL_VIEW, 'T', nullptr},
};

// The edits in which a row shows the group that its tree has selected.
constexpr int kGroupEdits[] = {IDC_MEDIA_PANEL_GROUP, IDC_SESSION_PANEL_GROUP, IDC_SCAN_PANEL_GROUP};

// What the operator chose, so that the second window is given the same.
struct Choices {
    int mode = DTMM_NONE;
    std::vector<std::string> source;       // the labels from the top of the tree to the item picked
    std::vector<std::string> destination;  // the same in the destination's tree
    std::vector<int> sourceFields;
    std::vector<int> destinationFields;
    int scheduleRule = -1;
};

// Keys go where the keyboard sends them: to the window with the focus, once the console has the foreground.
void Press(UINT key, const std::vector<UINT>& held = {}) {
    ui::BackToForeground();
    ui::Window(::GetFocus()).Press(key, held);
}

// Capitals with Shift held, as they are typed.
void TypeKeys(const char* text) {
    for (const char* at = text; *at; ++at) {
        if (std::isupper(static_cast<unsigned char>(*at))) {
            Press(static_cast<BYTE>(*at), {VK_SHIFT});
        } else {
            Press(static_cast<BYTE>(*at));
        }
    }
}

// The labels from the top of a tree control down to its selected item.
std::vector<std::string> SelectedPath(HWND tree) {
    std::vector<std::string> path;
    for (HTREEITEM item = TreeView_GetSelection(tree); item; item = TreeView_GetParent(tree, item)) {
        char text[260] = "";
        TVITEM entry{.mask = TVIF_TEXT, .hItem = item, .pszText = text, .cchTextMax = sizeof text};
        TreeView_GetItem(tree, &entry);
        path.insert(path.begin(), text);
    }
    return path;
}

HWND TreeOf(const CDTExplorer& explorer) {
    const CDTTreeView* const pane = explorer.GetTreeViewWnd();
    const CWnd* const tree = pane ? pane->GetShownWnd() : nullptr;
    return tree && tree->IsWindowVisible() ? tree->m_hWnd : nullptr;
}

bool Usable(const ui::Window& explorer, int id) {
    return explorer.Has(id) && explorer.IsVisible(id) && explorer.IsEnabled(id);
}

struct Case {
    size_t kind;
    const char* server;
};

class KeyboardOnly : public JobFixture, public testing::WithParamInterface<Case> {
protected:
    const JobKind& Kind() const { return JobKinds()[GetParam().kind]; }
    const char* Server() const { return GetParam().server; }
    // Some windows are opened on another server and moved, and change their mode on the way.
    bool MovesFirst() const { return (GetParam().kind + std::string_view(Server()).size()) % 3 == 0; }

    // A NetWare server wants an account for every source, which the security dialog would ask for.
    static void GiveAccount(CDTExplorer& explorer) {
        CDiskTreeWnd* const disks = explorer.GetDiskWnd();
        if (!disks || !disks->GetCurrentItem()) return;
        for (CTreeItem* item = disks->GetCurrentItem(); item; item = item->GetParent()) {
            if (item->m_security) item->m_security->user = "operator";
        }
    }

    ManagerJobWindow& OpenWindow(bool byKeys) {
        return MovesFirst() ? MovedWindow(byKeys) : NewJob(Kind().command, Server());
    }

    ManagerJobWindow& MovedWindow(bool byKeys) {
        const char* const elsewhere = Server() == std::string_view(kWindowsServer) ? kUnixServer : kWindowsServer;
        ManagerJobWindow& window = NewJob(Kind().command, elsewhere);
        if (CDTExplorer* source = window.GetSrcWnd(); source && source->GetDlgItem(IDC_EXPLORER_MODE)) {
            // another mode first; the end of the list comes later
            if (byKeys) {
                Press(VK_F6, {VK_SHIFT});
                Press(VK_DOWN);
                EXPECT_EQ(source->GetMultiMode(), source->MapIndexToMMode(1)) << "Down in the mode combo";
            } else {
                ui::Window(*source).Select(IDC_EXPLORER_MODE, 1);
            }
        }
        const int index = static_cast<int>(std::find(std::begin(kServers), std::end(kServers), std::string(Server())) -
                                           std::begin(kServers));
        ui::ExpectDialog(IDD_SERVER, [=](ui::Window dialog) {
            dialog.Select(IDC_SERVER_LIST, index);
            ui::ExpectMessage(kOtherSystemQuestion, IDYES);
            dialog.Click(IDOK);
        });
        Command(ID_CHOOSE_SERVER);
        ui::Pump();
        EXPECT_EQ(window.GetServerName(), Server());
        return window;
    }

    // Picks in the tree that has the focus: the first item below the first at the top, ticked where the tree ticks.
    std::vector<std::string> PickInTree(CDTExplorer& explorer) {
        const HWND tree = TreeOf(explorer);
        ui::BackToForeground();
        if (!tree || ::GetFocus() != tree) {
            std::string chain;
            for (HWND at = ::GetFocus(); at; at = ::GetParent(at)) {
                chain += " " + ui::Window(at).ClassName() + "/" + std::to_string(::GetDlgCtrlID(at)) +
                         (::IsWindowVisible(at) ? "" : "(hidden)");
            }
            ADD_FAILURE() << "the tab did not give the focus to its tree, but to" << chain;
            return {};
        }
        // The group tree fills itself from the tape server a moment after it shows.
        ui::WaitUntil([&] { return TreeView_GetCount(tree) > 0; });
        Press(VK_HOME);
        Press(VK_RIGHT);
        ui::Pump();
        Press(VK_DOWN);
        if (::GetWindowLong(tree, GWL_STYLE) & TVS_CHECKBOXES || TreeView_GetImageList(tree, TVSIL_STATE))
            Press(VK_SPACE);
        GiveAccount(explorer);
        const std::vector<std::string> path = SelectedPath(tree);
        // The group tree tells the row of a choice by keys a moment later, so that a run over the groups with the
        // arrows does not read each; the operator sees the row change before going on.
        if (const CWnd* groups = explorer.GetGroupTreeWnd(); groups && groups->m_hWnd == tree && path.size() > 1) {
            const ui::Window row{explorer};
            for (const int id : kGroupEdits) {
                if (Usable(row, id)) ui::WaitUntil([&] { return row.Text(id) == path[1]; });
            }
        }
        return path;
    }

    std::vector<int> SetRowByKeys(const CDTExplorer& explorer) {
        std::vector<int> set;
        const ui::Window row{explorer};
        for (const RowField& field : kRowFields) {
            if (!Usable(row, field.id)) continue;
            const bool before = row.IsChecked(field.id);
            Press(field.letter, {VK_MENU});
            if (field.typed) {
                EXPECT_TRUE(row.HasFocus(field.id)) << "Alt+" << field.letter;
                TypeKeys(field.typed);
                EXPECT_EQ(row.Text(field.id), field.typed) << "Alt+" << field.letter;
            } else {
                EXPECT_NE(row.IsChecked(field.id), before) << "Alt+" << field.letter;
            }
            set.push_back(field.id);
        }
        return set;
    }

    Choices ComposeByKeys(ManagerJobWindow& window) {
        Choices choices;
        CDTExplorer& source = *window.GetSrcWnd();
        if (const ui::Window row{source}; row.Has(IDC_EXPLORER_MODE) && row.IsVisible(IDC_EXPLORER_MODE)) {
            Press(VK_F6, {VK_SHIFT});  // a moved window, like a new one, gives the focus to its tree
            EXPECT_TRUE(row.HasFocus(IDC_EXPLORER_MODE));
            Press(VK_END);  // by session, the mode with a row of its own
            EXPECT_TRUE(row.HasFocus(IDC_EXPLORER_MODE));
            EXPECT_EQ(source.GetMultiMode(), DTMM_RESTORE_BY_SESSION) << "End in the mode combo";
            choices.mode = source.GetMultiMode();
            Press(VK_F6);
        }
        choices.source = PickInTree(source);
        choices.sourceFields = SetRowByKeys(source);
        if (CDTExplorer* destination = window.GetDestWnd()) {
            Press(VK_NEXT, {VK_CONTROL});
            choices.destination = PickInTree(*destination);
            choices.destinationFields = SetRowByKeys(*destination);
        }
        Press(VK_NEXT, {VK_CONTROL});
        EXPECT_EQ(window.GetCurrentTab(), ScheduleTab(window));
        for (int step = 0; step < 20 && ::GetDlgCtrlID(::GetFocus()) != IDC_SCHEDULE_RULE; ++step) Press(VK_TAB);
        if (::GetDlgCtrlID(::GetFocus()) == IDC_SCHEDULE_RULE) {
            Press(VK_DOWN);
            choices.scheduleRule = static_cast<int>(::SendMessage(::GetFocus(), CB_GETCURSEL, 0, 0));
        }
        return choices;
    }

    void ComposeByCalls(ManagerJobWindow& window, const Choices& choices) {
        CDTExplorer& source = *window.GetSrcWnd();
        if (choices.mode != DTMM_NONE)
            ui::Window(source).Select(IDC_EXPLORER_MODE, source.MapMModeToIndex(choices.mode));
        PickByCalls(source, choices.source);
        SetRowByCalls(source, choices.sourceFields);
        if (CDTExplorer* destination = window.GetDestWnd()) {
            window.OnViewSrcDest(DTSIDE_DESTINATION);
            ui::Pump();
            PickByCalls(*destination, choices.destination);
            SetRowByCalls(*destination, choices.destinationFields);
        }
        window.OnViewSrcDest(ScheduleTab(window));
        ui::Pump();
        if (choices.scheduleRule >= 0) ui::Window(window).Select(IDC_SCHEDULE_RULE, choices.scheduleRule);
    }

    static void PickByCalls(CDTExplorer& explorer, const std::vector<std::string>& path) {
        const HWND tree = TreeOf(explorer);
        if (!tree || path.empty()) return;
        // Below the group tree's root: a group, and perhaps a medium of it.
        if (CDMGroupTreeWnd* groups = explorer.GetGroupTreeWnd(); groups && groups->m_hWnd == tree && path.size() > 1) {
            groups->SelectByName(path[1].c_str(), path.size() > 2 ? path[2].c_str() : "");
        } else {
            TreeView_SelectItem(tree, ui::Window(tree).TreeItem(path));
        }
        ui::Pump();
        if (CDiskTreeWnd* disks = explorer.GetDiskWnd(); disks && disks->m_hWnd == tree) {
            disks->ToggleTick(disks->GetCurrentItem());
            GiveAccount(explorer);
        }
        ui::Pump();
    }

    static void SetRowByCalls(CDTExplorer& explorer, const std::vector<int>& ids) {
        const ui::Window row{explorer};
        for (const RowField& field : kRowFields) {
            if (std::ranges::find(ids, field.id) == ids.end()) continue;
            if (field.typed) {
                row.Type(field.id, field.typed);
            } else {
                row.Click(field.id);
            }
        }
    }

    // In the security dialog: the first row, then all, get the account that the tree already holds, and OK.
    static void AccountByKeys() {
        Press(VK_DOWN);
        Press(VK_END, {VK_SHIFT});
        ui::ExpectDialog(IDD_LOCAL_SECURITY, [](ui::Window account) {
            account.Type(IDC_CREDENTIAL_USER, "operator");
            Press(VK_RETURN);
        });
        Press('S', {VK_MENU});
        Press(VK_RETURN);
    }

    static int ScheduleTab(const ManagerJobWindow& window) { return window.GetDestWnd() ? 2 : 1; }

    // Submits and keeps a copy of the job queued; an empty path when none was.
    std::filesystem::path Submit(ManagerJobWindow& window, bool byKeys, const std::string& name) {
        const size_t before = Queue(Server()).size();
        if (window.GetMgrWndType() == MgrWndType::Purge) ui::ExpectMessage(kConfirmPurge);
        if (window.SourceDiskTree() && byKeys) {
            ui::ExpectDialog(IDD_SECURITY_INFO, [](ui::Window) { AccountByKeys(); });
        } else if (window.SourceDiskTree()) {
            ui::ExpectDialog(IDD_SECURITY_INFO, [](ui::Window dialog) { dialog.Click(IDOK); });
        }
        ui::ExpectDialog(IDD_SUBMIT_JOB, [](ui::Window dialog) {
            dialog.Click(IDC_SUBMIT_RUN_NOW);
            dialog.Click(IDOK);
        });
        if (byKeys) {
            Press(VK_F9);
        } else {
            Command(ID_JOB_RUN);
        }
        ui::Pump();
        ui::VerifyExpectations();
        const std::vector<QueuedJobInfo> after = Queue(Server());
        if (after.size() != before + 1) return {};
        const std::filesystem::path copy = sandbox::Folder() / (name + ".job");
        std::filesystem::copy_file(jobs::QueuedJobFile(Server(), after.back().number), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        return copy;
    }
};

TEST_P(KeyboardOnly, ComposesAndSubmitsTheJobThatTheSameChoicesGive) {
    ManagerJobWindow& keyed = OpenWindow(true);
    SCOPED_TRACE(keyed.GetWindowText().Str() + " on " + Server() + (MovesFirst() ? ", moved there" : ""));
    const Choices choices = ComposeByKeys(keyed);
    if (Kind().command == ID_NEW_BACKUP) {
        // A server with the TRV option shows the TRV panel in the place of the group panel, which alone offers
        // multistreaming and a media pool.
        const CDTExplorer& destination = *keyed.GetDestWnd();
        const bool trv = Server() == std::string_view(kUnixServer);
        EXPECT_EQ(destination.IsTRVEnabled() != FALSE, trv);
        EXPECT_EQ((destination.GetTBarGroupWnd()->GetStyle() & WS_VISIBLE) == 0, trv) << "the group panel is hidden";
        const auto taken = [&](int id) {
            return std::ranges::find(choices.destinationFields, id) != choices.destinationFields.end();
        };
        for (const int id : {IDC_GROUP_PANEL_MULTISTREAM, IDC_PANEL_POOL}) {
            EXPECT_NE(taken(id), trv) << "whether a backup's destination takes field " << id << " by keys";
        }
        EXPECT_EQ(taken(IDC_TRV_PANEL_VIEW), trv) << "the TRV panel's box by keys";
    }
    const std::filesystem::path first = Submit(keyed, true, "keys");
    ASSERT_FALSE(first.empty()) << "the keys queued no job";
    keyed.SendMessage(WM_CLOSE);
    ui::Pump();

    ManagerJobWindow& called = OpenWindow(false);
    ComposeByCalls(called, choices);
    const std::filesystem::path second = Submit(called, false, "calls");
    ASSERT_FALSE(second.empty()) << "the calls queued no job";
    for (const std::string& fault :
         jobs::JobFileDifferences(first, second, jobs::kAllRoads | jobs::kRanNow, kOwnTimes)) {
        ADD_FAILURE() << fault << "; the keys picked " << testing::PrintToString(choices.source) << " and "
                      << testing::PrintToString(choices.destination);
    }
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (size_t kind = 0; kind < JobKinds().size(); ++kind) {
        for (const char* server : kServers) cases.push_back({kind, server});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KeyboardOnly, testing::ValuesIn(AllCases()), [](const auto& test) {
    return "Kind" + std::to_string(test.param.kind + 1) + "On" + test.param.server;
});

}  // namespace
