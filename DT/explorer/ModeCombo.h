#pragma once

#include <memory>
#include <vector>

#include "DT/explorer/ExplorerTypes.h"
#include "DT/platform/EditControls.h"
#include "DT/platform/ServerType.h"
#include "framework/gdi/GdiObjects.h"

// The drop-down list in which an explorer's mode is chosen.
class ModeCombo : public CXBmpComboBox {
public:
    bool CreateIn(CWnd& explorer);

    // Adds the restore modes that the server has and that the user may use on it.
    void AddRestoreModes(const CString& server, ServerType type);
    void AddMediaModes();
    void RemoveModes();

    int IndexOf(int mode) const;  // -1 when it is not offered.
    int ModeAt(int index) const;  // DTMM_NONE for an index without an entry.

private:
    struct Entry {
        ExplorerMode mode;
        std::unique_ptr<CBitmap> picture;
    };

    void Add(ExplorerMode mode, UINT textId, UINT bitmapId);

    std::vector<Entry> m_entries;
};
