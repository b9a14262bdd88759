#pragma once

#include "DT/common/Api.h"
#include "framework/controls/Edit.h"

// An edit for a machine name, which drops the characters that a name cannot hold.
class DT_API CCompNameEdit : public CEdit {
public:
    BOOL m_upperCase = TRUE;  // read when the control is subclassed

protected:
    void PreSubclassWindow() override;
    void OnChar(UINT character, UINT repeats, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    bool m_afterLeadByte = false;
};
