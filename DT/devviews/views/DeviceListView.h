#pragma once

#include <memory>

#include "DT/common/CaptionLabel.h"
#include "DT/devviews/views/PropertyListView.h"

struct DMGenericTapeInfo;

// The list beside the group tree: the devices, slots and media of the selected object, under a strip that names the
// library display filter.
class CDMListView : public CKSListView {
    DECLARE_DYNCREATE(CDMListView)

public:
    CDMListView();
    ~CDMListView() override;

    // The medium of the selected row; FALSE when no row is selected. Pointers may be null.
    BOOL GetCurrentInfo(CString& group, CString& medium, DWORD* randomId = nullptr, DWORD* sequence = nullptr,
                        DMGenericTapeInfo* info = nullptr);
    // Selects the row with that text, else the medium of that name; the numbers choose among several such media.
    void SelectByName(const CString& name, DWORD randomId = 0, DWORD sequence = 0);

    // The library display filter in its text form; it applies from the next fill.
    void SetFilterText(const CString& filter) { m_list.SetFilterText(filter); }
    void SetCaptionText(const CString& text);
    void ShowCaption(BOOL show);

    void OnInitialUpdate() override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void UpdateFilterText();
    void LayOut();
    int FindRowByText(const CString& text) const;
    int FindRowByMedium(const CString& name, DWORD randomId, DWORD sequence) const;

    BOOL OnObjectSelected(UINT id, NMHDR* header, LRESULT* result);
    const CCommandState* FindCommandState(UINT id) const;
    void OnUpdateDMCommand(CCmdUI* ui);
    void OnSize(UINT type, int width, int height);

    CCaptionLabel m_caption;
    bool m_captionShown = false;
    std::unique_ptr<CCommandState> m_commandStates;
    std::shared_ptr<CImageList> m_smallImages;
    std::shared_ptr<CImageList> m_largeImages;
};
