#pragma once

#include "DT/explorer/panels/ExplorerPanel.h"
#include "DT/platform/EditControls.h"

// A medium in a device group, as a tree, a list or a loaded job names it. The texts are the server's.
struct MediaChoice {
    CString group;
    CString mediaName;
    DWORD randomId = 0;
    DWORD sequence = 0;
    CString pool;
};

// What a loaded job adds to its medium.
struct LoadedMedia : MediaChoice {
    int session = 0;
    int lastSession = 0;
    DWORD options = 0;
};

// The base of the panels in which a device group and a medium are named.
class MediaPanel : public ExplorerPanel {
public:
    // Stands for any group, or any medium.
    static constexpr const char* kAnyName = "*";
    static constexpr const char* kDefaultPool = "DEFAULT";

    virtual void TakeSelection(const MediaChoice& choice) = 0;
    virtual void TakeLoadedJob(const LoadedMedia& media) = 0;

    // Changes m_group or m_mediaName, and nothing else that the user has entered.
    void ShowName(CString MediaPanel::* field, const CString& name);

    CString m_group;
    CString m_mediaName = kAnyName;

    // They tell media of one name apart. Only a loaded job has them, until another name is typed.
    DWORD m_randomId = 0;
    DWORD m_sequence = 0;
    // Until the user picks or types another group or medium. A loaded job that names any medium of its name then
    // stays so, whichever of them the tree shows.
    bool HoldsLoadedIdentity() const { return m_identityLoaded; }

    // Set while a name is the user's or a loaded job's, so that a refresh of the tree leaves it alone.
    bool m_mediaEdited = false;
    bool m_groupEdited = false;

protected:
    enum class AnyGroup { Refused, Allowed };

    using ExplorerPanel::ExplorerPanel;

    void LimitNameEdits(AnyGroup anyGroup);
    void IdentifyMedium(DWORD randomId, DWORD sequence);
    void TakeLoadedIdentity(DWORD randomId, DWORD sequence);

    // Replaces the entries of a combo by the catalog's media pools, when the catalog is open.
    void ListMediaPools(CComboBox& combo);

    void OnGroupTyped();
    void OnMediaTyped();

    C_Edit m_mediaEdit;
    C_Edit m_groupEdit;

private:
    bool m_identityLoaded = false;
};
