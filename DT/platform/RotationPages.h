#pragma once

// The backup library's rotation pages.

#include <array>
#include <cstddef>
#include <cstdint>

#include "DT/platform/Api.h"
#include "DT/platform/BackupPageIds.h"
#include "DT/platform/DateTimeControls.h"
#include "framework/Dialog.h"
#include "framework/controls/ComboBox.h"

class CDataTransfer;
struct tagKSQJDATATRANSFER;

// What a rotation does on one day of the week.
enum class RotationDay : std::uint8_t { Off = 0, Full = 1, Incremental = 3, Differential = 4 };
// What a rotation runs between its full backups.
enum class RotationMethod : std::uint16_t { Full, Incremental, Differential };

// A rotation scheme. The job carries a copy as its rotation block.
struct RotationData {
    static constexpr std::uint8_t kOptionKeepValues = 0x2;  // the two values go into the job's sub-record

    std::uint32_t size;
    std::uint32_t startTime;  // seconds since 1970
    std::uint8_t reserved8[6];
    RotationMethod method;
    std::uint8_t reserved16[36];
    std::array<RotationDay, 7> days;  // from Sunday
    std::uint8_t reserved59;
    std::uint32_t gfs;  // non-zero: daily, weekly and monthly pools; brings in the grooming filter
    std::uint8_t reserved64[176];
    char poolName[16];    // of a simple rotation
    char poolPrefix[20];  // of a rotation with `gfs`
    std::uint16_t value1;
    std::uint16_t value2;
    std::uint8_t reserved280[8];
    std::uint8_t options;
    std::uint8_t reserved289[3];
};
static_assert(offsetof(RotationData, startTime) == 4);
static_assert(offsetof(RotationData, method) == 14);
static_assert(offsetof(RotationData, days) == 52);
static_assert(offsetof(RotationData, gfs) == 60);
static_assert(offsetof(RotationData, poolName) == 240);
static_assert(offsetof(RotationData, poolPrefix) == 256);
static_assert(offsetof(RotationData, value1) == 276);
static_assert(offsetof(RotationData, value2) == 278);
static_assert(offsetof(RotationData, options) == 288);

// To the rotation page's parent: the user chose the custom schedule instead.
constexpr UINT WM_BK_USE_CUSTOM_SCHEDULE = WM_USER + 0x190;

// Edits the rotation scheme of a backup job. Created modeless from IDD_BK_ROTATION.
class HOST_API CBKSchRotation : public CDialog {
public:
    explicit CBKSchRotation(CWnd* jobWindow);

    RotationData& GetRotationData() { return m_data; }
    CVHDate& GetDateControl() { return m_date; }

    // Shows the rotation of a loaded job, when it has one.
    void LoadRotation(const tagKSQJDATATRANSFER& header);
    // Takes the controls into the rotation data. FALSE after a message.
    BOOL DoneDialog();
    void SetDataForRotationJob(CDataTransfer& job);
    void UpdatePoolComboBox();

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnUseCustom();
    DECLARE_MESSAGE_MAP()

private:
    void ShowData();

    CWnd* m_jobWindow;
    RotationData m_data{};
    CVHDate m_date;
    CVHTime m_time;
    CComboBox m_pools;
    std::array<CComboBox, 7> m_days;
};

// The pane of an explorer in tape-rotation mode. Created modeless from IDD_BK_TAPE_ROTATION.
class HOST_API CBKTrotDlg : public CDialog {
public:
    explicit CBKTrotDlg(CWnd* parent = nullptr) : CDialog(IDD_BK_TAPE_ROTATION, parent) {}

protected:
    void OnOK() override {}
    void OnCancel() override {}
};
