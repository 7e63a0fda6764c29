#include "controls/colorpicker/CColorPickerLayoutParams.h"

CColorPickerLayoutParams::CColorPickerLayoutParams(Buttons* pButtons, const CString* pCaption)
    : CColorEditPickerLayoutParams(pButtons, pCaption, "")
{
    m_bKeepAspect = TRUE;
}
