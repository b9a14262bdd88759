// Listing and sorting a large folder, and showing a property page.
#include <algorithm>
#include <numeric>

#include "DT/explorer/Explorer.h"
#include "DT/explorer/info/InfoView.h"
#include "DT/explorer/info/ReportList.h"
#include "DT/platform/DiskTreeWnd.h"
#include "DT/platform/HtmlCView.h"
#include "bench/Measure.h"
#include "tests/support/TreePaths.h"

namespace bench {
namespace {

// The fields are the sort keys of SortList, which picks them by pointer to member. The size is the
// low 32 bits of the file's length.
struct File {
    std::string name;
    DWORD size;
    ULONGLONG time;
};

// A folder of files of mixed types, sizes and dates, which scripts/bench makes.
std::string FolderOf(int fileCount) {
    const char* const folders = std::getenv("QUENMOOR_BENCH_FILES");
    Require(folders != nullptr, "the folders of files that scripts/bench makes");
    return FormatString("%s\\%d", folders, fileCount).Str();
}

// Serves twice: its result is the order that the list is checked against, and its running time is
// the floor of OpenFolder.
std::vector<File> WalkAndSort(const std::string& folder) {
    std::vector<File> files;
    WIN32_FIND_DATA entry;
    HANDLE search = ::FindFirstFile((folder + "\\*").c_str(), &entry);
    Require(search != INVALID_HANDLE_VALUE, "the folder of files");
    do {
        // In a do-while loop, continue goes to the condition, so the search still moves on past
        // "." and ".." and other folders.
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
        // FILETIME has its low half first, so on Windows its bits read as one 64-bit number sort
        // by date.
        files.push_back({entry.cFileName, entry.nFileSizeLow, std::bit_cast<ULONGLONG>(entry.ftLastWriteTime)});
    } while (::FindNextFile(search, &entry));
    ::FindClose(search);
    std::ranges::stable_sort(files,
                             [](const File& a, const File& b) { return _stricmp(a.name.c_str(), b.name.c_str()) < 0; });
    return files;
}

// The source tab of a backup window.
class SourceTab {
public:
    explicit SourceTab(Console& console) : m_job(console.NewBackup()) {}
    // The tab holds only a reference to its window, and closes it here while the console still
    // runs. So a tab has to be declared after its console.
    ~SourceTab() { m_job.SendMessage(WM_CLOSE); }

    CDiskTreeWnd& Tree() const { return *m_job.GetSrcWnd()->GetDiskWnd(); }
    CWnd& List() const { return *m_job.GetSrcWnd()->GetInfoViewWnd()->GetListPane(); }
    CHtmlView& Page() const {
        return dynamic_cast<CHtmlView&>(*m_job.GetSrcWnd()->GetInfoViewWnd()->GetPropertyPane());
    }

    // Selects the item, and has the list filled without its delay.
    void Open(CTreeItem& item) const {
        Tree().SelectItem(&item);
        // Sending the list's own fill timer runs the handler at once and returns when it is done,
        // so the rows can be counted right after Open.
        List().SendMessage(WM_TIMER, CListCtrlView::IDT_LIST_FILL);
    }

    std::string NameAt(size_t row) const {
        char text[MAX_PATH] = "";
        ListView_GetItemText(List().m_hWnd, row, 0, text, sizeof text);
        return text;
    }

