#include "views/bars/axes/CPFL_Bar_AMXYplot_AxisYRight.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_AMXYplot_AxisYRight, CPFL_Bar_Axis)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMXYplot_AxisYRight_Monitor, CPFL_Bar_AMXYplot_AxisYRight)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMXYplot_AxisYRight_Recall, CPFL_Bar_AMXYplot_AxisYRight)

CPFL_Bar_AMXYplot_AxisYRight::CPFL_Bar_AMXYplot_AxisYRight(BOOL bRecall)
    : CPFL_Bar_Axis(BarBit, bRecall ? RecallContextSubMenu : MonitorContextSubMenu, FALSE, ContentWidth)
{
}
CPFL_Bar_AMXYplot_AxisYRight::~CPFL_Bar_AMXYplot_AxisYRight() = default;
CPFL_Bar_AMXYplot_AxisYRight_Monitor::CPFL_Bar_AMXYplot_AxisYRight_Monitor() : CPFL_Bar_AMXYplot_AxisYRight(FALSE) {}
CPFL_Bar_AMXYplot_AxisYRight_Recall::CPFL_Bar_AMXYplot_AxisYRight_Recall() : CPFL_Bar_AMXYplot_AxisYRight(TRUE) {}

void CPFL_Bar_AMXYplot_AxisYRight::DoPaint(CDC* pDC)
{
    CPFL_Bar::DoPaint(pDC);
}

BOOL CPFL_Bar_AMXYplot_AxisYRight::IsShownForPage(ULONGLONG)
{
    return FALSE;
}

void CPFL_Bar_AMXYplot_AxisYRight::BindView(CMorvexCldFrm*) {}

void CPFL_Bar_AMXYplot_AxisYRight::ResetContent()
{
    m_ZoneRects.clear();
    m_nHotZone = -1;
    m_nHotFrom = -1;
    m_nHotTo = -1;
}
