#pragma once

#include "DT/devviews/html/ObjectHtmlView.h"

// The property page of device and group objects, with their server above it.
class CDMPropView : public CKSHtmlView {
    DECLARE_DYNCREATE(CDMPropView)

public:
    void OnInitialUpdate() override;

protected:
    BOOL Render() override;
    DECLARE_MESSAGE_MAP()

private:
    void OnSetFocus(CWnd* previous);
    void OnUpdateDeviceCommand(CCmdUI* ui);

    std::unique_ptr<CCommandState> m_commandStates;  // null until the view has had the focus
};
