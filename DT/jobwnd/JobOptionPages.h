#pragma once

class CDTDestOptDlgUx;
class CDTOptDlgLog;
class CDTOptDlgLogUnix;
class CDTOptDlgOperUx;
class CDTOptDlgPrePostUx;
class CDTOptDlgPrepost;
class CDTOptDlgPrepostEx;
class CDTOptDlgRetry;
class CDTOptDlgVirusNW;
class CDTVolumeShadowDlg;
class CDTWin2000OptionsDLG;
class CKSAlertDlg;
class CKSAlertNWDlg;

// The option pages of a job window. The deriving window owns them and leaves null those it does not have.
struct JobOptionPages {
    CDTOptDlgRetry* retry = nullptr;
    CDTOptDlgPrepost* prePostNetWare = nullptr;
    CDTOptDlgPrepostEx* prePost = nullptr;
    CDTOptDlgPrePostUx* prePostUnix = nullptr;
    CDTOptDlgLog* log = nullptr;
    CDTOptDlgLogUnix* logUnix = nullptr;
    CDTOptDlgOperUx* operationUnix = nullptr;
    CDTDestOptDlgUx* destinationUnix = nullptr;
    CKSAlertDlg* alert = nullptr;
    CKSAlertNWDlg* alertNetWare = nullptr;
    CDTWin2000OptionsDLG* windows2000 = nullptr;
    CDTOptDlgVirusNW* virusNetWare = nullptr;
    CDTVolumeShadowDlg* volumeShadow = nullptr;
};
