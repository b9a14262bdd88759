#pragma once

#include "DT/common/Api.h"
#include "framework/controls/Edit.h"

// One of the four boxes of an IPv4 address. It takes digits only, and moves on to its neighbours as one types.
class DT_API CEditIP : public CEdit {
public:
    // `position` is 1 to 4.
    void SetPosition(int position, int nextId);
    void SetNextPrevWnd(HWND next, HWND previous);

    // Replaces a value that is too large by the limit, and says so.
    BOOL ValidIPAddres();

protected:
    void OnChar(UINT character, UINT repeats, UINT flags);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    bool IsFirst() const { return m_position == 1; }
    bool IsLast() const { return m_position == 4; }
    void EnterNextBox();

    int m_position = 1;
    int m_nextId = 0;
    HWND m_next = nullptr;
    HWND m_previous = nullptr;
};
