#pragma once
// The layout of the current parameter XY plot on its page: the X and Y
// modules the analysis data holds, and a plot of whole tens of pixels
// inside the page's margins.

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <memory>

class CAMXYplot;
class CMOAnalyseModule;
class CMorvexObj;

struct CAMXYplotItem {
    CMOAnalyseModule* m_pYModule = nullptr;  // not owned; null when the data lacks it
    CMOAnalyseModule* m_pXModule = nullptr;
    RECT m_rcPlot{};
    int m_nPlotWidth = 0;       // a multiple of 10
    int m_nXDivisionWidth = 0;  // plot width / 10
    int m_nPlotHeight = 0;      // a multiple of 10
    int m_nYDivisionHeight = 0; // plot height / 10
};

class CAMXYplotsHelper {
public:
    // The page's margins: beside the plot, and above and below it.
    static constexpr int MarginX = 10;
    static constexpr int MarginTop = 20;
    static constexpr int MarginBottom = 10;

    CAMXYplotsHelper() = default;
    virtual ~CAMXYplotsHelper() = default;
    CAMXYplotsHelper(const CAMXYplotsHelper&) = delete;
    CAMXYplotsHelper& operator=(const CAMXYplotsHelper&) = delete;

    // Without a plot no item is left and the laid-out flag keeps its value.
    void Layout(const CAMXYplot* pPlot, const CMorvexObj* pAnalysisData, const RECT& rcPlot);

    BOOL IsLaidOut() const { return m_bLaidOut; }
    // Null without a current plot.
    const CAMXYplotItem* GetItem() const { return m_pItem.get(); }
    // 0 without a current plot.
    int GetPlotWidth() const { return m_pItem != nullptr ? m_pItem->m_nPlotWidth : 0; }
    int GetXDivisionWidth() const { return m_pItem != nullptr ? m_pItem->m_nXDivisionWidth : 0; }
    int GetPlotHeight() const { return m_pItem != nullptr ? m_pItem->m_nPlotHeight : 0; }
    int GetYDivisionHeight() const { return m_pItem != nullptr ? m_pItem->m_nYDivisionHeight : 0; }

private:
    BOOL m_bLaidOut = FALSE;
    std::unique_ptr<CAMXYplotItem> m_pItem;
};
