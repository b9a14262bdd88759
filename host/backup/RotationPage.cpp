#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>
#include <utility>

#include "DT/platform/Catalog.h"
#include "DT/platform/Console.h"
#include "DT/platform/JobObject.h"
#include "DT/platform/RotationPages.h"
#include "DT/platform/ServerInfo.h"
#include "framework/App.h"
#include "framework/Resources.h"
#include "framework/ScopeExit.h"
#include "host/backup/BackupPageControls.h"

namespace {

struct DayChoice {
    RotationDay day;
    UINT textId;
};
constexpr DayChoice kDayChoices[] = {
    {RotationDay::Off, IDS_BK_DAY_OFF},
    {RotationDay::Full, IDS_BK_DAY_FULL},
    {RotationDay::Incremental, IDS_BK_DAY_INCREMENTAL},
    {RotationDay::Differential, IDS_BK_DAY_DIFFERENTIAL},
};

// What the catalog is told about the pools, each one above the value that it stores.
constexpr WORD kPoolParameters[] = {5, 7, 29};

constexpr int kLongestPoolName = sizeof(RotationData::poolName) - 1;
constexpr std::string_view kDailySuffix = "_DLY";

RotationMethod MethodBetweenFullBackups(const RotationData& data) {
    if (std::ranges::count(data.days, RotationDay::Incremental)) return RotationMethod::Incremental;
    return std::ranges::count(data.days, RotationDay::Differential) ? RotationMethod::Differential
                                                                    : RotationMethod::Full;
}

CString PoolText(const RotationData& data) {
    return data.gfs ? CString(FieldText(data.poolPrefix)) : CString(FieldText(data.poolName));
}

void ReplaceText(char*& field, const char* text) {
    std::free(std::exchange(field, _strdup(text)));
}

}  // namespace

BEGIN_MESSAGE_MAP(CBKSchRotation, CDialog)
    ON_BN_CLICKED(IDC_BK_ROTATION_USE_CUSTOM, &CBKSchRotation::OnUseCustom)
    ON_BN_CLICKED(IDC_BK_ROTATION_SIMPLE, &CBKSchRotation::UpdatePoolComboBox)
    ON_BN_CLICKED(IDC_BK_ROTATION_GFS, &CBKSchRotation::UpdatePoolComboBox)
END_MESSAGE_MAP()

CBKSchRotation::CBKSchRotation(CWnd* jobWindow) : CDialog(IDD_BK_ROTATION, nullptr), m_jobWindow(jobWindow) {
    using enum RotationDay;
    m_data.size = sizeof m_data;
    m_data.startTime = static_cast<DWORD>(std::time(nullptr));
    m_data.days = {Off, Incremental, Incremental, Incremental, Incremental, Full, Off};
    m_data.method = MethodBetweenFullBackups(m_data);
}

void CBKSchRotation::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_BK_ROTATION_DATE, m_date);
    DDX_Control(exchange, IDC_BK_ROTATION_TIME, m_time);
    DDX_Control(exchange, IDC_BK_ROTATION_POOL, m_pools);
    for (size_t day = 0; day < m_days.size(); ++day)
        DDX_Control(exchange, IDC_BK_ROTATION_FIRST_DAY + day, m_days[day]);
    // The job window asks whether the rotation is a GFS one long before it is done.
    if (exchange->m_bSaveAndValidate) m_data.gfs = IsDlgButtonChecked(IDC_BK_ROTATION_GFS);
}

BOOL CBKSchRotation::OnInitDialog() {
    CDialog::OnInitDialog();
    for (CComboBox& list : m_days) {
        for (const DayChoice& choice : kDayChoices) list.AddString(LoadText(choice.textId));
    }
    const BOOL mayUseCustom = GetProfileRight(ksGetMDIChildHost(m_jobWindow), ProfileRight::CustomSchedule);
    GetDlgItem(IDC_BK_ROTATION_USE_CUSTOM)->EnableWindow(mayUseCustom);
    ShowData();
    return TRUE;
}

void CBKSchRotation::LoadRotation(const tagKSQJDATATRANSFER& header) {
    if (!IsRotationJob(header.jobType) || !header.rotationBlock || _msize(header.rotationBlock) < sizeof m_data) return;
    std::memcpy(&m_data, header.rotationBlock, sizeof m_data);
    ShowData();
}

