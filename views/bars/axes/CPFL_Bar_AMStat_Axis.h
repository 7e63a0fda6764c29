#pragma once
// What the four bars around the statistics page share: the page they
// frame, the zone layout they read off it (its margins, the module's zone
// list) and the rule that they show only while that zone list has a
// usable range. The zone boundaries line up with the page's columns.

#include "views/bars/axes/CPFL_Bar_Axis.h"

#include <vector>

class CMOMVX_Zones;
class CPFL_View_AMStat;

// One text as a bar writes it.
struct AMStatBarLabel {
    int x;
    int y;
    CString text;
};

class CPFL_Bar_AMStat_Axis : public CPFL_Bar_Axis {
    DECLARE_DYNAMIC(CPFL_Bar_AMStat_Axis)
public:
    static constexpr ULONGLONG StatPage = 4;

    // The page, or any page (-1), with a usable zone list.
    BOOL IsShownForPage(ULONGLONG nPage) override;
    // The base's binding, and the frame's statistics page as the page.
    void BindView(CMorvexCldFrm* pFrame) override;

    CPFL_View_AMStat* GetStatPage() const;
    // The page's zone list while it is usable; null otherwise.
    CMOMVX_Zones* GetUsableZones() const;
    // The page's zone layout: the width and height the zones and the
    // percent scale share, the zone step and the row step.
    int LayoutWidth() const;
    int LayoutHeight() const;
    // X_k of the zone boundaries k = 0 ... z in a bar whose client starts
    // at nLeft; empty when nothing is drawn.
    std::vector<int> ZoneBoundaries(int nLeft) const;
    // A value of the module's scale as the module writes it.
    CString FormatModuleValue(double dValue) const;

    // The shown left Y-axis bar's width at the last paint (X axis, ranges).
    int m_nLeftOffset = 0;
    // The rows of a Y-axis bar below its page's bottom edge at the last
    // paint: the scale ends where the page does.
    int m_nBottomReserve = 0;

protected:
    CPFL_Bar_AMStat_Axis(ULONGLONG nBarBit, int nContextSubMenu, BOOL bHorizontal, int nSize);
    // The offsets of the paint on the device context: none when printing.
    void MeasureOffsets(CDC* pDC);
    // The codes the bar repaints on (10, 250, 403-405 and the one given),
    // erasing or not.
    BOOL RepaintsOn(int nCode, int nOwnCode) const;
};
