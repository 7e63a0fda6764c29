#pragma once
// Dashboard kinds that exist so far only as their place on a dashboard:
// the player, the slider, the spinner and the VuMeter (not the zone bar
// the read-outs draw). Each is made, styled, placed and painted like any
// other control but shows only its empty framed panel: no content, no
// provider, no input and no design-preview content. The caption is kept
// and never drawn.

#include "controls/base/CMorvexControl.h"
#include "controls/placeholders/CPlaceholderLayoutParams.h"

#include <memory>

class CMorvexPlaceholder : public CMorvexControl {
    DECLARE_DYNAMIC(CMorvexPlaceholder)
public:
    ~CMorvexPlaceholder() override;

    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    // Nothing to reset: the panel is all there is.
    void ResetContent() override {}
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override {}
    void ApplyStyle() override;
    // Keeps the caption; the picture stays as it is.
    void SetText(const CString& text) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;

    const CPlaceholderLayoutParams& GetLayoutParams() const { return *m_pLayout; }

protected:
    CMorvexPlaceholder(LPCTSTR lpszCaption, std::unique_ptr<CPlaceholderLayoutParams> pLayout);

private:
    void TakeStyle();

    std::unique_ptr<CPlaceholderLayoutParams> m_pLayout;
};

#define MORVEX_DECLARE_PLACEHOLDER(Name, TypeIdValue)  \
    class Name : public CMorvexPlaceholder {           \
        DECLARE_DYNCREATE(Name)                        \
    public:                                            \
        static constexpr int kTypeId = TypeIdValue;    \
        Name();                                        \
        ~Name() override;                              \
    };

MORVEX_DECLARE_PLACEHOLDER(CMorvexPlayer, 13122)
MORVEX_DECLARE_PLACEHOLDER(CMorvexSlider, 13131)
MORVEX_DECLARE_PLACEHOLDER(CMorvexSpinner, 13132)
MORVEX_DECLARE_PLACEHOLDER(CMorvexVuMeter, 13140)

#undef MORVEX_DECLARE_PLACEHOLDER