    // A list view reports a click on a header to its parent, so the made-up notification goes to
    // the parent and names the list as its sender.
    void ClickColumn(int column) const {
        NMLISTVIEW click{.hdr{List().m_hWnd, 0, LVN_COLUMNCLICK}, .iSubItem = column};
        List().GetParent()->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
    }

private:
    CDTWnd& m_job;
};

}  // namespace

Result OpenFolder(int size) {
    const std::string folder = FolderOf(size);
    const std::vector<File> files = WalkAndSort(folder);
    Require(std::ssize(files) == size, "a file for each row");
    Console console;
    double bytes = 0;
    Result result = Compare(
        [&] {
            const SourceTab tab{console};
            CTreeItem& item = ui::LocalItem(tab.Tree(), folder);
            tab.Tree().ExpandItem(item.GetParent());  // as a user has it, who goes to the folder
            const size_t before = HeapBytesInUse();
            const double ms = Time([&] { tab.Open(item); });
            // Overwritten in each round, so the result holds the growth of the last round and no
            // median.
            bytes = static_cast<double>(HeapBytesInUse() - before);
            Require(ListView_GetItemCount(tab.List().m_hWnd) == size, "a row for each file");
            // For 100,000 files this looks at rows 0, 50,000 and 99,999.
            for (const int row : {0, size / 2, size - 1}) Require(tab.NameAt(row) == files[row].name, "rows by name");
            return ms;
        },
        [&] { return Time([&] { WalkAndSort(folder); }); });
    result.bytesPerItem = bytes / size;
    return result;
}

Result SortList(int size) {
    constexpr int kName = 0, kSize = 2, kDate = 3;
    const std::string folder = FolderOf(size);
    const std::vector<File> files = WalkAndSort(folder);
    Require(std::ssize(files) == size, "a file for each row");
    Console console;
    const SourceTab tab{console};
    tab.Open(ui::LocalItem(tab.Tree(), folder));
    // List and floor both start in date order, so each round goes from date through name and size
    // back to date, and every click changes the sorted column.
    tab.ClickColumn(kDate);

    std::vector<int> order(size);
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices and leaves files in name order. With times 3, 1, 2 the order becomes 1, 2, 0,
    // so files[order[row]] is the file expected in a row.
    const auto sortBy = [&](auto File::* key) {
        std::ranges::stable_sort(order, {}, [&](int file) -> auto& { return files[file].*key; });
        tab.List().RedrawWindow();
    };
    sortBy(&File::time);
    return Compare(
        [&] {
            const double ms = Time([&] {
                for (const int column : {kName, kSize, kDate}) {
                    tab.ClickColumn(column);
                    tab.List().UpdateWindow();
                }
            });
            // Finds the file by the name shown in the row, which has to be in files. Dates are
            // compared rather than names because files of the same date may stand in either order.
            const auto timeAt = [&](int row) { return std::ranges::find(files, tab.NameAt(row), &File::name)->time; };
            for (const int row : {0, size / 2, size - 1})
                Require(timeAt(row) == files[order[row]].time, "rows by date");
            return ms;
        },
        [&] {
            return Time([&] {
                sortBy(&File::name);
                sortBy(&File::size);
                sortBy(&File::time);
            });
        });
}

// One page is too quick to time, so a round shows twenty.
Result PropertyPage(int /*size*/) {
    constexpr int kPages = 20;
    Console console;
    const SourceTab tab{console};
    CTreeItem* const items[] = {&ui::ItemAt(tab.Tree(), "Windows Agents|MAPLE|C:|pagefile.sys"),
                                &ui::ItemAt(tab.Tree(), "Windows Agents|MAPLE|C:|Windows|win.ini")};
    // Starting on the second item makes the first page shown a change. As kPages is even, a round
    // ends on items[1] again (page 19), so the next round starts with a change too.
    tab.Tree().SelectItem(items[1]);
    Table rows;
    for (const HtmlNode* row : tab.Page().FindElement("DIV", "PropertiesHolder")->FindByTag(L"tr")) {
        // Only rows of two cells count as properties; the others would give the floor's table
        // uneven rows.
        if (row->Children().size() != 2) continue;
        rows.emplace_back();
        for (const auto& cell : row->Children()) rows.back().push_back(CString{cell->InnerText().c_str()}.Str());
    }
    Require(rows.size() == 7, "the seven rows of a file's page");

    const auto showPages = [&] {
        for (int page = 0; page < kPages; ++page) {
            tab.Tree().SelectItem(items[page % 2]);
            tab.Page().UpdateWindow();
        }
    };
    const auto fillLists = [&] {
        Frame frame;
        HWND list = frame.AddControl(WC_LISTVIEW, LVS_REPORT);
        CWnd::FromHandle(list)->MoveWindow(tab.Page().GetClientRect());
        return Time([&] {
            for (int page = 0; page < kPages; ++page) {
                // Removes the rows but leaves the columns, so FillBareList adds columns for the
                // first page only.
                ListView_DeleteAllItems(list);
                FillBareList(list, rows);
                ::UpdateWindow(list);
            }
        });
    };
    const Result result = Compare([&] { return Time(showPages); }, fillLists);
    // Both sides are divided by the same 20, so the figures are for one page and their ratio stays
    // as measured.
    return {result.ms / kPages, result.floorMs / kPages};
}

}  // namespace bench
