#pragma once
// The race field of the dashboards: one lane per racer, with a header (the
// racer's number and name) and a track along which the racer's picture
// moves from start to finish as the race model moves it, a framed label
// beside it (with an arrow towards a picture outside the visible part),
// and a distance ruler with grid lines and split marks over the tracks.
// Lanes lie one below the other (horizontal) or side by side (vertical).
// The field zooms along the race, scrolls both ways with its two bars, the
// wheel, the keys or a drag, and follows the leader or a chosen racer.
//
// The model comes from the content provider (themes 59 and 60) or, in
// design previews, from the field's own sample race; the field joins the
// model's lists and only drops its caches in their handlers.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/race/CMRaceFieldArray.h"
#include "controls/race/CMRaceModelEventListener.h"
#include "controls/race/CMRaceModelHelper.h"
#include "controls/race/CMRaceRuler.h"
#include "controls/race/CRaceFieldLayoutParams.h"
#include "controls/race/CRaceModelView.h"
#include "controls/scrollbar/CScrollbarPair.h"

#include <array>
#include <memory>

class CMRaceModelHelper;

class CMorvexRaceField : public CMorvexPresentationControl,
                         public CRaceModelView,
                         public CMRMPreRaceEventListener,
                         public CMRMPreReplayEventListener,
                         public CMRMPositionsChangedEventListener,
                         public CMRMRankingsChangedEventListener,
                         public CMRMFocusContestantEventListener,
                         public CMRMRacerRemovedEventListener,
                         public CMRMModelDestroyEventListener {
    DECLARE_DYNCREATE(CMorvexRaceField)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13125;
    static constexpr int kSampleRacerCount = 12;
    static constexpr int kSampleDistance = 300;
    // Follow modes.
    static constexpr int kManual = 1;
    static constexpr int kFollowLeader = 2;
    static constexpr int kFollowFocused = 3;

    CMorvexRaceField();
    ~CMorvexRaceField() override;

    // The window is called "RaceField"; its two scroll bars are made with it.
    BOOL CreateControlWindow(CWnd* pParent, const RECT* pRect) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    using CMorvexPresentationControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    // Twelve coloured racers at the start of a 300 m race.
    void FillSampleContent() override;
    void ApplyStyle() override;
    BOOL SupportsTheme(int nThemeId) override;
    const CRuntimeClass* GetThemeClass(int nThemeId) override;
    void SetText(const CString& text) override;
    void SetOwnerWindow(CWnd* pOwner) override;
    BOOL IsCapturingMouse() const override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawForegroundLayer(Gdiplus::Graphics* pGraphics) override;

    // --- The race model --------------------------------------------------------------
    CMRaceModelHelper* GetRaceModel() const override { return m_pModel; }
    void SetRaceModel(CMRaceModelHelper* pModel, bool bDetachFirst) override;
    void RefreshLanes() override { RefreshSplitMarks(); }
    // Grid lines on, split marks anew, content redrawn.
    void RefreshSplitMarks();
    // The item becomes the focused one and is scrolled into view.
    void FocusRacer(CMRaceFieldItem* pItem);

    void OnPreRace() override;
    void OnPreReplay() override { OnPreRace(); }
    void OnPositionsChanged(BOOL bTexts) override;
    void OnRankingsChanged() override;
    void OnFocusContestant(void* pRacer) override;
    void OnRacerRemoved(void* pRacer) override;
    void OnModelDestroy() override;

    // --- What tests and hosts look at ------------------------------------------------
    const CRaceFieldLayoutParams& GetLayoutParams() const { return m_layout; }
    CRaceFieldLayoutParams& GetLayoutParams() { return m_layout; }
    const CMRaceFieldArray& GetItems() const { return m_items; }
    CMRaceRuler& GetRuler() { return m_ruler; }
    int GetFollowMode() const { return m_nFollowMode; }
    const CMRaceFieldItem* GetFocusedItem() const { return m_pFocused; }
    const CMRaceFieldItem* GetHoveredItem() const { return m_pHovered; }
    int GetHoveredSplitMark() const { return m_nHoveredSplit; }
    CMorvexScrollbar* GetAlongBar() const { return m_layout.m_pAlongBar; }
    CMorvexScrollbar* GetAcrossBar() const { return m_layout.m_pAcrossBar; }
    // Times the content bitmap was painted anew.
    int GetContentRenderCount() const { return m_nContentRenders; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnScrollChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnZoomIn(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnZoomOut(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnZoomReset(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIgnoredMessage(WPARAM wParam, LPARAM lParam);

private:
    std::array<CMRaceModelHelper::Subscription, 7> Subscriptions();
    void Register();
    void Unregister();
    void DropSample();
    void ForgetItems();
    void SetUpLayout();
    void ReadRaceDistance();
    void Relayout(bool bKeepEnd);
    void UpdateScrollBars();
    void PlaceScrollBars();
    // After a zoom step: the new track length and offset, then a relayout.
    void ApplyZoom(float fOldFactor);
    // Follows the leader (mode 2) or the focused racer (mode 3); TRUE when
    // the view moved.
    bool Follow();
    void AfterFollow(bool bMoved);
    void TrackLeave();
    float Along(CPoint point) const;
    float Across(CPoint point) const;
    void PaintBackground(Gdiplus::Graphics& g);
    void PaintContent(Gdiplus::Graphics& g);
    void PaintLane(Gdiplus::Graphics& g, const CMRaceFieldItem& item);
    void PaintRuler(Gdiplus::Graphics& g, Gdiplus::PointF origin);
    void DrawRacer(Gdiplus::Graphics& g, const CMRaceFieldItem& item) const;
    void DrawText(Gdiplus::Graphics& g, const CString& text, const Gdiplus::Font& font, const Gdiplus::RectF& rect,
                  const Gdiplus::StringFormat* pFormat, Gdiplus::ARGB color, Gdiplus::ARGB shadow, float fShadow) const;
    void FillBox(Gdiplus::Graphics& g, const Gdiplus::RectF& rect, float fBorder, float fRadius,
                 const CColorGradient& interior, const CColorGradient& frame) const;

    CRaceFieldLayoutParams m_layout;
    CMRaceFieldArray m_items;
    CMRaceRuler m_ruler;
    CScrollbarPair m_bars;
    CMRaceModelHelper* m_pModel = nullptr;
    std::unique_ptr<CMorvexObj> m_pSampleContainer;
    std::unique_ptr<CMRaceModelHelper> m_pSampleModel;
    int m_nFollowMode = kFollowLeader;
    CMRaceFieldItem* m_pFocused = nullptr;
    CMRaceFieldItem* m_pHovered = nullptr;
    int m_nHoveredSplit = -1;
    bool m_bPanning = false;
    bool m_bDraggingLanes = false;
    float m_fPressAlong = 0.0f;
    float m_fPressAcross = 0.0f;
    float m_fScrollAtPress = 0.0f;
    int m_nFirstLaneAtPress = 0;
    bool m_bTrackMouseLeave = true;
    bool m_bTrackingMouseLeave = false;
    RECT m_rcPlaced{0, 0, 0, 0};
    int m_nContentRenders = 0;
};
