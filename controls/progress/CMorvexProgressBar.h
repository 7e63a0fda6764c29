#pragma once
// The dashboard's progress bar: a position between a minimum and a maximum
// as a filled trough, with a caption beside, above or below it and the
// share reached as a whole percentage in a small box on the trough. The
// fill is a gradient, a row of blocks or diagonal stripes that move with
// time (the content layer is drawn anew on every paint). It has no content
// provider: the owner sets range and position.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/progress/CProgressBarLayoutParams.h"

class CMorvexProgressBar : public CMorvexPresentationControl {
    DECLARE_DYNCREATE(CMorvexProgressBar)
public:
    static constexpr int kTypeId = 13124;
    static constexpr const char* kControlText = "ProgressBar";

    CMorvexProgressBar();
    ~CMorvexProgressBar() override;

    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    // "ProgressBar" at 618 of 0 to 1000.
    void FillSampleContent() override;
    void ApplyStyle() override;
    void SetText(const CString& text) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;

    void SetRange(float fMinimum, float fMaximum);
    void SetPosition(float fPosition);
    float GetMinimum() const { return m_fMinimum; }
    float GetMaximum() const { return m_fMaximum; }
    float GetPosition() const { return m_fPosition; }
    // The share of the range reached, 0 to 1; 0 for an empty range.
    float GetFraction() const;
    // The share as a whole percentage: "62%".
    CString GetPercentText() const;
    const CProgressBarLayoutParams& GetLayoutParams() const { return m_layout; }

private:
    void TakeStyle();
    // The fill of the trough at (x, y, w, h) of the target: nothing when
    // w or h is not above 0.
    void DrawBarFill(Gdiplus::Graphics* pTarget, float x, float y, float w, float h) const;

    float m_fMinimum = 0.0f;
    float m_fMaximum = 0.0f;
    float m_fPosition = 0.0f;
    CProgressBarLayoutParams m_layout;
};
