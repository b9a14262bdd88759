#pragma once

#include <utility>
#include <vector>

#include "DT/explorer/panels/MediaPanel.h"

// The media destination of a job: device group, medium and media pool, and how the job streams to them. The stream
// options live in the job window; every click writes them there at once.
class CDTExpTBarGroup : public MediaPanel {
public:
    explicit CDTExpTBarGroup(CDTExplorer& explorer);

    void ReadControls() override;
    void WriteControls() override;
    void TakeSelection(const MediaChoice& choice) override;
    void TakeLoadedJob(const LoadedMedia& media) override;

    // In the server's character set.
    CString GetMediaPoolName();
    void EnableMediaPool(bool enable);
    bool IsPoolEdited() const { return m_poolEdited; }
    bool IsByNameOnly() const;

    // Brings the job and the other controls in line with the multistreaming box.
    void OnMultiStream();
    void SetMultistreaming(bool on);
    void EnableMultistreaming(bool enable);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnMultiplex();
    void OnAnyGroup();
    void OnMediaNameTyped();
    void OnPoolTyped();
    void OnPoolDropDown();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    bool HasPoolAndStreams() const;
    bool AreStreamOptionsExclusive() const;
    bool MayChoosePool() const;
    void AdaptToServer();
    void FixMediaNameForStreams();
    void FreeNameEdits();
    void FillPools();
    void ShowPool(const CString& pool);
    void SelectPool(bool enable);
    void TakeNames(const MediaChoice& choice);
    void ShowLoadedDestination();
    void FitRow(int width);

    CComboBox m_poolCombo;
    CString m_pool;  // In the server's character set.
    bool m_poolEdited = false;
    BOOL m_anyGroup = FALSE;
    BOOL m_multistreaming = FALSE;
    BOOL m_multiplexing = FALSE;
    bool m_multistreamingAvailable = false;
    bool m_multiplexingAvailable = false;

    // Where the template puts the media edit and the controls after it, for FitRow.
    CRect m_mediaPlace;
    std::vector<std::pair<int, CRect>> m_placesAfterMedia;
};
