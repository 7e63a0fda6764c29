#pragma once
// The race track of the dashboards: all racers of a race model on one
// horizontal band seen from the side, with a start line, a dashed centre
// line, a checkered finish area, a distance ruler above the band and the
// racers' pictures spread over a few rows. Racers that have not moved wait
// at the start, one parking place per ranking place; moving racers stand
// at their distance in the row of their ranking place. The mouse finds a
// racer by the visible pixels of its picture; the racer under the mouse
// and the one last clicked are highlighted and labelled with their
// tooltip text (name, rank, time, gap). A split mark shows its label while
// the mouse rests on it.
//
// The model comes from the content provider (theme 0, CMCTheme_RaceTrack)
// or, in design previews, from the track's own sample race. The track
// joins the model's lists and redraws only in their handlers.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/race/CMRaceModelEventListener.h"
#include "controls/race/CMRaceModelHelper.h"
#include "controls/race/CMRaceRuler.h"
#include "controls/race/CMRaceTrackArray.h"
#include "controls/race/CRaceModelView.h"
#include "controls/race/CRaceTrackLayoutParams.h"

#include <array>
#include <memory>

class CMOMVX_ControlStyleRaceTrack;
class CMRaceModelHelper;

class CMorvexRaceTrack : public CMorvexPresentationControl,
                         public CRaceModelView,
                         public CMRMPreRaceEventListener,
                         public CMRMPreReplayEventListener,
                         public CMRMPositionsChangedEventListener,
                         public CMRMRankingsChangedEventListener,
                         public CMRMRacerRemovedEventListener,
                         public CMRMModelDestroyEventListener {
    DECLARE_DYNCREATE(CMorvexRaceTrack)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13126;
    // The sample race's racers, numbered from 1.
    static constexpr const char* kSampleRacerName = "Racer %d";
    static constexpr int kSampleRacerCount = 12;

    CMorvexRaceTrack();
    // Leaves the model's lists, then frees items and the sample race.
    ~CMorvexRaceTrack() override;

    // The window is called "RaceTrack".
    BOOL CreateControlWindow(CWnd* pParent, const RECT* pRect) override;
    using CMorvexPresentationControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    // Twelve coloured racers at the start of a race of the ruler's distance.
    void FillSampleContent() override;
    void ApplyStyle() override;
    BOOL SupportsTheme(int nThemeId) override;
    const CRuntimeClass* GetThemeClass(int nThemeId) override;
    void SetText(const CString& text) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawForegroundLayer(Gdiplus::Graphics* pGraphics) override;

    // --- The race model --------------------------------------------------------------
    CMRaceModelHelper* GetRaceModel() const override { return m_pModel; }
    // Nothing for the model already bound. A model of a distance above 0
    // scales the ruler.
    void SetRaceModel(CMRaceModelHelper* pModel, bool bDetachFirst) override;
    void RefreshLanes() override { RefreshSplitMarks(); }
    // Grid lines of ticks 1 to 9 on, split marks anew, content redrawn.
    void RefreshSplitMarks();
    // After positions changed, while the mouse is over the track.
    void RecheckHover();

    void OnPreRace() override;
    void OnPreReplay() override { OnPreRace(); }
    void OnPositionsChanged(BOOL bTexts) override;
    void OnRankingsChanged() override;
    void OnRacerRemoved(void* pRacer) override;
    void OnModelDestroy() override;

    // --- What tests and hosts look at ------------------------------------------------
    const CRaceTrackLayoutParams& GetLayoutParams() const { return m_layout; }
    const CMRaceTrackArray& GetItems() const { return m_items; }
    const CMRaceRuler& GetRuler() const { return m_ruler; }
    CMRaceRuler& GetRuler() { return m_ruler; }
    // Positions in the drawing order; -1 none.
    int GetPressedMarker() const { return IndexOf(m_pPressed); }
    int GetHoveredMarker() const { return IndexOf(m_pHovered); }
    int GetHoveredSplitMark() const { return m_nHoveredSplit; }
    CMRaceModelHelper* GetSampleModel() const { return m_pSampleModel.get(); }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnIgnoredMessage(WPARAM wParam, LPARAM lParam);

private:
    std::array<CMRaceModelHelper::Subscription, 6> Subscriptions();
    void Register();
    void Unregister();
    // Leaves the model's lists, drops the items, then the sample race.
    void DropSample();
    void SetUpLayout();
    void ReadRaceDistance();
    void Redraw();
    void TrackLeave();
    int IndexOf(const CMRaceTrackItem* pItem) const;
    CMRaceTrackItem* ItemAt(int nIndex) const;
    void ForgetMarkers();
    void PaintBackground(Gdiplus::Graphics& g);
    void PaintContent(Gdiplus::Graphics& g);
    void DrawRacer(Gdiplus::Graphics& g, const CMRaceTrackItem& item) const;
    void DrawLabel(Gdiplus::Graphics& g, const CMRaceTrackItem& item) const;
    void DrawSplitLabel(Gdiplus::Graphics& g, const CMRaceSplitMark& mark) const;

    CMOMVX_ControlStyleRaceTrack* m_pTrackStyle = nullptr;
    CRaceTrackLayoutParams m_layout;
    CMRaceTrackArray m_items;
    CMRaceRuler m_ruler;
    CMRaceModelHelper* m_pModel = nullptr;
    std::unique_ptr<CMorvexObj> m_pSampleContainer;
    std::unique_ptr<CMRaceModelHelper> m_pSampleModel;
    // The pressed one stays with its racer when positions change.
    CMRaceTrackItem* m_pPressed = nullptr;
    CMRaceTrackItem* m_pHovered = nullptr;
    int m_nHoveredSplit = -1;
    bool m_bTrackMouseLeave = true;
    bool m_bTrackingMouseLeave = false;
    // The panel's interior, where the content layer is clipped.
    Gdiplus::RectF m_contentClip;
};
