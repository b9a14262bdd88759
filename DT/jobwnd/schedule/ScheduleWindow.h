#pragma once

#include <memory>

#include "DT/common/Api.h"
#include "framework/Wnd.h"

class CBKSchRotation;
class CDTWnd;
class CDataTransfer;
class CSchCustomPage;

// The schedule tab of a job window. It shows the custom schedule page or, when it has one, the rotation page.
class DT_API CSchWnd : public CWnd {
public:
    static constexpr int kCustom = 0;
    static constexpr int kRotation = 1;

    // `jobWindow` is a CDTWnd.
    CSchWnd(CWnd* jobWindow, BOOL withRotation);
    ~CSchWnd() override;

    BOOL Create(const CWnd* parent, CRect rect);

    int GetMode() const { return m_mode; }
    void SetMode(int mode);
    CSchCustomPage* GetCustomPage() const { return m_customPage.get(); }
    CBKSchRotation* GetRotationPage() const { return m_rotationPage.get(); }  // null without rotation

    // Has the page that is shown write its schedule into the job.
    void SetDataForScheduleJob(CDataTransfer& job);

protected:
    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* previous);
    LRESULT OnActivate(WPARAM, LPARAM);
    LRESULT OnUseCustomSchedule(WPARAM, LPARAM);
    BOOL OnHelpInfo(HELPINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    int StartingMode() const;

    int m_mode = kCustom;
    BOOL m_withRotation;
    std::unique_ptr<CSchCustomPage> m_customPage;
    std::unique_ptr<CBKSchRotation> m_rotationPage;
    CDTWnd* m_jobWindow;
};
