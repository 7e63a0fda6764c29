#pragma once
// The system colours, brushes and fonts the flat tab windows draw with,
// made once for the whole program (the one object lives with the other
// drawing globals). They are read when the object is made and not
// refreshed while the program runs.

#include "platform/gdi/CGdiObject.h"

class CSharedGdiResources {
public:
    CSharedGdiResources();
    ~CSharedGdiResources();
    CSharedGdiResources(const CSharedGdiResources&) = delete;
    CSharedGdiResources& operator=(const CSharedGdiResources&) = delete;

    // Reads the ten colours and the screen depth, and makes the brushes
    // from them again.
    void UpdateSysColors();
    // Makes the five fonts again from the system's menu font and measures
    // the two text heights; the errors list's two fonts with them.
    void UpdateFonts();

    // The brush halfway between face and highlight: on screens of 8 bits
    // or fewer a checkerboard of the two, else the solid colour between them.
    static BOOL CreateLightBrush(CBrush& brush, COLORREF clrFace, COLORREF clrHighlight, int nBitsPerPixel);

    COLORREF m_clrBtnFace = 0;
    COLORREF m_clrBtnShadow = 0;
    COLORREF m_clrBtnHilite = 0;
    COLORREF m_clrBtnText = 0;
    COLORREF m_clrWindowFrame = 0;
    COLORREF m_clr3DDkShadow = 0;
    COLORREF m_clr3DLight = 0;
    COLORREF m_clrGrayText = 0;
    COLORREF m_clrHighlight = 0;
    COLORREF m_clrHighlightText = 0;

    // Raw brushes of the shadow and highlight colours.
    HBRUSH m_hbrBtnShadow = nullptr;
    HBRUSH m_hbrBtnHilite = nullptr;
    CBrush m_brBtnFace;
    CBrush m_brHighlight;
    CBrush m_br3DDkShadow;
    CBrush m_brLight;

    // Spare handles, deleted with the object when set. The tab window
    // hands the first to the system as its cursor over the tab area.
    HGDIOBJ m_hSpare[4] = {};

    CFont m_fontRegular;
    CFont m_fontBold;
    CFont m_fontUnderline;
    CFont m_fontVert;      // reads downwards (270 degrees)
    CFont m_fontVertCCW;   // reads upwards (90 degrees)
    // The status of a finding in the errors list: Arial of the list's
    // height, bold for an error.
    CFont m_fontError;
    CFont m_fontWarning;

    BOOL m_bIsNT4 = FALSE;
    int m_nBitsPerPixel = 0;
    // Text heights of the regular and of the downward font, 2 pixels added.
    int m_cyHorzFont = 0;
    int m_cxVertFont = 0;
};
