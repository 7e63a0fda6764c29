#pragma once
// The distance scales above and below the race tracks: eleven ticks over
// the page's visible window, labelled in metres, and the captions of the
// tracks' read-out columns at the right. The top scale draws its ticks
// below the labels, the bottom one above them on a base line.

#include "race/CRFL_Bar.h"

#include <vector>

class CRFL_Bar_Race_Distance : public CRFL_Bar {
    DECLARE_DYNAMIC(CRFL_Bar_Race_Distance)
public:
    struct Tick {
        int x;
        double dMetres;
    };
    // The ticks drawn for a window from dLeftEdge dZoomWidth metres wide on
    // a track area starting at x0: those left of x0 are skipped.
    static std::vector<Tick> Ticks(double dLeftEdge, double dZoomWidth, int x0, int nWidth);
    static CString TickLabel(double dMetres);
    // Caption i of n heads the read-out column 100 pixels apart from the right.
    static int CaptionLeft(int nClientRight, int i, int nShown) { return nClientRight - 100 * nShown + 100 * i; }

    void DoPaint(CDC* pDC) override;
    void OnFirstUpdate() override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    const std::vector<CString>& GetCaptions() const { return m_captions; }

protected:
    explicit CRFL_Bar_Race_Distance(BOOL bBottom);
    // "%s [%s]" of each shown module of the race's first racer.
    void RebuildCaptions();

    BOOL m_bBottom;
    std::vector<CString> m_captions;
};

class CRFL_Bar_Race_Distance_Top : public CRFL_Bar_Race_Distance {
    DECLARE_DYNAMIC(CRFL_Bar_Race_Distance_Top)
protected:
    CRFL_Bar_Race_Distance_Top() : CRFL_Bar_Race_Distance(FALSE) {}
};

class CRFL_Bar_Race_Distance_Bottom : public CRFL_Bar_Race_Distance {
    DECLARE_DYNAMIC(CRFL_Bar_Race_Distance_Bottom)
protected:
    CRFL_Bar_Race_Distance_Bottom() : CRFL_Bar_Race_Distance(TRUE) {}
};

class CRFL_Bar_Race_Distance_Top_Monitor : public CRFL_Bar_Race_Distance_Top {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Distance_Top_Monitor)
};

class CRFL_Bar_Race_Distance_Top_Recall : public CRFL_Bar_Race_Distance_Top {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Distance_Top_Recall)
};

class CRFL_Bar_Race_Distance_Bottom_Monitor : public CRFL_Bar_Race_Distance_Bottom {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Distance_Bottom_Monitor)
};

class CRFL_Bar_Race_Distance_Bottom_Recall : public CRFL_Bar_Race_Distance_Bottom {
    DECLARE_DYNCREATE(CRFL_Bar_Race_Distance_Bottom_Recall)
};
