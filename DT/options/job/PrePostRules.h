#pragma once

// What the Windows and the Unix pre/post command pages have in common.

#include "framework/Dialog.h"

// The ids under which a template holds the controls that these rules work on.
struct PrePostControls {
    int preCommand;
    int postCommand;
    int delay;
    int onExitCode;
    int skipDelay;
    int skipJob;
    int skipPost;
};

void DDX_RunAsAccount(CDataExchange* dx, CString& user, CString& password);

// Refuses a command that has no user to run as.
bool CheckRunAsUser(const CWnd& page, const PrePostControls& ids);

// Enables the three exit-code actions exactly when the rule is on, and returns whether it is.
bool EnableExitCodeActions(CWnd& page, const PrePostControls& ids);
void ClearExitCodeActions(CWnd& page, const PrePostControls& ids);

// Skipping the delay and skipping the job rule each other out.
void KeepSkipsExclusive(CWnd& page, int clickedId, int otherId);

// Either of the two skips leaves no delay to set.
void UpdateDelay(CWnd& page, const PrePostControls& ids);
