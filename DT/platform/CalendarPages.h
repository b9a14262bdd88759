#pragma once

// The backup library's calendar and exception pages, which a custom schedule shows for NetWare servers.

#include <array>
#include <functional>
#include <vector>

#include "DT/platform/Api.h"
#include "DT/platform/BackupPageIds.h"
#include "DT/platform/ColList.h"
#include "DT/platform/DateTimeControls.h"
#include "DT/platform/JobRecord.h"
#include "framework/Dialog.h"
#include "framework/controls/ComboBox.h"

// What runs on a day; also the kind of a ScheduleException.
enum class DayCode : BYTE { Off = 0, Full = 1, Incremental = 3, Differential = 4, FullKeepArchive = 8 };

struct DayCodeName {
    DayCode code;
    UINT textId;
};
constexpr DayCodeName kDayCodeNames[] = {
    {DayCode::Off, IDS_BK_DAY_OFF},
    {DayCode::Full, IDS_BK_DAY_FULL},
    {DayCode::Incremental, IDS_BK_DAY_INCREMENTAL},
    {DayCode::Differential, IDS_BK_DAY_DIFFERENTIAL},
    {DayCode::FullKeepArchive, IDS_BK_DAY_FULL_KEEP},
};

enum class DateOrder { MonthDayYear = 1, DayMonthYear, YearMonthDay };

constexpr UINT WM_BK_CALENDAR_RECOMPUTE = WM_USER + 0x12E;
constexpr UINT WM_BK_CALENDAR_REDRAW = WM_USER + 0x12F;
constexpr UINT WM_BK_TAKE_EXCEPTIONS = WM_USER + 0x191;  // records whose rows were removed from the list are dropped

// Edits the exceptions of a schedule. Created modeless from IDD_BK_EXCEPTIONS. Its owner fills the list, with a row
// for each record.
class HOST_API CBKCustomExp : public CDialog {
public:
    explicit CBKCustomExp(CWnd* parent = nullptr) : CDialog(IDD_BK_EXCEPTIONS, parent) {}

    CColList& GetList() { return m_list; }

    int m_methodCode = 0;  // the DayCode of an ordinary day
    std::vector<ScheduleException> m_exceptions;
    std::function<void()> m_onChange;  // the user changed the records

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    LRESULT OnTakeExceptions(WPARAM, LPARAM);
    void OnSelChange();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    void Store(int replacedRow);
    void Changed(int selectedRow);

    CColList m_list;
    CVHDate m_date;
    CVHTime m_time;
    CComboBox m_kinds;
};

// Shows what a schedule runs on each day of the coming weeks.
class HOST_API CBKCustomCalen : public CWnd {
public:
    explicit CBKCustomCalen(CWnd* /*parent*/ = nullptr) {}

    BOOL Create(CWnd* parent);

    int m_display = 0;
    DateOrder m_dateOrder = DateOrder::MonthDayYear;
    bool m_24Hours = false;
    int m_defaultMethod = 0;
    DayCode m_methodCode = DayCode::Full;
    std::array<bool, 4> m_dayFlags{};
    bool m_singleRun = true;
    std::array<DayCode, 8> m_dayCodes{};  // from Sunday
    const CBKCustomExp* m_exceptionPage = nullptr;

    DayCode CodeOfDay(const CTime& day) const;

protected:
    void OnPaint();
    LRESULT OnRedraw(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
