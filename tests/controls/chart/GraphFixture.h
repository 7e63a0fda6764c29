#pragma once
// The chart tests' fixture: charts made through the registry in the
// dashboard host, fed real analysis modules (values appended stroke by
// stroke and counted into their zone lists) of real persons, as the
// chart's providers will feed them.

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/chart/CMGraphItem.h"
#include "controls/chart/CMorvexGraph.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPerson.h"
#include "tests/support/ControlHostTest.h"
#include "tests/support/SpyControlHostTest.h"
#include "tests/support/ScriptedParameter.h"
#include "tests/support/ZoneLists.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace graphtest {

// A chart's item on the dashboard: the theme, the named modules.
inline CMOMVX_DashboardItem* AddChartItem(CMOMVX_Dashboard& dashboard, int nTheme, const std::vector<CString>& names)
{
    auto* pItem = new CMOMVX_DashboardItem;
    pItem->SetRecordId(static_cast<int>(dashboard.GetChildCount()) + 1);
    pItem->SetTheme(nTheme);
    pItem->SetDataNames(names);
    dashboard.InsertChild(pItem, -1, FALSE);
    return pItem;
}

// The chart configured by the item on its theme, bound as the dashboard
// binds it, refreshed and placed.
inline void BindToItem(CMorvexGraph& graph, CMOMVX_DashboardItem& item, const RECT& rect)
{
    graph.AttachConfiguration(nullptr, graph.GetSettings(), &item, "", "", FALSE);
    graph.SetThemeId(item.GetTheme(), FALSE);
    graph.BindToDashboardItem();
    graph.UpdateData(1);
    graph.GetItems().Recalc(true, true);
    graph.MoveToRect(&rect, FALSE);
}

// On the plain host, or on the spy host with the program's
// PreTranslateMessage walk (the chart takes its mouse input there).
template <class Host>
class GraphTestOn : public Host {
protected:
    void TearDown() override
    {
        this->host_.reset();
        persons_.clear();
        modules_.clear();
        Host::TearDown();
    }
    // A chart of the theme at the rectangle.
    CMorvexGraph* NewGraph(int nThemeId, const RECT& rect = RECT{0, 0, 400, 240})
    {
        auto* pGraph = dynamic_cast<CMorvexGraph*>(this->Add(CMorvexGraph::kTypeId, rect));
        EXPECT_NE(pGraph, nullptr);
        if (pGraph != nullptr)
            pGraph->SetThemeId(nThemeId, FALSE);
        return pGraph;
    }
    static std::unique_ptr<CMOMVX_Zones> Quarters()
    {
        return testsupport::MakeZones(0.0, 400.0,
                                      {{0.0, 0.25, 0x6C97C8}, {0.25, 0.5, 0x3A9A5B}, {0.5, 0.75, 0xD9822B},
                                       {0.75, 1.0, 0xC8553D}});
    }
    // A module of the person (or of none), its values appended one by one.
    CMOAnalyseModule* NewModule(LPCTSTR lpszKey, const std::vector<double>& values,
                                std::unique_ptr<CMOMVX_Zones> pZones = nullptr, CMOPerson* pPerson = nullptr)
    {
        auto* pModule = new CMOAnalyseModule(3420, lpszKey);
        pModule->SetParameter(new testsupport::CScriptedParameter(TRUE, FALSE, TRUE));
        pModule->m_strModuleType = lpszKey;
        pModule->m_strModuleName = lpszKey;
        pModule->m_strUnit = "W";
        pModule->m_nColor = static_cast<int>(RGB(0x2F, 0x6F, 0xB2));
        pModule->m_bActive = TRUE;
        if (pZones)
            pModule->SetZones(pZones.release());
        if (pPerson != nullptr)
            pPerson->InsertChild(pModule, -1, FALSE);
        else
            modules_.emplace_back(pModule);
        Append(*pModule, values);
        return pModule;
    }
    static void Append(CMOAnalyseModule& module, const std::vector<double>& values)
    {
        auto* pParameter = dynamic_cast<testsupport::CScriptedParameter*>(module.GetParameterAccess());
        for (const double v : values) {
            pParameter->m_dCurrent = v;
            module.AppendStrokeValue();
        }
    }
    CMOPerson* NewPerson(LPCTSTR lpszFirst, LPCTSTR lpszLast, DWORD dwColor = 0xFF2F6FB2)
    {
        auto pPerson = std::make_unique<CMOPerson>(3450, lpszFirst);
        pPerson->m_strFirstName = lpszFirst;
        pPerson->m_strLastName = lpszLast;
        pPerson->m_dwColor = dwColor;
        persons_.push_back(std::move(pPerson));
        return persons_.back().get();
    }
    // The chart shows exactly these modules, bound as the binding binds
    // them, and its window follows the newest values as a provider's first
    // refresh makes it.
    static BOOL Show(CMorvexGraph& graph, const std::vector<CMorvexObj*>& modules)
    {
        graph.BoundObjects() = modules;
        const BOOL bShown = graph.UpdateData(1);
        graph.GetItems().Recalc(true, true);
        return bShown;
    }
    static std::vector<double> Ramp(int n, double from = 0.0, double step = 1.0)
    {
        std::vector<double> values;
        for (int i = 0; i < n; ++i)
            values.push_back(from + step * i);
        return values;
    }

    std::vector<std::unique_ptr<CMOPerson>> persons_;
    std::vector<std::unique_ptr<CMOAnalyseModule>> modules_;
};

using GraphTest = GraphTestOn<testsupport::ControlHostTest>;
using SpyGraphTest = GraphTestOn<testsupport::SpyControlHostTest>;

}  // namespace graphtest
