#pragma once
// The analysis modules a personal file analyses, with their short names,
// units and descriptions, to read; nothing is changed.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/pfl/CGrid_PFL_PAMsDescription.h"
#include "res/resource.h"

class CMOPFL;

class CDlgPFL_PAMsDescription : public CMorvexDialog {
public:
    enum { IDD = IDD_PFL_PAMS_DESCRIPTION };
    enum : int { ColName = 0, ColShortName = 1, ColUnit = 2, ColDescription = 3 };

    CDlgPFL_PAMsDescription(CMOPFL* pFile, CWnd* pParent);

    BOOL OnInitDialog() override;
    void FillGrid();

    CGrid_PFL_PAMsDescription m_grid;

private:
    CMOPFL* m_pFile;
};
