#pragma once
// A font of a race control's style: face, style bits and readable size as
// the style gives them, and the font made from them at some scale.

#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>

class CColorStyleValues;

struct CMRaceFont {
    // The named font of the style; nothing when the style lacks it.
    void Read(const CColorStyleValues& values, LPCSTR lpszName, Gdiplus::Graphics* pMeasure);
    // At the design size times the scale (at least 1).
    void Make(float fScale);

    CString strFace = "Arial";
    INT nStyle = 0;
    float fDesignSize = 11.0f;
    std::unique_ptr<Gdiplus::Font> pFont;
};
