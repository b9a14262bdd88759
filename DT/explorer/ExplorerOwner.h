#pragma once

#include "DT/common/Api.h"
#include "framework/Win32.h"

class CDTExplorer;
struct tagKSQJDATATRANSFER;

// What explorers and their panels need of the job window. The window in which an explorer is created derives from
// this and from CKSMgrWnd.
class DT_API ExplorerOwner {
public:
    virtual CDTExplorer* GetSrcWnd() const = 0;
    virtual CDTExplorer* GetDestWnd() const = 0;
    virtual int GetCurrentTab() const = 0;

    // The header of the job that the window was opened on; null for a new job.
    virtual tagKSQJDATATRANSFER* GetScriptData() const = 0;
    // The job whose choices new panes show: the one that the window was opened on, until the window moves to another
    // server, where that job's groups, media and pools name nothing. Null for a new job.
    virtual const tagKSQJDATATRANSFER* GetJobOfPanes() const = 0;

    virtual BOOL IsDTParallelStreamOptions() const = 0;
    virtual BOOL IsDTMultiplexingOptionSet() const = 0;
    virtual void SetDTParallelStreamOptions(int on) = 0;
    virtual void SetDTMultiplexingOption(int on) = 0;
    virtual void SetOptionExFlag(int on, DWORD bit) = 0;
    // Whether the schedule's rotation names the media pools, so that the destination's pool box is not for choosing.
    virtual bool IsMediaPoolOfRotation() const = 0;

    // Told whenever the restore destination switches to or from the original location. A restore window that keeps
    // the flag overrides it.
    virtual void SetOriginalLocationFlag(bool /*on*/) {}

protected:
    ~ExplorerOwner() = default;
};
