#pragma once

// Tool tips with a small button that opens the help of the control under the cursor.

#include <memory>
#include <vector>

#include "DT/common/Api.h"
#include "framework/controls/Button.h"
#include "framework/controls/ToolTipCtrl.h"

inline constexpr UINT kNoHelpTopic = 0xFFFFFFFF;

struct TOOL_TIP_IDS {
    UINT controlId;
    UINT tipId;
    UINT helpTopic;
};

// Names the tool whose tip was shown last. With code 0 it reports a click on the link.
struct TIP_LINK_NOTIFY {
    NMHDR hdr;
    TOOLINFO ti;

    UINT ControlId() const;
};
using TIP_LINK_NOTIFY_2 = TIP_LINK_NOTIFY;

enum class LINK_STYLE { Text = 0, Bitmap = 1 };

// What both kinds of tip share: the link button, its place, and staying up so that the mouse can reach it.
class DT_API CTipLinkBase : public CToolTipCtrl {
public:
    CWnd* GetLink() const { return m_link.get(); }
    // Puts the link at the right end of the tip's last line.
    void DisplayLink();

protected:
    // How the link's rectangle, and the tip's height, differ from the common rule.
    struct Adjustment {
        int linkWidth = 0;
        int linkTop = 0;
        int tipHeight = 0;
    };

    BOOL CreateTip(CWnd* parent, UINT linkId, DWORD style);
    bool CreateLink(LINK_STYLE style, const char* text);
    void GrowMargins(int top, int right, int bottom);

    virtual Adjustment GetAdjustment() const = 0;
    virtual void OnLinkClicked() = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

    TIP_LINK_NOTIFY m_packet{};
    CWnd* m_parent = nullptr;
    std::unique_ptr<CButton> m_link;
    CSize m_linkSize;
    CRect m_linkMargin{2, 2, 2, 2};

private:
    void OnShow(NMHDR* header, LRESULT* result);
    void OnPop(NMHDR* header, LRESULT* result);
    void OnSize(UINT type, int width, int height);
    void RememberToolAt(CPoint screenPoint);
    bool WouldHideTip(UINT message, LPARAM lParam) const;
    void WidenForDrawnText(WINDOWPOS& position) const;

    UINT m_linkId = 0;
    bool m_showing = false;
};

// The tip whose dialog supplies the texts, and hears of a click on the link by a WM_NOTIFY with id 0 and code 0.
class DT_API CTipLinkCtrl : public CTipLinkBase {
public:
    BOOL Create(CWnd* parent, UINT linkId, DWORD style = 0, LINK_STYLE linkStyle = LINK_STYLE::Text);

    void SetLinkStyle(LINK_STYLE style) { m_linkStyle = style; }
    LINK_STYLE GetLinkStyle() const { return m_linkStyle; }
    void SetLinkText(const char* text);
    // A margin given as -1 stays.
    void SetLinkMargin(int left, int right, int top, int bottom);
    void SetLinkMargin(const CRect& margin) { SetLinkMargin(margin.left, margin.right, margin.top, margin.bottom); }
    void TrackPosition(const POINT* point);

protected:
    Adjustment GetAdjustment() const override;
    void OnLinkClicked() override;
    DECLARE_MESSAGE_MAP()

private:
    int OnCreate(CREATESTRUCT* cs);
    void AdjustMargins();

    CString m_linkText = "...";
    LINK_STYLE m_linkStyle = LINK_STYLE::Text;
    CRect m_roomForLink;  // what AdjustMargins has added to the tip's margins
};

// The tip that takes a table, and loads the texts and opens the help by itself.
class DT_API CTipLinkCtrl_2 : public CTipLinkBase {
public:
    CTipLinkCtrl_2();

    BOOL Create(CWnd* parent, UINT linkId, DWORD style = 0) { return CreateTip(parent, linkId, style); }
    BOOL AddToolIDToToolTipArray(CWnd* dialog, int count, const TOOL_TIP_IDS* rows);

    BOOL SetHelpFilePath(const CString& path);
    CString GetHelpFilePath() const { return m_helpFile; }
    BOOL SetToolTipTxtInstance(HINSTANCE instance);
    HINSTANCE GetToolTipTxtInstance() const { return m_textInstance; }

protected:
    Adjustment GetAdjustment() const override { return {.linkTop = 1, .tipHeight = 1}; }
    void OnLinkClicked() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    int OnCreate(CREATESTRUCT* cs);
    void OnNeedText(NMHDR* header, LRESULT* result);
    void ShowLink(bool show);
    HWND ControlUnder(CPoint screenPoint) const;

    CString m_text;
    CString m_helpFile;
    HINSTANCE m_textInstance;
    std::vector<TOOL_TIP_IDS> m_rows;
};

// The row of a control, or null.
const TOOL_TIP_IDS* FindTipRow(std::span<const TOOL_TIP_IDS> rows, UINT controlId);

// Answers a TTN_NEEDTEXT from a table, with the text kept in `buffer`. Returns the tool's row, or null.
const TOOL_TIP_IDS* SupplyTipText(NMHDR& request, std::span<const TOOL_TIP_IDS> rows, HINSTANCE strings, int maxLength,
                                  CString& buffer);
