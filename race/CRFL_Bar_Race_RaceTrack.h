#pragma once
// The lane of one racer between the distance scales: start number, name,
// the icon at the racer's distance inside the page's visible window, up to
// six parameter read-outs at the right and "Disqualified !". The frame
// hands it the race, the racer, a copy of the racer's bike record (owned
// here) and its index.

#include "controls/digistatic/CDigiStatic.h"
#include "platform/gdi/CGdiObject.h"
#include "race/CRFL_Bar.h"
#include "race/CRFL_CldFrm.h"
#include "session/race/CMORFL_Person.h"

#include <array>
#include <memory>

class CMOMVX_Device;
class CMORFL;
class CMORFL_AnalyseModule;
class CMorvexCommunication;

class CRFL_Bar_Race_RaceTrack : public CRFL_Bar, public CRaceTrackSlot {
    DECLARE_DYNAMIC(CRFL_Bar_Race_RaceTrack)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int ReadoutCount = 6;
    static constexpr int StartNumberId = 8119;
    static constexpr int FirstReadoutId = 8213;
    static constexpr UINT DisqualifyCommand = 3046;
    static constexpr UINT ExportCommand = 3047;
    static constexpr int MonitorMenu = 61;
    static constexpr int RecallMenu = 62;
    // The bike commands of a live race.
    static constexpr int IdleCheckCommand = 28;
    static constexpr int PositionCommand = 80;
    static constexpr int PlaceCommand = 81;
    static constexpr int StopCommand = 82;
    static constexpr int PositionPayload = 11;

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
    // A message of the racer's bike (WM_COMM_PACKET).
    virtual LRESULT OnDevicePacket(WPARAM wParam, LPARAM lParam);
    // The race menu of the document's kind, with this bar as its owner.
    void ShowContextMenu(CPoint ptScreen) override;
    // Nothing for a racer already finished or disqualified.
    virtual void Disqualify() {}
    // The document deletes its racers once it closed: the bar outlives them.
    virtual void ForgetRacer();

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
    // The race time drawn at the finish, in hundredths; -1: none.
    virtual int FinishTime() const { return -1; }
    // The value a shown module's read-out shows; FALSE keeps its text.
    virtual BOOL ReadoutValue(const CMORFL_AnalyseModule& module, double& dValue) const;
    void RefreshReadouts();
    BOOL IsRacing() const;

    afx_msg LRESULT OnCommPacket(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDisqualify();
    afx_msg void OnUpdateDisqualify(CCmdUI* pCmdUI);
    afx_msg void OnExport();
    afx_msg void OnUpdateExport(CCmdUI* pCmdUI);
    // The icon's width: the loaded picture's, else the row height less a
    // few pixels.
    int IconSize() const;
    // The racer's icon for the page's row height: the purple in the racer's
    // colour, the ground in the page's colour 1 (2 when selected).
    void BuildIcon();

    CMORFL* m_pRaceFile = nullptr;
    CMORFL_Person* m_pRacer = nullptr;
    std::unique_ptr<CMOMVX_Device> m_pDevice;
    int m_nIndex = 0;
    BOOL m_bSelectionMode = FALSE;
    BOOL m_bFullPaint = TRUE;
    int m_nReplayIndex = -1;
    CDigiStatic m_startNumber;
    std::array<CDigiStatic, ReadoutCount> m_readouts;
    CBitmap m_icon;
    CSize m_iconSize{0, 0};
};

// The live race: the bar owns the connection to the racer's bike and finds
// the racer's finish where its values come in, shown or not.
class CRFL_Bar_Race_RaceTrack_Monitor : public CRFL_Bar_Race_RaceTrack, public CRaceValuesListener {
    DECLARE_DYNCREATE(CRFL_Bar_Race_RaceTrack_Monitor)
public:
    ~CRFL_Bar_Race_RaceTrack_Monitor() override;

    void SetRacer(CMORFL* pRaceFile, CMORFL_Person* pRacer, CMOMVX_Device* pDevice, int nIndex) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void OpenDevice() override;
    void CloseDevice() override;
    void Disqualify() override;
    void ForgetRacer() override;
    LRESULT OnDevicePacket(WPARAM wParam, LPARAM lParam) override;
    void OnRaceValuesTaken(CMORFL_Person& racer) override;

    BOOL IsConnected() const;
    // The racer reached the race distance while racing: the finish stamp,
    // the place to the bike, the bike closed, 10580. FALSE otherwise.
    BOOL CheckFinish();
    // The running position (80): the place byte, the racer's distance and
    // the leader's (the second's when the racer leads), as the bike reads them.
    static void EncodePosition(BYTE nPlace, double dDistance, double dLeader, double dSecond, BYTE* pPayload);

protected:
    BOOL IsModelA() const;
    // Sends under the racer's holder lock; FALSE without a connection.
    BOOL Send(int nCommand, const BYTE* pPayload, int nLength, int nCopies);
    void SendPosition();
    void StopBike();
    int FinishTime() const override;
};

// The replayed race: its racer's stored values stepped forward in time.
class CRFL_Bar_Race_RaceTrack_Recall : public CRFL_Bar_Race_RaceTrack {
    DECLARE_DYNCREATE(CRFL_Bar_Race_RaceTrack_Recall)
public:
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    // One stored sample at most, when it is due by the replay time and
    // both the time and the distance series have it; TRUE when taken.
    BOOL ReplayStep();
    int GetReplayIndex() const { return m_nReplayIndex; }

protected:
    int FinishTime() const override;
    // The stored value at the replay index; 0 before the replay's first sample.
    BOOL ReadoutValue(const CMORFL_AnalyseModule& module, double& dValue) const override;
    // The replayed racer reached the race distance: finished, 10596.
    void CheckReplayFinish();
};
