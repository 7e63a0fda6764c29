#pragma once
// The lane of one racer between the distance scales: start number, name,
// the icon at the racer's distance inside the page's visible window, up to
// six parameter read-outs at the right and "Disqualified !". The frame
// hands it the race, the racer, a copy of the racer's bike record (owned
// here) and its index.

#include "controls/digistatic/CDigiStatic.h"
#include "race/CRFL_Bar.h"
#include "race/CRFL_CldFrm.h"

#include <array>
#include <memory>

class CMOMVX_Device;
class CMORFL;
class CMORFL_Person;

class CRFL_Bar_Race_RaceTrack : public CRFL_Bar, public CRaceTrackSlot {
    DECLARE_DYNAMIC(CRFL_Bar_Race_RaceTrack)
public:
    static constexpr int ReadoutCount = 6;
    static constexpr int StartNumberId = 8119;
    static constexpr int FirstReadoutId = 8213;

    ~CRFL_Bar_Race_RaceTrack() override;

    void SetRacer(CMORFL* pRaceFile, CMORFL_Person* pRacer, CMOMVX_Device* pDevice, int nIndex) override;
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    void OnFirstUpdate() override;
    void DoPaint(CDC* pDC) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    // The racer's bike: the live form opens and closes it; the replay has none.
    virtual void OpenDevice() {}
    virtual void CloseDevice() {}
    virtual void DrawBackground(CDC* pDC);
    virtual void DrawLane(CDC* pDC);

    // The track area's width on screen: a multiple of 10 pixels.
    static int ScaleWidth(int nClientLeft, int nClientRight, int nLeftMargin, int nRightMargin);
    // The icon's left edge for a distance; -1 when it lies left of the window.
    static int IconLeft(int nBarHeight, double dDistance, double dLeftEdge, double dRightEdge, int nScaleWidth);
    // Where read-out i of n stands (its left edge) in a bar of that right edge.
    static int ReadoutLeft(int nClientRight, int i, int nShown) { return nClientRight + (i - nShown) * 100; }
    static int RightMarginFor(int nShown) { return nShown * 100 + 4; }

    CMORFL_Person* GetRacer() const { return m_pRacer; }
    CMORFL* GetRaceFileObject() const { return m_pRaceFile; }
    CMOMVX_Device* GetDevice() const { return m_pDevice.get(); }
    int GetIndex() const { return m_nIndex; }
    CDigiStatic& GetStartNumber() { return m_startNumber; }
    CDigiStatic& GetReadout(int i) { return m_readouts[static_cast<size_t>(i)]; }

protected:
    CRFL_Bar_Race_RaceTrack();
    int ShownModules() const;
    // The icon's size: the row height less a few pixels, square.
    int IconSize() const;

    CMORFL* m_pRaceFile = nullptr;
    CMORFL_Person* m_pRacer = nullptr;
    std::unique_ptr<CMOMVX_Device> m_pDevice;
    int m_nIndex = 0;
    BOOL m_bSelectionMode = FALSE;
    BOOL m_bFullPaint = TRUE;
    int m_nReplayIndex = -1;
    CDigiStatic m_startNumber;
    std::array<CDigiStatic, ReadoutCount> m_readouts;
};

class CRFL_Bar_Race_RaceTrack_Monitor : public CRFL_Bar_Race_RaceTrack {
    DECLARE_DYNCREATE(CRFL_Bar_Race_RaceTrack_Monitor)
};

class CRFL_Bar_Race_RaceTrack_Recall : public CRFL_Bar_Race_RaceTrack {
    DECLARE_DYNCREATE(CRFL_Bar_Race_RaceTrack_Recall)
};
