#include "tests/support/Holdings.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <span>

#include "framework/Menu.h"
#include "framework/String.h"
#include "framework/Win32.h"
#include "framework/Wnd.h"
#include "host/site/Site.h"
#include "tests/support/Driver.h"

namespace leaks {
namespace {

// The handle of a GDI object has its type in the low byte of its high word, with a stock flag above it.
constexpr DWORD kFontObjectType = 0x0a;
bool IsFontHandle(DWORD handle) {
    constexpr DWORD kTypeShift = 16;
    constexpr DWORD kTypeMask = 0x7f;
    return handle != 0 && ((handle >> kTypeShift) & kTypeMask) == kFontObjectType;
}

// Wine's static control (of the common controls 6) keeps the font that WM_SETFONT gives it in a record of three words
// (the font, an image, whether the image has alpha), which outlives the window: every static text of every dialog
// leaves one behind. A bare CreateWindow of a static shows it; Leaks.ExcludesOnlyWhatWinesStaticsLeave pins the
// pattern.
bool IsStaticFontRecord(const PROCESS_HEAP_ENTRY& block) {
    struct Record {
        DWORD font;
        DWORD image;
        DWORD imageHasAlpha;
    };
    if (block.cbData != sizeof(Record)) return false;
    const auto& record = *static_cast<const Record*>(block.lpData);
    return IsFontHandle(record.font) && record.image == 0 && record.imageHasAlpha == 0;
}

void CountHeaps(Holdings& holdings) {
    HANDLE heaps[64];
    for (HANDLE heap : std::span{heaps}.first(::GetProcessHeaps(std::size(heaps), heaps))) {
        if (!::HeapLock(heap)) continue;
        for (PROCESS_HEAP_ENTRY block{}; ::HeapWalk(heap, &block);) {
            if ((block.wFlags & PROCESS_HEAP_ENTRY_BUSY) == 0) continue;
            if (IsStaticFontRecord(block)) {
                ++holdings.staticFontRecords;
            } else {
                ++holdings.heapBlocks;
                holdings.heapBytes += block.cbData;
            }
        }
        ::HeapUnlock(heap);
    }
}

// Wine draws a window through a device context of a cache that it never frees. When a window draws and none of the
// cache's contexts is free, because each is in use or still bound to a live window that drew through it, the cache
// takes one more: a context and, once drawn through, its visible region. How many it holds so follows the most that
// have been bound at one moment, which depends on the order in which windows draw and move; a loaded machine may reach
// a new mark in any round. A context of the cache that is not in use is disabled, so that no call can draw through it:
// those are counted apart, with their regions. A context that is held stays enabled and counts as any other object.
// Leaks.CountsTheContextsThatWineKeepsApart pins it.
bool IsKeptWindowContext(UINT_PTR place) {
    // The handle's high word holds the type and a count of the place's reuses, and only the whole handle reaches the
    // context itself, so each count is tried.
    constexpr UINT_PTR kDcType = 0x01;
    constexpr UINT_PTR kReuses = 0x100;
    for (UINT_PTR reuse = 0; reuse < kReuses; ++reuse) {
        const auto context = reinterpret_cast<HDC>((reuse << 24) | (kDcType << 16) | place);
        if (::GetObjectType(context) == OBJ_DC) return ::GetDeviceCaps(context, TECHNOLOGY) == 0;
    }
    return false;
}

// Wine does not count GDI objects, but the low word of a handle is its place in their table.
void CountGdiObjects(Holdings& holdings) {
    constexpr UINT_PTR kPlacesSearched = 0x4000;
    constexpr int kObjectsOfAKeptContext = 2;  // the context and its visible region
    for (UINT_PTR place = 0; place < kPlacesSearched; ++place) {
        const DWORD type = ::GetObjectType(reinterpret_cast<HGDIOBJ>(place));
        if (type == OBJ_DC && IsKeptWindowContext(place)) {
            ++holdings.keptWindowContexts;
            holdings.gdiObjects -= kObjectsOfAKeptContext - 1;
        } else {
            holdings.gdiObjects += type != 0;
        }
    }
}

int CountKernelHandles() {
    constexpr UINT_PTR kHighestSearched = 0x2000;
    int handles = 0;
    DWORD flags = 0;
    for (UINT_PTR handle = 4; handle < kHighestSearched; handle += 4)
        handles += ::GetHandleInformation(reinterpret_cast<HANDLE>(handle), &flags);
    return handles;
}

int WithDescendantsIfOurs(HWND window) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    return process == ::GetCurrentProcessId() ? 1 + static_cast<int>(ui::Window{window}.Descendants().size()) : 0;
}

// The windows of every thread of the process, message-only ones too, with their descendants.
int CountWindows() {
    int windows = 0;
    const auto count = [](HWND window, LPARAM total) CALLBACK {
        *reinterpret_cast<int*>(total) += WithDescendantsIfOurs(window);
        return TRUE;
    };
    ::EnumWindows(count, reinterpret_cast<LPARAM>(&windows));
    for (HWND window = nullptr; (window = ::FindWindowEx(HWND_MESSAGE, window, nullptr, nullptr)) != nullptr;)
        windows += WithDescendantsIfOurs(window);
    return windows;
}

// The snapshot's own handle is closed before the handles are counted.
int CountThreads() {
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    int threads = 0;
    THREADENTRY32 entry{.dwSize = sizeof entry};
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry))
        threads += entry.th32OwnerProcessID == ::GetCurrentProcessId();
    ::CloseHandle(snapshot);
    return threads;
}

