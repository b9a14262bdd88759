#pragma once

#include "DT/explorer/panels/PathPanel.h"

// The destination of a restore: the original location, or a path.
class CDTExpTBarSMDisk2 : public PathPanel {
public:
    explicit CDTExpTBarSMDisk2(CDTExplorer& explorer);

    // Enabling also chooses the original location, except on a Unix server; disabling chooses a path.
    void EnableOriginalLocation(BOOL enable);
    bool IsOriginalLocation() const;

    // While the original location is chosen, a path is only remembered and a type is ignored.
    void TakePath(const CString& path);
    void TakeItemType(ItemType item);
    void TakeType(DestinationType type);
    // An empty path stands for the original location.
    void TakeLoadedPath(const CString& path);

    // In the server's character set; empty for the original location.
    CString GetPathForJob() const;

    // Fills the explorer's tree anew; for the original location it stays empty.
    void ResetTree();

protected:
    BOOL OnInitDialog() override;

    void OnOriginalLocation();
    void OnPathTyped();
    void OnEnterPath();
    void OnLeavePath();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    bool MayRestoreElsewhere();
    bool IsOnSameMachine() const;
    void TakeTypeOfCurrentItem();
    void UseOriginalLocation();
    void UseChosenPath();
    void ShowPathText(const CString& text);
    void ClearPropertyPage();

    CString m_path;                   // The last one that a selection or a loaded job gave.
    bool m_showsMachineName = false;  // The edit holds the local machine's name, for a restore of databases only.
};
