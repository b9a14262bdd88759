/*
 * Offers one media sequence for a restore by tape, with a check box that turns the number on. A
 * click reads the controls, enables the number to match and posts the choice to the explorer; a
 * change of server resets both values.
 */
#include "DT/explorer/panels/TapePanel.h"

#include "DT/explorer/Explorer.h"
#include "DT/explorer/panels/PanelIds.h"
#include "DT/explorer/panels/SpinRange.h"
#include "DT/platform/Messages.h"

BEGIN_MESSAGE_MAP(CDTExpTBarTape, ExplorerPanel)
    ON_BN_CLICKED(IDC_TAPE_PANEL_USE_SEQUENCE, &CDTExpTBarTape::OnUseSequenceClicked)
    ON_MESSAGE(WM_MGR_SERVER_CHANGE, &CDTExpTBarTape::OnServerChange)
END_MESSAGE_MAP()

CDTExpTBarTape::CDTExpTBarTape(CDTExplorer& explorer) : ExplorerPanel(IDD_PANEL_TAPE, explorer) {}

void CDTExpTBarTape::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_TAPE_PANEL_SEQUENCE_SPIN, m_sequenceSpin);
    DDX_Check(dx, IDC_TAPE_PANEL_USE_SEQUENCE, m_useSequence);
    // With the box clear the number goes neither way: if m_sequence is 3 and the spin stands at 7,
    // a read leaves 3.
    if (!m_useSequence) return;
    if (dx->m_bSaveAndValidate) {
        m_sequence = m_sequenceSpin.GetPos();
    } else {
        m_sequenceSpin.SetPos(m_sequence);
    }
}

BOOL CDTExpTBarTape::OnInitDialog() {
    ExplorerPanel::OnInitDialog();
    SetCountingRange(m_sequenceSpin, kMaxSession);
    AdaptTo(HostType());
    return TRUE;
}

void CDTExpTBarTape::AdaptTo(ServerType server) {
    ShowDlgItems({IDC_TAPE_PANEL_USE_SEQUENCE, IDC_TAPE_PANEL_SEQUENCE, IDC_TAPE_PANEL_SEQUENCE_SPIN},
                 server == ServerType::Unix);
    // Set directly, since DoDataExchange skips the spin while the box is clear.
    m_sequenceSpin.SetPos(m_sequence);
    EnableSequence();
}

void CDTExpTBarTape::EnableSequence() {
    EnableDlgItems({IDC_TAPE_PANEL_SEQUENCE, IDC_TAPE_PANEL_SEQUENCE_SPIN}, m_useSequence);
}

void CDTExpTBarTape::OnUseSequenceClicked() {
    // Read first, so that the enabling and the message use the new state. After a clearing click
    // the message carries the number last read.
    ReadControls();
    EnableSequence();
    m_explorer.PostMessage(WM_DT_USE_RESTORE_SEQ, m_useSequence, m_sequence);
}

LRESULT CDTExpTBarTape::OnServerChange(WPARAM, LPARAM serverType) {
    m_useSequence = FALSE;
    m_sequence = 1;
    // This clears the box but does not touch the spin; AdaptTo then puts the 1 there.
    WriteControls();
    AdaptTo(static_cast<ServerType>(serverType));
    return 1;
}
