#pragma once
// The racers of an open race file, each selected racer's race exported into
// a race file of its own after one question. The dialog stays open for
// more exports; OK closes it.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/rfl/CGrid_RFL_ExportPerson.h"
#include "platform/base/CString.h"
#include "res/resource.h"

#include <vector>

class CMORFL;
class CMORFL_Person;

class CDlgRFL_ExportPerson : public CMorvexDialog, public CDlgRFL_ExportPersonGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_RFL_EXPORT_PERSON };

    CDlgRFL_ExportPerson(CMORFL* pRaceFile, CWnd* pParent);

    BOOL OnInitDialog() override;
    void UpdateControls() override;

    void FillGrid();
    // The files written so far, in the order they were written.
    const std::vector<CString>& GetExportedFiles() const { return m_exported; }

    CGrid_RFL_ExportPerson m_grid;

protected:
    afx_msg void OnExport();

private:
    CMORFL* m_pRaceFile;
    std::vector<CString> m_exported;
};
