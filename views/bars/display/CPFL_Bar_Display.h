#pragma once
// The display bar at the bottom of the monitor frame: for each analysis
// module of the rider's file marked for the display, a caption and a
// seven-segment read-out of its current value, in the rows and columns the
// modules give. With zone colours on, a read-out takes the colour of the
// zone its value lies in, with white segments on a dark zone and black on
// a light one. The bar takes the height its rows need.
//
// The rows are always laid out in the bar's design height, not in its
// current client height: the height a layout returns becomes the bar's
// height, so laying out in it again would shrink the bar paint by paint.

#include "controls/digistatic/CDigiStatic.h"
#include "controls/windows/CColorStatic.h"
#include "views/bars/CPFL_Bar.h"

#include <array>
#include <vector>

class CMorvexObj;
class CMOPFL_AnalyseModule;

class CPFL_Bar_Display : public CPFL_Bar {
    DECLARE_DYNAMIC(CPFL_Bar_Display)
public:
    static constexpr int kPairs = 40;
    static constexpr UINT kFirstCaptionId = 8225;
    static constexpr UINT kFirstReadoutId = 8265;
    static constexpr int kDesignHeight = 125;
    // RefreshValues: every read-out, whatever its update kind.
    static constexpr int kAllUpdateKinds = 0xFFFF;

    CPFL_Bar_Display();
    ~CPFL_Bar_Display() override;

    // The template's 40 caption and 40 read-out statics become the bar's
    // own controls, all hidden until the first arrangement.
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    // The signals, parameter-graph, parameter-XY, polar and XY-plot pages.
    BOOL IsShownForPage(ULONGLONG nPage) override;
    // Collects and arranges the items; when that changed the bar's height
    // the frame's new layout brings the next paint, otherwise the captions
    // and every read-out are brought up to date.
    void DoPaint(CDC* pDC) override;
    // 10: the colours again; 100: the items again, arranged anew.
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    // The read-outs whose parameter has the update kind (1 each second,
    // 2 after each stroke), or all of them for kAllUpdateKinds.
    void RefreshValues(int nUpdateKind) override;
    // The read-outs of the ride's total time show this time instead of
    // their module's, which changes once per stroke; a negative time gives
    // them back.
    void ShowRideTime(double dMilliseconds) override;
    double GetRideTime() const { return m_dRideTime; }
    // Background and segment colours, and whether zone colours are on.
    void LoadColours();
    int CollectItems();
    void ShowControls();
    // Lays the items out and places their controls; TRUE when the height
    // changed (or bForce) and the frame was asked for a new layout.
    BOOL ArrangeItems(BOOL bForce);
    void SetCaptions();

    // The zone-colour switch the page holds (settings row "DisplayZonesColors").
    void SetZoneColours(BOOL bOn) { m_bZoneColours = bOn; }
    BOOL GetZoneColours() const { return m_bZoneColours; }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CMOPFL_AnalyseModule* GetItem(int nIndex) const;
    CColorStatic& GetCaptionControl(int nIndex) { return m_captions[static_cast<std::size_t>(nIndex)]; }
    CDigiStatic& GetReadout(int nIndex) { return m_readouts[static_cast<std::size_t>(nIndex)]; }

    COLORREF m_crBackground;
    COLORREF m_crText;

protected:
    // What the leaves bind: the frame and its signals page.
    void BindFrame(CMorvexCldFrm* pFrame);
    CMorvexObj* GetFileObject() const;

private:
    std::array<CColorStatic, kPairs> m_captions;
    std::array<CDigiStatic, kPairs> m_readouts;
    std::vector<CMOPFL_AnalyseModule*> m_items;   // not owned
    // The modules' lifetime stamp when the items were collected: the
    // pointers are good while it holds.
    unsigned m_nItemsStamp = 0;
    BOOL m_bZoneColours = FALSE;
    double m_dRideTime = -1.0;   // milliseconds; negative: none
    std::vector<int> m_rideTimeItems;   // the items of the ride's total time

    void RefreshItem(int nIndex);
    void RefreshItem(int nIndex, BOOL bRideTime);
};

class CPFL_Bar_Display_Monitor : public CPFL_Bar_Display {
    DECLARE_DYNCREATE(CPFL_Bar_Display_Monitor)
public:
    void BindView(CMorvexCldFrm* pFrame) override { BindFrame(pFrame); }
};

class CPFL_Bar_Display_Recall : public CPFL_Bar_Display {
    DECLARE_DYNCREATE(CPFL_Bar_Display_Recall)
public:
    void BindView(CMorvexCldFrm* pFrame) override { BindFrame(pFrame); }
};