class Watcher : public testing::EmptyTestEventListener {
public:
    explicit Watcher(std::string reportPath) : m_reportPath(std::move(reportPath)) {}

private:
    void OnTestIterationStart(const testing::UnitTest& /*unit*/, int iteration) override { m_iteration = iteration; }
    // Temporary window objects wait for idle time, and a test may leave its last messages waiting.
    static Holdings CountWhenIdle() {
        ui::Pump();
        return Count();
    }
    void OnTestStart(const testing::TestInfo& /*test*/) override {
        m_siteBefore = host::Site::Current().Generation();
        m_before = CountWhenIdle();
    }

    // Listeners end a test in the reverse order of their start, so this one comes before the printer's line.
    void OnTestEnd(const testing::TestInfo& test) override {
        ui::Pump();
        Holdings growth = GrowthSince(m_before);
        if (m_iteration == 0) return;
        // The stand-ins keep every site that was in force, for the references that they handed out.
        if (host::Site::Current().Generation() != m_siteBefore) {
            ++m_roundsWithNewSite;
            growth.heapBytes = growth.heapBlocks = 0;
        }
        const std::string name = std::string{test.test_suite_name()} + '.' + test.name();
        m_growth[name] += growth;
        if (growth.AnyAboveZero()) ADD_FAILURE() << "Round " << m_iteration + 1 << " left " << growth.Text();
    }

    void OnTestProgramEnd(const testing::UnitTest& unit) override {
        std::ofstream report{m_reportPath};
        Holdings total;
        for (const auto& [name, growth] : m_growth) {
            report << name << ": " << growth.Text() << '\n';
            total += growth;
        }
        report << "Total: " << total.Text();
        if (m_roundsWithNewSite > 0)
            report << " (the heap not counted in " << m_roundsWithNewSite << " with a new site)";
        report << "\nTests " << unit.test_to_run_count() << '\n';
    }

    std::string m_reportPath;
    int m_iteration = 0;
    unsigned m_siteBefore = 0;
    int m_roundsWithNewSite = 0;
    Holdings m_before;
    std::map<std::string, Holdings> m_growth;
};

}  // namespace

