#pragma once
// The child frame of a race document: row 0 of its page splitter holds the
// race page (and, in a recall, the report page), row 1 an empty form. The
// race bars around the pages are made by class name when the document
// attaches: one race track per racer between the two distance scales, the
// semaphore board below. A bar class not in the program yet is missing.

#include "controls/splitter/CMultiViewSplitter.h"
#include "views/documents/CMorvexCldFrm.h"

#include <array>
#include <vector>

class CCmdUI;
class CMOMVX_Device;
class CMORFL;
class CMORFL_Person;
class CRFL_Bar;
class CRFL_View;
class CView;

// The bar rows of a race frame, in creation order.
enum class RFLBarRow : int {
    Info, Display, MoveTrack, Start, Finish, DistanceTop, RaceTrack, AMGraph, DistanceBottom, Semaphore, ReportPult,
};
inline constexpr int RFLBarRowCount = 11;
inline constexpr int RFLMaxRaceTracks = 50;

struct RFLBarRowInfo {
    RFLBarRow row;
    const char* pszClass;   // without the frame kind's "_Monitor" / "_Recall"
    UINT nId;
    UINT nTemplate;         // 0: made without a template
    DWORD dwStyle;
    BOOL bOn;
};
const RFLBarRowInfo& GetRFLBarRowInfo(RFLBarRow row);

// What the frame hands a race track bar or a parameter-graph bar: the
// race, its racer, the racer's bike (a copy owned by the bar; none in a
// recall) and the bar's index.
class CRaceTrackSlot {
public:
    virtual ~CRaceTrackSlot() = default;
    virtual void SetRacer(CMORFL* pRaceFile, CMORFL_Person* pRacer, CMOMVX_Device* pDevice, int nIndex) = 0;
};

class CRFL_CldFrm : public CMorvexCldFrm {
    DECLARE_DYNAMIC(CRFL_CldFrm)
    DECLARE_MESSAGE_MAP()
public:
    ~CRFL_CldFrm() override;

    // 256 monitor, 512 recall.
    virtual ULONGLONG GetDocumentKind() const = 0;

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // Keeps the document, then creates the bars.
    void AttachDocument(CDocument* pDocument) override;
    void SwitchView(ULONGLONG nViewType, BOOL bForce, BOOL bNotify) override;
    // The form row 125 pixels while the read-out bar is on, else 0; the
    // page row the rest less 3.
    void RelayoutViews(int nWhich) override;
    CMultiViewSplitter* GetPageSplitter() const override;
    BOOL HasPageViews() const override;
    void CollectPageViews(std::vector<CBroadcastReceiver*>& views) override;

    // --- Pages ---
    CRFL_View* GetRaceView() const;
    CView* GetReportView() const;
    ULONGLONG GetShownPageId() const;

    // --- Bars ---
    CRFL_Bar* GetBar(RFLBarRow row, int nIndex = 0) const;
    int GetBarCount(RFLBarRow row) const;
    BOOL IsBarOn(RFLBarRow row) const;
    // The race track and graph rows show or hide all their bars.
    void ShowRowBar(RFLBarRow row, BOOL bToggle, BOOL bShow);

#define RFL_BAR_ROW(Row)                                                                  \
    CRFL_Bar* Get##Row##Bar() const { return GetBar(RFLBarRow::Row); }                    \
    BOOL Is##Row##BarOn() const { return IsBarOn(RFLBarRow::Row); }                       \
    void Show##Row##Bar(BOOL bToggle, BOOL bShow) { ShowRowBar(RFLBarRow::Row, bToggle, bShow); }
    RFL_BAR_ROW(Start)
    RFL_BAR_ROW(Finish)
    RFL_BAR_ROW(MoveTrack)
    RFL_BAR_ROW(Info)
    RFL_BAR_ROW(Display)
    RFL_BAR_ROW(DistanceTop)
    RFL_BAR_ROW(DistanceBottom)
    RFL_BAR_ROW(Semaphore)
    RFL_BAR_ROW(ReportPult)
#undef RFL_BAR_ROW
    CRFL_Bar* GetRaceTrackBar(int nIndex) const { return GetBar(RFLBarRow::RaceTrack, nIndex); }
    BOOL IsRaceTrackBarOn() const { return IsBarOn(RFLBarRow::RaceTrack); }
    void ShowRaceTrackBars(BOOL bToggle, BOOL bShow) { ShowRowBar(RFLBarRow::RaceTrack, bToggle, bShow); }
    CRFL_Bar* GetAMGraphBar(int nIndex) const { return GetBar(RFLBarRow::AMGraph, nIndex); }
    BOOL IsAMGraphBarOn() const { return IsBarOn(RFLBarRow::AMGraph); }
    void ShowAMGraphBars(BOOL bToggle, BOOL bShow) { ShowRowBar(RFLBarRow::AMGraph, bToggle, bShow); }

protected:
    CRFL_CldFrm();

    BOOL IsMonitor() const { return GetDocumentKind() == 256; }
    const char* Leaf() const { return IsMonitor() ? "_Monitor" : "_Recall"; }
    // FALSE when the bar could not be made: the bar creation ends there.
    // A class not in the program is skipped (TRUE, null bar).
    BOOL MakeBar(RFLBarRow row, CRFL_Bar*& pMade);
    void CreateBars();
    // The racers' track bars (and graph bars in a recall).
    BOOL CreateRacerBars();
    void ReleaseObjectFromFrame(CObject* pObject) override;

    afx_msg void OnSwitchPage(UINT nId);
    afx_msg void OnUpdateSwitchPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI);
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

    CMultiViewSplitter m_splitter;
    std::array<std::vector<CRFL_Bar*>, RFLBarRowCount> m_rowBars;
    // Set when the monitor form found no race page for the device type.
    BOOL m_bNoRacePage = FALSE;
};

class CRFL_CldFrm_Monitor : public CRFL_CldFrm {
    DECLARE_DYNCREATE(CRFL_CldFrm_Monitor)
public:
    CRFL_CldFrm_Monitor();
    ~CRFL_CldFrm_Monitor() override;
    ULONGLONG GetDocumentKind() const override { return 256; }
};

class CRFL_CldFrm_Recall : public CRFL_CldFrm {
    DECLARE_DYNCREATE(CRFL_CldFrm_Recall)
public:
    CRFL_CldFrm_Recall();
    ~CRFL_CldFrm_Recall() override;
    ULONGLONG GetDocumentKind() const override { return 512; }
};
