#pragma once
// What the parameter graph page tests share: the file's analysis modules,
// a graph definition of some of them chosen as the graph panel chooses
// one, values and zones put into a module, and screen pixels read back in
// a window's client coordinates.

#include "config/CMOMVX_ZonesFamilies.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "tests/support/PngPixels.h"
#include "views/pages/amgraph/CPFL_View_AMGraph.h"

#include <gtest/gtest.h>

#include <vector>

namespace amgraphtest {

// The file's analysis modules in tree order.
inline std::vector<CMOAnalyseModule*> FileModules(const CMorvexObj* pFile)
{
    std::vector<CMOAnalyseModule*> modules;
    const CMOID id(CMOPFL_AnalyseModules::TypeId, 0);
    const CMorvexObj* pList = pFile != nullptr ? pFile->FindDescendant(&id) : nullptr;
    for (int i = 0; pList != nullptr && i < pList->GetChildCount(); ++i)
        if (auto* p = dynamic_cast<CMOAnalyseModule*>(pList->ChildAt(i)))
            modules.push_back(p);
    return modules;
}

// A definition of the page file's first n modules, chosen as the panel
// does: added to the page's list, set, then broadcast.
inline CAMGraph* ChooseGraph(CPFL_View_AMGraph& page, int nModules, int nType,
                             int nDrawType = AMGRAPH_DRAWTYPE_FLAT)
{
    auto* pGraph = new CAMGraph;
    pGraph->m_nID = 900 + static_cast<int>(page.GetGraphs().GetCount());
    pGraph->m_nGraphType = nType;
    pGraph->m_nDrawType = nDrawType;
    const std::vector<CMOAnalyseModule*> modules = FileModules(page.m_pFileObject);
    for (int i = 0; i < nModules && i < static_cast<int>(modules.size()); ++i) {
        const CMOAnalyseModule* pModule = modules[static_cast<size_t>(i)];
        pGraph->m_ModuleCodes.Add(pModule->m_strModuleType);
        pGraph->m_ModuleGroups.Add(static_cast<UINT>(pModule->m_nGroup));
        pGraph->m_ModuleSubGroups.Add(static_cast<UINT>(pModule->m_nSubGroup));
    }
    page.GetGraphs().Add(pGraph);
    page.SetCurrentGraph(pGraph);
    BroadcastUpdate(FALSE, -1, -1, UPD_AMGRAPH_SELECTED);
    page.LayoutGraph();
    return pGraph;
}

inline void FillValues(CMOAnalyseModule* pModule, const std::vector<double>& values)
{
    pModule->m_values.RemoveAll();
    for (double v : values)
        pModule->m_values.Add(v);
}

// Five equal zones over [dMinimum, dMaximum], each in a colour of its own.
inline CMOMVX_Zones* FiveZones(double dMinimum, double dMaximum)
{
    auto* pZones = new CMOMVX_Zones;
    pZones->SetRangeX(dMinimum, dMaximum);
    for (int i = 0; i < 5; ++i) {
        auto* pZone = new CMOMVX_Zone;
        pZone->SetBounds(i / 5.0, (i + 1) / 5.0);
        pZone->SetColor(RGB(40 * i, 200, 0));
        pZones->InsertChild(pZone, -1, FALSE);
    }
    pZones->SetZoneNumber(5);
    return pZones;
}

// The screen pixel at a client point of the window.
inline COLORREF PixelAt(const testsupport::PngPixels& png, CWnd& wnd, int x, int y)
{
    CPoint point(x, y);
    wnd.ClientToScreen(&point);
    return png.At(point.x, point.y);
}

// How many pixels of the colour the client column x holds from y0 to y1.
inline int ColumnCount(const testsupport::PngPixels& png, CWnd& wnd, int x, int y0, int y1, COLORREF colour)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        n += PixelAt(png, wnd, x, y) == colour ? 1 : 0;
    return n;
}

// The left scale's lowest tick lies level with the page's zero line: its
// black row there, its white row above.
inline void ExpectZeroTickLevelWithPage(const testsupport::PngPixels& png, CWnd& leftBar, CWnd& page, int nZeroLine)
{
    CRect rcBar;
    leftBar.GetClientRect(&rcBar);
    leftBar.ClientToScreen(&rcBar);
    CPoint zero(0, nZeroLine);
    page.ClientToScreen(&zero);
    EXPECT_EQ(png.At(rcBar.right - 3, zero.y), RGB(0, 0, 0));
    EXPECT_EQ(png.At(rcBar.right - 3, zero.y - 1), RGB(255, 255, 255));
}

}  // namespace amgraphtest
