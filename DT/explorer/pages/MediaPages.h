#pragma once

// The pages of device groups and media. `server` is the one whose tape engine knows the devices.

#include "DT/explorer/pages/PageRows.h"

class CDMGroup;
class CDMMedia;
class CDMObject;

ItemPage RenderGroupPage(const CDMGroup* group);
ItemPage RenderTRVPage();
// A medium in the rotation view has the page of the view itself.
ItemPage RenderTRVMediaPage();
// Without a medium, the page has its labels only.
ItemPage RenderMediaPage(const CString& server, const CDMMedia* media);
// A medium, a RAID device or a tape set. `lastShown` is the object that this was called for before, and is updated.
ItemPage RenderDMObjectPage(const CString& server, const CDMObject* object, const CDMObject*& lastShown);
// The object shown again: a medium without its drive, a RAID device whole, and nothing for a tape set, whose page
// stays.
ItemPage RefreshDMObjectPage(const CString& server, const CDMObject* object);
