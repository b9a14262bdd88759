#pragma once

#include "DT/platform/TreeWnd.h"
#include "framework/gdi/GdiObjects.h"

// Stands in front of the group tree while a job goes to the TRV group, which is its only item.
class CDTTRVTreeWnd : public CXTreeWnd {
public:
    CDTTRVTreeWnd();

    void AddRoot();

private:
    CBitmap m_picture;
};
