// bench RESULT.json [CASE...]: times the cases, prints their table and writes it as JSON.
#include <shlwapi.h>

#include <algorithm>
#include <fstream>

#include "bench/Measure.h"
#include "host/Host.h"
#include "host/site/Site.h"

namespace {

using namespace bench;

// A case with a size runs a second time at a tenth of it. So the file cases need a folder of
// 100,000 files and one of 10,000.
struct Case {
    std::string_view name;
    Result (*run)(int size);
    int size = 0;  // 0 for a case that has none
};

constexpr Case kCases[] = {
    {"start", Start},
    {"open_folder", OpenFolder, 100'000},
    {"sort_list", SortList, 100'000},
    {"open_changer", OpenChanger, 10'000},
    {"list_changer", ListChanger, 10'000},
    {"order_sources", OrderSources, 10'000},
    {"submit", Submit, 10'000},
    {"property_page", PropertyPage},
};

constexpr char kRegistryKey[] = "Software\\QuenmoorBench";

// Every case starts on the demo site with default settings and an empty queue.
Result RunAfresh(const Case& measured, int size) {
    // Takes the key with all that is below it, from both hives. It is the key that main names in
    // QUENMOOR_REGISTRY.
    for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) ::SHDeleteKey(hive, kRegistryKey);
    std::filesystem::remove_all(WorkFolder() / "data" / "queue");
    host::Site::Load(std::getenv("QUENMOOR_SITE"));
    return measured.run(size);
}

nlohmann::json Measure(const Case& measured) {
    // Printed before the case runs, so the case in progress can be seen. The name needs its
    // terminating null, which the literals in kCases have.
    std::printf("%-15s", measured.name.data());
    const Result result = RunAfresh(measured, measured.size);
    nlohmann::json row{{"name", measured.name}, {"ms", result.ms}, {"floor_ms", result.floorMs}};
    std::printf("%10.1f%10.1f%8.2f", result.ms, result.floorMs, result.ms / result.floorMs);
    if (measured.size != 0) {
        const Result tenth = RunAfresh(measured, measured.size / 10);
        // Ten times the size at ten times the time gives 10, as with 400 ms against 40 ms; a
        // quadratic case comes near 100.
        row["growth"] = result.ms / tenth.ms;
        std::printf("%8.1f%14.1f", result.ms / tenth.ms, result.floorMs / tenth.floorMs);
    }
    if (result.bytesPerItem != 0) {
        row["bytes_per_item"] = result.bytesPerItem;
        std::printf("%12.0f", result.bytesPerItem);
    }
    std::printf("\n");
    if (result.ownWindowsFloorMs != 0) {
        row["own_windows_floor_ms"] = result.ownWindowsFloorMs;
        std::printf("%-15s%10s%10.1f%8.2f\n", "  own windows", "", result.ownWindowsFloorMs,
                    result.ms / result.ownWindowsFloorMs);
    }
    return row;
}

}  // namespace

int main(int argc, char** argv) {
    Require(argc > 1 && std::getenv("QUENMOOR_SOURCE") != nullptr, "to be started by scripts/bench");
    // Require ends the process without flushing, so buffered lines of the table would be lost.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // RunAfresh reads this variable for each case, and all three are set before the host is
    // initialized.
    _putenv(CString{"QUENMOOR_SITE="} + std::getenv("QUENMOOR_SOURCE") + "\\demo\\site.json");
    _putenv(CString{"QUENMOOR_DATA="} + (WorkFolder() / "data").string());
    _putenv(CString{"QUENMOOR_REGISTRY="} + kRegistryKey);
    const CWinApp app{"Bench"};
    InitializeHost();

    // Empty when only the result file is given, which selects every case.
    const std::vector<std::string_view> wanted(argv + 2, argv + argc);
    nlohmann::json table = nlohmann::json::array();
    std::printf("%-15s%10s%10s%8s%8s%14s%12s\n", "case", "ms", "floor ms", "ratio", "growth", "floor growth",
                "bytes/item");
    for (const Case& measured : kCases) {
        if (wanted.empty() || std::ranges::count(wanted, measured.name) != 0) table.push_back(Measure(measured));
    }
    // The file is written once, after the last case. Names that match no case leave the table
    // empty, and the run then reports failure.
    return (std::ofstream{argv[1]} << table.dump(2) << '\n') && !table.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
