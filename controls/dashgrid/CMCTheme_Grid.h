#pragma once
// The content providers of the dashboard grid. The grid has no content of
// its own: the provider its theme picks fills it through the cell API.
// The kind holds the conventions every table shares: a module's column
// header ("%s [%s]" in the module's colour), its value texts ("--" for a
// value that is not finite) and its zone colours. Themes 0, 11, 12, 14
// and 200 fill nothing.

#include "controls/themes/CMCTheme.h"
#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

class CGridCell;
class CMorvexGrid;
class CMorvexObj;
class CMOModule;
class CMOMVX_ControlStyle;

class CMCTheme_Grid : public CMCTheme {
    DECLARE_DYNCREATE(CMCTheme_Grid)
public:
    // A module's colour is kept as a COLORREF without alpha: the ARGB of
    // it, opaque.
    static Gdiplus::ARGB ModuleArgb(const CMOModule& module);
    // The text colour of a header on that background, from the style's
    // preferred header text colour.
    static Gdiplus::ARGB HeaderTextOn(Gdiplus::ARGB background, Gdiplus::ARGB preferred);
    // The text of a value in a table: OF_VALUE modules in fixed point with
    // their decimals, the others by their output format.
    static CString ValueText(const CMOModule& module, double dValue);

    void AttachControl(int nThemeId, CMorvexControl* pControl) override;

    // Column c shows the module's first nRows values; with bRowNumbers the
    // rows are headed "1.", "2.", ...
    void FillModuleColumn(int nColumn, CMOModule* pModule, int nRows, BOOL bRowNumbers);

    CMorvexGrid* GetGrid() const { return m_pGrid; }

protected:
    // The module's column header in its colours; bGradient lays the module
    // colour's gradient over it.
    CGridCell* SetModuleHeader(int nColumn, CMOModule& module, BOOL bGradient);
    // A value cell bound to pObject, in zone colours where the style asks
    // for them and the module has zones, else plain.
    void SetValueCell(int nRow, int nColumn, const CMOModule& module, double dValue, CMorvexObj* pObject);
    // A person's cell on the person's colour (plain for a person without one).
    void SetPersonCell(int nRow, int nColumn, const CString& text, CMorvexObj* pObject, Gdiplus::ARGB background);
    // Notification 101 (the detail flag flipped): the table rebuilt in the
    // mode the settings now hold, then the host resized. TRUE for all.
    BOOL RebuildOnToggle(const CMODashboardMessage& message);
    // Summary: the host item keeps its size settings in the grid's settings
    // and fits the grid's content height; detail: they come back.
    void ResizeHostForMode();
    // Cells set: laid out, bars set, back at the first row.
    void FinishTable();
    // The grid's settings' detail flag (on without settings).
    BOOL IsDetail() const;
    Gdiplus::ARGB StyleColor(LPCTSTR lpszName, Gdiplus::ARGB dflt) const;

    CMorvexGrid* m_pGrid = nullptr;
    CMOMVX_ControlStyle* m_pStyle = nullptr;
};

// Kept on the grid's table for the person's basic data; no content.
class CMCTheme_Grid_PER_BasicData : public CMCTheme_Grid {
    DECLARE_DYNCREATE(CMCTheme_Grid_PER_BasicData)
};

// Kept on the grid's table for a session summary; no content.
class CMCTheme_Grid_PER_TrainingSummary : public CMCTheme_Grid {
    DECLARE_DYNCREATE(CMCTheme_Grid_PER_TrainingSummary)
};

// Kept on the grid's table for the total summary; no content.
class CMCTheme_Grid_PER_TotalSummary : public CMCTheme_Grid {
    DECLARE_DYNCREATE(CMCTheme_Grid_PER_TotalSummary)
};

// Kept on the grid's table for the persons list; no content.
class CMCTheme_Grid_GEN_PersonsList : public CMCTheme_Grid {
    DECLARE_DYNCREATE(CMCTheme_Grid_GEN_PersonsList)
};
