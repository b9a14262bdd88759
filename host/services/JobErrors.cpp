#include "DT/platform/Console.h"
#include "DT/platform/JobStore.h"
#include "framework/App.h"
#include "framework/Resources.h"
#include "host/HostIds.h"

void ksQueueJobErrorMsgBox(JobErrorKind kind, int error) {
    UINT textId = IDS_HOST_SAVE_FAILED;
    if (kind == JobErrorKind::Submit) textId = IDS_HOST_SUBMIT_FAILED;
    if (kind == JobErrorKind::Replace) textId = IDS_HOST_REPLACE_FAILED;
    AfxMessageBox(FormatText(textId, KSCoreErrorText(error)), MB_ICONSTOP, textId);
}
