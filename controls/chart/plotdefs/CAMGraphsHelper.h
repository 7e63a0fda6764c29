#pragma once
// The layout of the current parameter graph on its page: which found
// modules go to the left and which to the right axis, and the plot
// rectangle, plot height and division height of each. Line graphs share
// the whole page; bar graphs stack each side's modules in bands.

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <memory>
#include <vector>

class CAMGraph;
class CMOAnalyseModule;
class CMorvexObj;

// Axis sides of a laid-out module.
enum : int {
    AMGRAPH_SIDE_LEFT = 1,
    AMGRAPH_SIDE_RIGHT = 2,
};

struct CAMGraphItem {
    int m_nOrder = 0;                       // 0-based in layout order
    CMOAnalyseModule* m_pModule = nullptr;  // not owned
    int m_nSide = AMGRAPH_SIDE_LEFT;
    RECT m_rcPlot{};
    int m_nPlotHeight = 0;                  // a multiple of 10
    int m_nDivisionHeight = 0;              // plot height / 10
};

class CAMGraphsHelper {
public:
    // The page's gap between bands and sides, and its margins above and
    // below a plot.
    static constexpr int Gap = 6;
    static constexpr int MarginTop = 20;
    static constexpr int MarginBottom = 10;

    CAMGraphsHelper() = default;
    virtual ~CAMGraphsHelper() = default;
    CAMGraphsHelper(const CAMGraphsHelper&) = delete;
    CAMGraphsHelper& operator=(const CAMGraphsHelper&) = delete;

    // Lays the graph's modules that the analysis data holds out on a page
    // of the client rectangle's size; nothing without a graph. A graph type
    // that is neither line nor bar gives items without a plot rectangle.
    void Layout(const CAMGraph* pGraph, const CMorvexObj* pAnalysisData, const RECT& rcClient);
    // Empties the module lists and the items; the laid-out flag stays.
    void Clear();

    BOOL IsLaidOut() const { return m_bLaidOut; }
    // The band pitches of a bar graph with more than one module on the side; else 0.
    int GetLeftBandHeight() const { return m_nLeftPitch; }
    int GetRightBandHeight() const { return m_nRightPitch; }
    int GetLeftModuleCount() const { return static_cast<int>(m_leftModules.size()); }
    int GetRightModuleCount() const { return static_cast<int>(m_rightModules.size()); }
    // Null outside the list.
    CMOAnalyseModule* GetLeftModule(int nIndex) const;
    CMOAnalyseModule* GetRightModule(int nIndex) const;
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CMOAnalyseModule* GetItemModule(int nIndex) const;
    // An empty rectangle outside the list.
    RECT GetItemRect(int nIndex) const;
    // Null when the module is not laid out.
    const CAMGraphItem* FindItem(const CMOAnalyseModule* pModule) const;
    // From the module's item; empty and 0 when it is not laid out.
    RECT GetModuleRect(const CMOAnalyseModule* pModule) const;
    int GetModulePlotHeight(const CMOAnalyseModule* pModule) const;
    int GetModuleDivisionHeight(const CMOAnalyseModule* pModule) const;

private:
    BOOL m_bLaidOut = FALSE;
    std::vector<CMOAnalyseModule*> m_leftModules;
    int m_nLeftPitch = 0;
    std::vector<CMOAnalyseModule*> m_rightModules;
    int m_nRightPitch = 0;
    std::vector<std::unique_ptr<CAMGraphItem>> m_items;
};
