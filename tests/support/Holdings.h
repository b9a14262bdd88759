#pragma once

// What the process holds, for the leak sweep: heap, GDI objects, windows, kernel handles and threads.

#include <string>

namespace leaks {

struct Holdings {
    long long heapBytes = 0;
    int heapBlocks = 0;
    int gdiObjects = 0;
    int windows = 0;  // of every thread, with their descendants
    int handles = 0;
    int threads = 0;
    // Wine's own, kept apart: see Holdings.cpp. The GDI objects leave out the contexts and their regions.
    int staticFontRecords = 0;
    int keptWindowContexts = 0;

    Holdings operator-(const Holdings& earlier) const;
    Holdings& operator+=(const Holdings& more);
    // Whether any kind but Wine's records is above zero.
    bool AnyAboveZero() const;
    // "+0 heap bytes in +0 blocks, +0 GDI objects, +0 windows, +0 handles, +0 threads"
    std::string Text() const;
};

Holdings Count();

// What has grown since `before`. While anything has, it is counted again a few times a moment apart and the least of
// each kind is taken: other threads, such as the tape server's, hold blocks for a moment while they work.
Holdings GrowthSince(const Holdings& before);

// When QUENMOOR_LEAK_REPORT names a file, a program run with --gtest_repeat counts what each test holds before and
// after it, fails a test that holds more after a round than before it (the first round excepted), and writes the growth
// of all rounds but the first to that file: a line for each test, then a line "Total" and a line "Tests N". The heap of
// a round that put a new site in force is not counted, since the stand-ins keep every site.
void WatchRepeatedTests();

// The class library lends a temporary object for a window or menu that it is asked about, and lets those of closed
// windows and destroyed menus go when the thread is idle next. Its tables of them keep the room that the most at once
// have taken, and how many are lent at once depends on how often the thread finds itself idle, which a loaded machine
// changes in any round. So a sweep gives the tables room for more at once than any round lends before it counts
// anything; the objects themselves, and an object that is never let go, are still counted.
void MakeRoomForTemporaryObjects();

// The shell keeps what it learns of a drive the first time that it is asked for the drive's display name. The list of
// My Computer asks on a timer, which may or may not fire before a first round's window closes, so a sweep names the
// drives once before it counts anything.
void NameEveryDrive();

}  // namespace leaks
