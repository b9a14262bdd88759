/*
 * Times a piece of work together with the painting that it causes, and sets its median over
 * several rounds beside that of a floor. A case hands Compare functions that prepare, call Time
 * and return its milliseconds, and it checks the outcome through Require, which ends the process.
 * Console and Frame provide the windows, and the bare fillers load plain system controls for the
 * floors. All of it works on one thread, as the pumping and painting reach only the windows of the
 * calling thread.
 */
#include "bench/Measure.h"

#include <algorithm>
#include <chrono>

#include "console/ConsoleIds.h"
#include "framework/Dialog.h"

namespace bench {
namespace {

// Odd, so that the median is one of the measured times.
constexpr int kRounds = 5;
constexpr CRect kWindowRect{0, 0, 1000, 700};

// Sorts its own copy. The times 9, 4, 7, 5, 6 give 6, at index 2. There has to be at least one
// value.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// Paints only what is already invalid, as RDW_INVALIDATE is left out; work that changed nothing
// costs almost nothing here.
void PaintEverything() {
    const auto paint = [](HWND window, LPARAM /*unused*/) CALLBACK {
        ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        return TRUE;
    };
    ::EnumThreadWindows(::GetCurrentThreadId(), paint, 0);
}

}  // namespace

double Time(const std::function<void()>& work) {
    // Handles what the preparation left in the queue, so that it does not count as work.
    AfxPumpWaitingMessages();
    const auto start = std::chrono::steady_clock::now();
    work();
    PaintEverything();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

Result Compare(const std::function<double()>& work, const std::function<double()>& floor,
               const std::function<double()>& ownWindowsFloor) {
    std::vector<double> times;
    std::vector<double> floorTimes;
    std::vector<double> ownWindowsTimes;
    for (int round = 0; round < kRounds; ++round) {
        // Within a round the work comes before the floor. ListChanger and Submit rely on that, as
        // their floors use what the work has left.
        times.push_back(work());
        floorTimes.push_back(floor());
        if (ownWindowsFloor) ownWindowsTimes.push_back(ownWindowsFloor());
    }
    return {.ms = Median(times),
            .floorMs = Median(floorTimes),
            .ownWindowsFloorMs = ownWindowsTimes.empty() ? 0 : Median(ownWindowsTimes)};
}

// Returns only when the condition holds, so callers may go on to use what they have checked. On
// failure no destructors run.
void Require(bool condition, const char* expectation) {
    if (condition) return;
    std::fprintf(stderr, "\nWrong result. Expected: %s\n", expectation);
    ::TerminateProcess(::GetCurrentProcess(), EXIT_FAILURE);
}

size_t HeapBytesInUse() {
    HANDLE heaps[32];
    size_t bytes = 0;
    for (HANDLE heap :
         std::span{heaps, std::min<size_t>(::GetProcessHeaps(std::size(heaps), heaps), std::size(heaps))}) {
        // The zeroed entry starts the walk at the first block of each heap.
        for (PROCESS_HEAP_ENTRY block{}; ::HeapWalk(heap, &block);) {
            if ((block.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) bytes += block.cbData + block.cbOverhead;
        }
    }
    return bytes;
}

std::filesystem::path WorkFolder() {
    return std::filesystem::temp_directory_path() / "QuenmoorBench";
}

Console::Console() {
    OpenMainWindow()->MoveWindow(kWindowRect);
}

Console::~Console() {
    m_pMainWnd->SendMessage(WM_CLOSE);
}

ManagerJobWindow& Console::NewBackup() {
    ManagerJobWindow* job = dynamic_cast<MainFrame&>(*m_pMainWnd).NewJob(ID_NEW_BACKUP);
    Require(job != nullptr, "a backup window");
    // Lets the new window handle its posted messages before a case measures anything.
    AfxPumpWaitingMessages();
    return *job;
}

void Console::OnIdle() {
    ConsoleApp::OnIdle();
    auto* dialog = dynamic_cast<CDialog*>(CWnd::GetActiveWindow());
    // Posted rather than sent, so the dialog takes it from its own message loop.
    if (dialog != nullptr && dialog->IsModalRunning()) dialog->PostMessage(WM_COMMAND, IDOK);
}

Frame::Frame() {
    CreateEx(0, nullptr, "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, kWindowRect, nullptr, 0);
}

HWND Frame::AddControl(const char* className, DWORD style) {
    const CRect client = GetClientRect();
    return ::CreateWindow(className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, client.right, client.bottom, m_hWnd,
                          nullptr, nullptr, nullptr);
}

Table RowsOf(HWND list, int columnCount) {
    Table rows(ListView_GetItemCount(list));
    for (size_t row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < columnCount; ++column) {
            char text[MAX_PATH] = "";
            ListView_GetItemText(list, row, column, text, sizeof text);
            rows[row].emplace_back(text);
        }
    }
    return rows;
}

void FillBareList(HWND list, const Table& rows) {
    constexpr int kColumnWidth = 120;
    ::SendMessage(list, WM_SETREDRAW, FALSE, 0);
    // Adds only missing columns: rows of two cells get columns 0 and 1 in the first call and none
    // in later ones. It looks at the first row, so the table must not be empty.
    for (size_t column = Header_GetItemCount(ListView_GetHeader(list)); column < rows.front().size(); ++column) {
        const LVCOLUMN header{.mask = LVCF_WIDTH, .cx = kColumnWidth};
        ListView_InsertColumn(list, column, &header);
    }
    for (int row = 0; const auto& texts : rows) {
        for (int column = 0; const std::string& text : texts) {
            // The first cell of a row inserts the item and the others fill its subitems, so the
            // cells have to go in from left to right.
            const LVITEM cell{
                .mask = LVIF_TEXT, .iItem = row, .iSubItem = column, .pszText = const_cast<char*>(text.c_str())};
            ::SendMessage(list, column++ == 0 ? LVM_INSERTITEM : LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&cell));
        }
        ++row;
    }
    ::SendMessage(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

void FillBareTree(HWND tree, const std::vector<std::string>& labels) {
    ::SendMessage(tree, WM_SETREDRAW, FALSE, 0);
    for (const std::string& label : labels) {
        // No parent is given, so the items stand at the root, in the order of the labels.
        TVINSERTSTRUCT item{.hInsertAfter = TVI_LAST,
                            .item{.mask = TVIF_TEXT, .pszText = const_cast<char*>(label.c_str())}};
        TreeView_InsertItem(tree, &item);
    }
    ::SendMessage(tree, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(tree, nullptr, TRUE);
}

}  // namespace bench
