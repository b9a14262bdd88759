#pragma once

#include <memory>

#include "DT/common/DialogBase.h"

class CFont;

// The advanced options of a backup: how it walks the file system of Windows 2000 and later, and how it
// multiplexes. For a Unix server only the second half is shown.
class DT_API CDTWin2000OptionsDLG : public CDTPage {
    DECLARE_DYNCREATE(CDTWin2000OptionsDLG)

public:
    CDTWin2000OptionsDLG();
    ~CDTWin2000OptionsDLG() override;

    int m_traverse = 1;             // option flag 0x10
    int m_mountPointsAsVolume = 0;  // option flag 0x20
    int m_keepHardLinks = 0;        // option flag 0x40
    int m_hiddenSwitch = 0;         // option flag 0x4000000
    int m_recoveryInfo = 0;         // option flag 0x8000000
    int m_multiplexingEnabled = 0;  // enables the chunk size and the stream count
    int m_chunkSize = 1;            // the slider's value
    int m_maxChunkSize = 16;
    int m_bufferSize = 4096;  // the page never changes it
    int m_streamCount = 4;
    int m_maxStreamCount = 32;
    int m_mediaChoice = 0;
    int m_driveLimitOn = 1;
    int m_driveLimit = 1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

private:
    void OnVScroll(UINT code, UINT position, CWnd* bar);
    void OnEnableTraverseDirandVol();
    void RearrangeForUnix();
    void InitChunkSlider();
    int SliderValue();

    std::unique_ptr<CFont> m_boldFont;

    DECLARE_MESSAGE_MAP()
};
