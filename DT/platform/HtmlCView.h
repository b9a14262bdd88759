#pragma once

// The console's HTML view, and the helpers that it lends to other HTML views.

#include "DT/platform/Api.h"
#include "framework/html/HtmlView.h"

// Shows the console's page for a tree item; the module fills its elements.
class HOST_API CHtmlCView : public CHtmlView {
    DECLARE_DYNCREATE(CHtmlCView)

public:
    void SetInnerHTMLText(const char* tag, const char* id, const char* html) { SetElementHtml(tag, id, html); }
    void OnUpdateMessage(const char* html, const char* id) { SetElementHtml(nullptr, id, html); }
    // `visibility` is "visible" or "hidden".
    void ShowHideOptionsButton(const char* visibility, const char* id);
    // What follows the item's name: HTML text and an image. Null clears either.
    void ChangeTitle(const char* html, const char* image);

protected:
    void OnBeforeNavigate2(const char* url, BOOL* cancel) override;
    int OnCreate(CREATESTRUCT* cs);
    DECLARE_MESSAGE_MAP()
};

// The object that a page's scripts would know as "external". Our view runs none, so it has no members.
class CExtIDispatch {};

// Decides about a page's context menu. Our view has no menu of its own: a right click goes to its parent.
class CCustomMenuExtension {
public:
    explicit CCustomMenuExtension(CHtmlView* /*view*/) {}
    void SetCustomDoc(const HtmlNode* /*document*/) {}
    void SetExternalIDisp(CExtIDispatch* /*external*/) {}
};