void CBKSchRotation::ShowData() {
    CheckRadioButton(IDC_BK_ROTATION_SIMPLE, IDC_BK_ROTATION_GFS,
                     m_data.gfs ? IDC_BK_ROTATION_GFS : IDC_BK_ROTATION_SIMPLE);
    m_pools.SetWindowText(PoolText(m_data));
    UpdatePoolComboBox();
    const CTime start(static_cast<std::time_t>(m_data.startTime));
    m_date.SetDate(&start);
    m_time.SetTime(start);
    for (size_t day = 0; day < m_days.size(); ++day) {
        const auto* const choice = std::ranges::find(kDayChoices, m_data.days[day], &DayChoice::day);
        m_days[day].SetCurSel(choice != std::end(kDayChoices) ? choice - kDayChoices : 0);
    }
}

void CBKSchRotation::UpdatePoolComboBox() {
    UpdateData(TRUE);
    CString typed;
    m_pools.GetWindowText(typed);
    m_pools.ResetContent();
    m_pools.LimitText(kLongestPoolName - (m_data.gfs ? kDailySuffix.size() : 0));
    m_pools.SetWindowText(typed);

    KSDBSession* const session = ksGetDBHandle(ksGetMDIChildHost(m_jobWindow), ksGetMDIChildHostType(m_jobWindow));
    DWORD count = 0;
    KSDBMediaPool* pools = nullptr;
    if (!session || KSDBGetMediaPools(session, &count, &pools) != 0) return;
    const ScopeExit release{[pools] { ::HeapFree(::GetProcessHeap(), 0, pools); }};
    for (const KSDBMediaPool& pool : std::span(pools, count)) {
        const std::string_view name(pool.name, strnlen(pool.name, sizeof pool.name));
        if (!m_data.gfs && pool.kind != MediaPoolKind::Gfs) m_pools.AddString(std::string(name).c_str());
        if (m_data.gfs && name.ends_with(kDailySuffix)) {
            m_pools.AddString(std::string(name.substr(0, name.size() - kDailySuffix.size())).c_str());
        }
    }
}

BOOL CBKSchRotation::DoneDialog() {
    CString pool;
    m_pools.GetWindowText(pool);
    pool.TrimLeft();
    pool.TrimRight();
    CTime start = CTime::GetCurrentTime();
    const bool validStart = m_date.GetDate(&start) && m_time.GetTime(&start);
    if (pool.IsEmpty() || !validStart) {
        AfxMessageBox(pool.IsEmpty() ? IDS_BK_NO_POOL : IDS_BK_BAD_START, MB_ICONSTOP);
        return FALSE;
    }
    UpdateData(TRUE);
    CopyText(m_data.poolName, m_data.gfs ? "" : pool.GetString());
    CopyText(m_data.poolPrefix, m_data.gfs ? pool.GetString() : "");
    m_data.startTime = static_cast<DWORD>(start.GetTime());
    for (size_t day = 0; day < m_days.size(); ++day) m_data.days[day] = kDayChoices[m_days[day].GetCurSel()].day;
    m_data.method = MethodBetweenFullBackups(m_data);
    return TRUE;
}

void CBKSchRotation::SetDataForRotationJob(CDataTransfer& job) {
    tagKSQJDATATRANSFER& header = job.m_header;
    header.jobType = m_data.gfs ? QueueJobType::GfsRotation : QueueJobType::PoolRotation;
    header.startTime = header.executeTime = m_data.startTime;
    header.repeatMethod = RepeatMethod::Custom;  // every day; the rotation says what runs on it
    std::ranges::copy(std::array<WORD, 5>{0, 1, 0, 0, 0}, header.repeatValues);
    header.poolParameter1 = kPoolParameters[0];
    header.poolParameter2 = kPoolParameters[1];
    header.poolParameter3 = kPoolParameters[2];
    ReplaceText(header.rotationPool, PoolText(m_data));
    ReplaceText(header.rotationName, LoadText(m_data.gfs ? IDS_BK_GFS_ROTATION : IDS_BK_SIMPLE_ROTATION));
    void* const block = std::malloc(sizeof m_data);
    if (!block) throw std::bad_alloc();
    std::free(std::exchange(header.rotationBlock, std::memcpy(block, &m_data, sizeof m_data)));
}

void CBKSchRotation::OnUseCustom() {
    if (IsDlgButtonChecked(IDC_BK_ROTATION_USE_CUSTOM)) GetParent()->SendMessage(WM_BK_USE_CUSTOM_SCHEDULE);
}
