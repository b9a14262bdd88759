#pragma once

#include "DT/explorer/panels/MediaPanel.h"
#include "framework/controls/SpinButtonCtrl.h"

// The room that a maximised window's client has on the main screen: its work area, less a caption.
SIZE FullScreenClientSize();

// Whether a screen on which a maximised window's client has this size is too small for the NetWare row of the scan
// panel, whose media name then narrows.
bool IsSmallScreen(SIZE fullScreen);

// Names the medium, and the sessions on it, that a scan or merge job reads.
class CDTExpTBarScanMerge : public MediaPanel {
public:
    // How far a job over all sessions reads.
    static constexpr DWORD kReadWholeSet = 0x10000000;
    static constexpr DWORD kReadOneMedium = 0x20000000;

    explicit CDTExpTBarScanMerge(CDTExplorer& explorer);

    void ReadControls() override;
    void WriteControls() override;
    void TakeSelection(const MediaChoice& choice) override;
    void TakeLoadedJob(const LoadedMedia& media) override;

    // The session range and the reach, which only a Unix server honours.
    void ShowExtendedControls(bool show);

    // As the controls stand: a NetWare job that counts from a media sequence rather than from a session.
    bool CountsMediaSequences() const;

    int m_firstSession = 0;  // 0 = all sessions
    int m_lastSession = 0;   // 0 = no range
    DWORD m_options = 0;
    CString m_pool;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void EnableSessionControls();
    void ShowLastSession();
    LRESULT OnServerChange(WPARAM server, LPARAM serverType);
    DECLARE_MESSAGE_MAP()

private:
    void ShowSequenceControls(bool show);
    void ShowStartKind();
    void ShowRange();
    void NarrowMediaEditOnSmallScreen();

    CSpinButtonCtrl m_firstSpin;
    CSpinButtonCtrl m_lastSpin;
    CComboBox m_poolCombo;
    CComboBox m_startKind;
    bool m_extended = false;
    bool m_startsAtSequence = false;  // as last read or loaded
};
