#pragma once

#include "DT/platform/ServerType.h"
#include "framework/Dialog.h"

class CDTExplorer;

// The row of controls above an explorer's panes: a modeless child dialog in which Enter and Esc do nothing.
class ExplorerPanel : public CDialog {
public:
    // Creates the hidden window, as a child of the explorer.
    bool CreatePanel();

    // Takes the values of the controls into the members, and the reverse. Neither counts as typing.
    virtual void ReadControls() { UpdateData(TRUE); }
    virtual void WriteControls() { UpdateData(FALSE); }

protected:
    ExplorerPanel(UINT templateId, CDTExplorer& explorer);

    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* message) override;

    // The type of the job window's server, as it is now.
    ServerType HostType() const;

    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked);
    CRect ControlRect(int id) const;  // In the coordinates of the panel.
    void MoveControl(int id, POINT origin);

    CDTExplorer& m_explorer;
};

// The image mode and the rotation mode need no controls; their panels only fill the row.

class CDTExpTBarMode4 : public ExplorerPanel {
public:
    explicit CDTExpTBarMode4(CDTExplorer& explorer);
};

class CDTExpTBarTrot : public ExplorerPanel {
public:
    explicit CDTExpTBarTrot(CDTExplorer& explorer);
};
