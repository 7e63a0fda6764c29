#include "controls/richedit/CRichEditLayoutParams.h"

#include "controls/coloredit/CColorStyleValues.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// Cut toward zero; a padding that is not a number is none, and one past
// any screen stays within an int.
int WholePixels(float fValue)
{
    if (!std::isfinite(fValue))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(fValue, -65535.0f, 65535.0f)));
}

}  // namespace

void CRichEditLayoutParams::ApplyStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pMeasure)
{
    if (!TakeStyle(pStyle, pMeasure))
        return;
    const CColorStyleValues v(pStyle);
    m_nPaddingX = WholePixels(v.Float("TextPaddingX"));
    m_nPaddingY = WholePixels(v.Float("TextPaddingY"));
    if (const LOGFONT* pLogFont = v.Font("TextFont"))
        m_logFont = *pLogFont;
    m_textColor = v.Color("TextColor", 0xFF000000);
}