Holdings Holdings::operator-(const Holdings& earlier) const {
    return {heapBytes - earlier.heapBytes,
            heapBlocks - earlier.heapBlocks,
            gdiObjects - earlier.gdiObjects,
            windows - earlier.windows,
            handles - earlier.handles,
            threads - earlier.threads,
            staticFontRecords - earlier.staticFontRecords,
            keptWindowContexts - earlier.keptWindowContexts};
}

Holdings& Holdings::operator+=(const Holdings& more) {
    heapBytes += more.heapBytes;
    heapBlocks += more.heapBlocks;
    gdiObjects += more.gdiObjects;
    windows += more.windows;
    handles += more.handles;
    threads += more.threads;
    staticFontRecords += more.staticFontRecords;
    keptWindowContexts += more.keptWindowContexts;
    return *this;
}

bool Holdings::AnyAboveZero() const {
    return heapBytes > 0 || heapBlocks > 0 || gdiObjects > 0 || windows > 0 || handles > 0 || threads > 0;
}

std::string Holdings::Text() const {
    return FormatString("%+lld heap bytes in %+d blocks, %+d GDI objects, %+d windows, %+d handles, %+d threads",
                        heapBytes, heapBlocks, gdiObjects, windows, handles, threads)
        .Str();
}

Holdings Count() {
    Holdings holdings;
    holdings.threads = CountThreads();
    CountHeaps(holdings);
    CountGdiObjects(holdings);
    holdings.windows = CountWindows();
    holdings.handles = CountKernelHandles();
    return holdings;
}

Holdings GrowthSince(const Holdings& before) {
    constexpr int kRecounts = 4;
    constexpr DWORD kPauseMs = 25;
    Holdings least = Count() - before;
    for (int recount = 0; recount < kRecounts && least.AnyAboveZero(); ++recount) {
        ui::Pump();
        ::Sleep(kPauseMs);
        const Holdings growth = Count() - before;
        least = {std::min(least.heapBytes, growth.heapBytes),
                 std::min(least.heapBlocks, growth.heapBlocks),
                 std::min(least.gdiObjects, growth.gdiObjects),
                 std::min(least.windows, growth.windows),
                 std::min(least.handles, growth.handles),
                 std::min(least.threads, growth.threads),
                 growth.staticFontRecords,
                 growth.keptWindowContexts};
    }
    return least;
}

void NameEveryDrive() {
    const DWORD drives = ::GetLogicalDrives();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if ((drives & (1u << (letter - 'A'))) == 0) continue;
        const char root[] = {letter, ':', '\\', '\0'};
        SHFILEINFO shell{};
        ::SHGetFileInfo(root, 0, &shell, sizeof shell, SHGFI_DISPLAYNAME);
    }
}

void MakeRoomForTemporaryObjects() {
    // More than ten times as many as the busiest test of the sweeps lends at once, some three hundred.
    constexpr int kMoreThanARoundLends = 4096;
    // Handles of a generation that is far from reached, each tried, so that the idle step lets all their objects go.
    constexpr UINT_PTR kFirstHandle = 0x7ff00000;
    constexpr UINT_PTR kHandleStep = 4;
    int lent = 0;
    for (UINT_PTR handle = kFirstHandle; lent < kMoreThanARoundLends; handle += kHandleStep) {
        if (::IsWindow(reinterpret_cast<HWND>(handle)) || ::IsMenu(reinterpret_cast<HMENU>(handle))) continue;
        CWnd::FromHandle(reinterpret_cast<HWND>(handle));
        CMenu::FromHandle(reinterpret_cast<HMENU>(handle));
        ++lent;
    }
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
}

void WatchRepeatedTests() {
    if (const char* path = std::getenv("QUENMOOR_LEAK_REPORT"); path != nullptr && *path != '\0') {
        NameEveryDrive();
        MakeRoomForTemporaryObjects();
        testing::UnitTest::GetInstance()->listeners().Append(new Watcher{path});
    }
}

}  // namespace leaks
