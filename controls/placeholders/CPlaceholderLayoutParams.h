#pragma once
// The geometry of the placeholder kinds: only their panel, the frame's
// corner radius and border width at the fitted scale. The player's frame
// always follows the scale; the slider's, spinner's and VuMeter's only
// while their style's ScaleWithSize is on.

#include "controls/base/CFramedPanelParams.h"

class CPlaceholderLayoutParams : public CFramedPanelParams {
public:
    // Takes the style (not owned, may be null) and the measuring graphics
    // (owned; the old one goes); the design size and the unscaled frame
    // from the style, drawn at the design size with no offset.
    void Setup(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pMeasure) { TakeStyle(pStyle, pMeasure); }

protected:
    explicit CPlaceholderLayoutParams(BOOL bAlwaysScale) : CFramedPanelParams(bAlwaysScale) {}
};

// The four layouts differ only in whether the frame always scales.
template <BOOL AlwaysScale>
class CPlaceholderLayoutOf : public CPlaceholderLayoutParams {
public:
    CPlaceholderLayoutOf() : CPlaceholderLayoutParams(AlwaysScale) {}
};

using CPlayerLayoutParams = CPlaceholderLayoutOf<TRUE>;
using CSliderLayoutParams = CPlaceholderLayoutOf<FALSE>;
using CSpinnerLayoutParams = CPlaceholderLayoutOf<FALSE>;
using CVuMeterLayoutParams = CPlaceholderLayoutOf<FALSE>;
