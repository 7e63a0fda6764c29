#pragma once
// The mounted volumes that carry a model-B riders' folder ("ZENTROVA
// Morvex/Persons/"), sticks and fixed disks alike, one row
// "<label> (<root>)" each. A double click or Enter on a row takes its
// volume's root and ends with OK.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/dev/CGrid_DEV_USBSticksList.h"
#include "res/resource.h"

#include <vector>

class CDlgDEV_USBSticksList : public CMorvexDialog, public CDlgDEV_USBSticksListGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_DEV_USB_STICKS };

    explicit CDlgDEV_USBSticksList(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // Enter takes the current row: the list has no OK button, which the
    // dialog base would otherwise need before Enter does anything.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void AcceptSelection() override;

    CGrid_DEV_USBSticksList m_grid;
    std::vector<CString> m_texts;
    std::vector<CString> m_roots;
    CString m_strChosenRoot;

private:
    void FillList();
    BOOL m_bReady = FALSE;
};
