#include "host/devices/Prompt.h"

#include "framework/Dialog.h"
#include "host/devices/PromptIds.h"

namespace host::devices {
namespace {

class PromptDialog : public CDialog {
public:
    explicit PromptDialog(const Question& question) : CDialog(IDD_DM_PROMPT), m_question(question) {}

    const CString& Name() const { return m_name; }

protected:
    BOOL OnInitDialog() override {
        SetWindowText(m_question.title);
        SetDlgItemText(IDC_DM_PROMPT_QUESTION, m_question.text);
        return CDialog::OnInitDialog();
    }

    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Text(exchange, IDC_DM_PROMPT_TEXT, m_name);
        DDV_MaxChars(exchange, m_name, m_question.maxLength);
    }

private:
    Question m_question;
    CString m_name;
};

}  // namespace

std::optional<CString> AskForName(const Question& question) {
    PromptDialog dialog(question);
    if (dialog.DoModal() != IDOK) return std::nullopt;
    return dialog.Name();
}

}  // namespace host::devices
