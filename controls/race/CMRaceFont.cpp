/*
 * Reads a font's face, style and size from a control style and makes the GDI+ font at a given
 * scale. Read comes before Make, which otherwise uses the defaults.
 */
#include "controls/race/CMRaceFont.h"

#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"

#include <algorithm>

void CMRaceFont::Read(const CColorStyleValues& values, LPCSTR lpszName, Gdiplus::Graphics* pMeasure)
{
    const LOGFONT* pLogFont = values.Font(lpszName);
    if (pLogFont == nullptr)
        return;
    strFace = pLogFont->lfFaceName;
    nStyle = FontStyleFromLogFont(*pLogFont);
    fDesignSize = GetReadableFontSize(pMeasure, *pLogFont, fDesignSize);
}

void CMRaceFont::Make(float fScale)
{
    // The old font is destroyed, so pointers to it end here. A size of 11 at scale 0.05 would be
    // 0.55 and is raised to 1.
    pFont = std::make_unique<Gdiplus::Font>(strFace.GetString(), std::max(fDesignSize * fScale, 1.0f), nStyle,
                                            Gdiplus::UnitWorld);
}
