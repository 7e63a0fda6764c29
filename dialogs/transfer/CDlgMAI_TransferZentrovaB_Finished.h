#pragma once
// The files a transfer produced and what the user wants done with them:
// open them, send them to the web service or just close. The dialog only
// reports the choice and the selected files; the caller carries it out.
// The model-B import's dialog is the base; the logger transfer's differs
// only in its template.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/mai/CGrid_MAI_TransferZentrovaB_Finished.h"
#include "platform/base/CString.h"
#include "res/resource.h"

#include <vector>

class CDlgMAI_TransferZentrovaB_Finished : public CMorvexDialog, public CDlgMAI_TransferZentrovaB_FinishedGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum Choice : int { ChoiceNone = 0, ChoiceOpen = 1, ChoiceSend = 2, ChoiceClose = 4 };

    CDlgMAI_TransferZentrovaB_Finished(const std::vector<CString>* pFiles, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void UpdateControls() override;

    // Set after IDOK.
    int GetChoice() const { return m_nChoice; }
    const std::vector<CString>& GetResult() const { return m_result; }

    CGrid_MAI_TransferZentrovaB_Finished m_grid;

protected:
    CDlgMAI_TransferZentrovaB_Finished(UINT nTemplate, const std::vector<CString>* pFiles, CWnd* pParent);

    afx_msg void OnOpen() { Choose(ChoiceOpen); }
    afx_msg void OnSend() { Choose(ChoiceSend); }
    afx_msg void OnClose() { Choose(ChoiceClose); }

private:
    void Choose(int nChoice);

    const std::vector<CString>* m_pFiles;
    std::vector<CString> m_result;
    int m_nChoice = ChoiceNone;
};

// At the end of a logger transfer.
class CDlgMAI_TransferZentrova_Finished : public CDlgMAI_TransferZentrovaB_Finished {
public:
    CDlgMAI_TransferZentrova_Finished(const std::vector<CString>* pFiles, CWnd* pParent = nullptr)
        : CDlgMAI_TransferZentrovaB_Finished(IDD_MAI_TRANSFER_FINISHED, pFiles, pParent)
    {
    }
};
