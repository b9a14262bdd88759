#pragma once

#include "DT/platform/Api.h"
#include "framework/frames/View.h"

// The base of the console's panes: a view without a document.
class HOST_API CKSGenView : public CView {
    DECLARE_DYNAMIC(CKSGenView)

protected:
    void OnDraw(CDC* /*dc*/) override {}
};
