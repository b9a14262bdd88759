#include "DT/common/CompNameEdit.h"

BEGIN_MESSAGE_MAP(CCompNameEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CCompNameEdit::PreSubclassWindow() {
    ModifyStyle(ES_UPPERCASE, m_upperCase ? ES_UPPERCASE : 0);
    CEdit::PreSubclassWindow();
}

void CCompNameEdit::OnChar(UINT character, UINT repeats, UINT flags) {
    constexpr std::string_view kForbidden = "?/<>*|:()";

    // The second byte of a double-byte character can look like a "|".
    const bool isTrailByte = m_afterLeadByte;
    m_afterLeadByte = !isTrailByte && ::IsDBCSLeadByte(static_cast<BYTE>(character));
    if (!isTrailByte && kForbidden.find(static_cast<char>(character)) != std::string_view::npos) {
        ::MessageBeep(MB_OK);
    } else {
        CEdit::OnChar(character, repeats, flags);
    }
}
