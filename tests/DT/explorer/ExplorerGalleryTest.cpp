#include "DT/devviews/views/GroupTree.h"
#include "tests/DT/explorer/ExplorerFixture.h"
#include "tests/support/Gallery.h"

namespace {

// The suite Gallery has no fixture, so its tests hold the console themselves.
class Console : public ExplorerFixture {
public:
    ~Console() override { TearDown(); }

    using ExplorerFixture::Destination, ExplorerFixture::Item, ExplorerFixture::NewJob, ExplorerFixture::PickMode,
        ExplorerFixture::SelectItem, ExplorerFixture::Source;

    void Check(const std::string& variant) { gallery::Check(Frame(), variant); }

    // The report list fills a moment after the selection.
    void CheckWithRows(const CDTExplorer& explorer, const std::string& variant) {
        ui::WaitUntil([&] { return ListView_GetItemCount(explorer.GetListPane()->m_hWnd) > 0; });
        Check(variant);
    }

private:
    void TestBody() override {}
};

TEST(Gallery, ExplorerBackup) {
    Console console;
    CDTWnd& job = console.NewJob();
    CDTExplorer& source = console.Source(job);
    source.GetDiskWnd()->ToggleTick(&console.Item(*source.GetDiskWnd(), {"Windows Agents", "MAPLE", "D:"}));
    console.SelectItem(source, {"Windows Agents", "MAPLE", "D:", "Manifests"});
    console.CheckWithRows(source, "Source");

    CDTExplorer& destination = console.Destination(job);
    destination.GetGroupTreeWnd()->SelectByName("LIBRARY", "*");
    console.Check("Destination");
    destination.SetMultiMode(DTMM_TROT);
    console.Check("Rotation");
    console.Destination(console.NewJob(ID_NEW_BACKUP, kUnixServer));
    console.Check("Trv");
}

TEST(Gallery, ExplorerRestore) {
    Console console;
    CDTWnd& job = console.NewJob(ID_NEW_RESTORE);
    CDTExplorer& source = console.Source(job);
    for (const auto& [mode, name] :
         {std::pair{DTMM_RESTORE_BY_TREE, "ByTree"}, {DTMM_RESTORE_BY_TAPE, "ByTape"}, {DTMM_RESTORE_MODE4, "ByImage"}}) {
        console.PickMode(source, mode);
        console.SelectItem(source, {""});
        console.CheckWithRows(source, name);
    }
    console.PickMode(source, DTMM_RESTORE_BY_QUERY);
    console.Check("ByQuery");

    CDTExplorer& destination = console.Destination(job);
    console.Check("OriginalLocation");
    console.PickMode(console.Source(job), DTMM_RESTORE_BY_SESSION);
    console.Check("BySession");
    console.SelectItem(console.Destination(job), {"Network", "Windows", "HARBOUR", "HAZEL", "Public"});
    console.CheckWithRows(destination, "Path");

    CDTExplorer& onUnix = console.Source(console.NewJob(ID_NEW_RESTORE, kUnixServer));
    console.PickMode(onUnix, DTMM_RESTORE_BY_TAPE);
    console.Check("ByTapeOnUnix");
    console.PickMode(onUnix, DTMM_RESTORE_BY_SESSION);
    console.Check("BySessionOnUnix");
}

TEST(Gallery, ExplorerUtilities) {
    Console console;
    CDTExplorer& destination = console.Destination(console.NewJob(ID_NEW_COPY));
    console.SelectItem(destination, {"Network", "NetWare", "BIRCH", "SYS"});
    console.CheckWithRows(destination, "CopyDestination");

    for (const auto& [command, name] : {std::pair{ID_NEW_COMPARE, "Session"}, {ID_NEW_TAPE_COPY, "PlainMedia"}}) {
        console.Source(console.NewJob(command));
        console.Check(name);
    }
    for (const char* server : {kWindowsServer, kNetWareServer, kUnixServer}) {
        console.Source(console.NewJob(ID_NEW_SCAN, server));
        console.Check(std::string("ScanOn") + server);
    }
}

}  // namespace
