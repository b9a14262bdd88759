/*
 * Keeps the filter in three places: the page's own copy, the plain fields for the data exchange,
 * and the caller's object. Dynamic creation needs the constructor to work without arguments, which
 * gives a page with no caller's filter and with its filter controls disabled.
 */
#pragma once

#include "DT/common/DialogBase.h"
#include "DT/platform/DMFilterStruct.h"

// Edits the library display filter and whether write-protected media are shown. The caller's filter changes on OK.
class DT_API CDTOptDevicesPage : public CDTPage {
    DECLARE_DYNCREATE(CDTOptDevicesPage)

public:
    explicit CDTOptDevicesPage(DMFilterStruct* filter = nullptr, int enabled = 0);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    virtual void OnSaveAsDefault();
    virtual void OnClear();

private:
    void OnCheckChange(UINT id);
    void OnChange(UINT id);
    void EnableControls(UINT checkId, BOOL on);
    void UpdateControls();
    void Filter2Fields();
    void Fields2Filter();
    void disableLibraryFilter();

    DMFilterStruct m_filter;
    // Not owned and possibly null. The object must outlive the page, because OnOK writes through
    // this pointer.
    DMFilterStruct* m_callerFilter;
    int m_hideEmpty = 0;
    int m_blankMedia = 0;
    int m_range = 0;
    UINT m_firstSlot = 0;
    UINT m_lastSlot = 0;
    int m_byPool = 0;
    CString m_pool;
    int m_byBarCode = 0;
    CString m_barCode;
    int m_showWriteProtected;
    bool m_enabled;

    DECLARE_MESSAGE_MAP()
};
