#pragma once

// Timing a case beside its floor, and the bare controls of which floors are made.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/ConsoleApp.h"
#include "console/MainFrame.h"

namespace bench {

struct Result {
    double ms = 0;
    double floorMs = 0;
    double bytesPerItem = 0;
    // For a case with a second floor: bare code that makes the very windows that the case makes.
    double ownWindowsFloorMs = 0;
};

// The milliseconds that the work takes, up to the end of the painting that it causes.
double Time(const std::function<void()>& work);

// Each prepares what it needs and returns the Time of its work. They take turns; the result holds their medians.
Result Compare(const std::function<double()>& work, const std::function<double()>& floor,
               const std::function<double()>& ownWindowsFloor = {});

// Ends the run when a case has not done what it should.
void Require(bool condition, const char* expectation);

size_t HeapBytesInUse();
std::filesystem::path WorkFolder();

// The real console. Each modal dialog gets its OK as soon as it is painted.
class Console : public ConsoleApp {
public:
    Console();
    ~Console() override;

    ManagerJobWindow& NewBackup();
    void OnIdle() override;
};

// A visible top-level window.
class Frame : public CWnd {
public:
    Frame();
    HWND AddControl(const char* className, DWORD style);
};

using Table = std::vector<std::vector<std::string>>;

Table RowsOf(HWND list, int columnCount);
void FillBareList(HWND list, const Table& rows);
void FillBareTree(HWND tree, const std::vector<std::string>& labels);

// The cases. `size` is the number of files, slots or sources.
Result Start(int size);
Result OpenFolder(int size);
Result SortList(int size);
Result PropertyPage(int size);
Result OpenChanger(int size);
Result ListChanger(int size);
Result OrderSources(int size);
Result Submit(int size);

}  // namespace bench
