// Job windows and their sheets are opened and closed again and again.
#include "tests/reliability/Sweep.h"
#include "tests/support/JobFixture.h"
#include "tests/support/OtherWindows.h"

namespace {

int HeapBlocksInUse() {
    HANDLE heaps[32];
    int blocks = 0;
    for (HANDLE heap : std::span{heaps}.first(::GetProcessHeaps(std::size(heaps), heaps))) {
        for (PROCESS_HEAP_ENTRY block{}; ::HeapWalk(heap, &block);)
            blocks += (block.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0;
    }
    return blocks;
}

// Wine does not count GDI objects, but the low word of a handle is its place in their table.
int GdiObjectsInUse() {
    constexpr UINT_PTR kPlacesSearched = 0x4000;
    int objects = 0;
    for (UINT_PTR place = 0; place < kPlacesSearched; ++place)
        objects += ::GetObjectType(reinterpret_cast<HGDIOBJ>(place)) != 0;
    return objects;
}

int KernelHandlesInUse() {
    constexpr UINT_PTR kHighestSearched = 0x1000;
    int handles = 0;
    DWORD flags = 0;
    for (UINT_PTR handle = 4; handle < kHighestSearched; handle += 4)
        handles += ::GetHandleInformation(reinterpret_cast<HANDLE>(handle), &flags);
    return handles;
}

int WindowsInUse() {
    int windows = 0;
    const auto count = [](HWND window, LPARAM total) CALLBACK {
        *reinterpret_cast<int*>(total) += 1 + static_cast<int>(ui::Window{window}.Descendants().size());
        return TRUE;
    };
    ::EnumThreadWindows(::GetCurrentThreadId(), count, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

void VisitEveryPage(ui::Window window) {
    auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(window.Handle()));
    for (int page = 0; sheet != nullptr && page < sheet->GetPageCount(); ++page) sheet->SetActivePage(page);
}

class Leaks : public JobFixture, public testing::WithParamInterface<UINT> {
protected:
    void OpenAndClose() {
        CDTWnd& job = NewJob(GetParam());
        for (const UINT command : {ID_JOB_VIEW_DESTINATION, ID_JOB_VIEW_SCHEDULE, ID_JOB_OPTIONS, ID_JOB_FILTER}) {
            Send(job, command);
        }
        job.SendMessage(WM_CLOSE);
        ui::Pump();
    }
};

TEST_P(Leaks, NothingGrowsAfterTheFirstRounds) {
    ui::AnswerOtherWindows(VisitEveryPage);
    OpenAndClose();
    OpenAndClose();
    const int blocks = HeapBlocksInUse();
    const int objects = GdiObjectsInUse();
    const int handles = KernelHandlesInUse();
    const int windows = WindowsInUse();
    ASSERT_TRUE(blocks > 0 && objects > 0 && handles > 0 && windows > 0);

    const int rounds = sweep::Rounds(2, 100);
    for (int round = 0; round < rounds; ++round) OpenAndClose();
    EXPECT_LE(GdiObjectsInUse(), objects);
    EXPECT_LE(KernelHandlesInUse(), handles);
    EXPECT_LE(WindowsInUse(), windows);
    sweep::Report("%d rounds: %+d heap blocks, %+d GDI objects, %+d handles, %+d windows", rounds,
                  HeapBlocksInUse() - blocks, GdiObjectsInUse() - objects, KernelHandlesInUse() - handles,
                  WindowsInUse() - windows);
}

INSTANTIATE_TEST_SUITE_P(JobWindows, Leaks, testing::Values(ID_NEW_BACKUP, ID_NEW_RESTORE, ID_NEW_COPY, ID_NEW_SCAN));

}  // namespace
