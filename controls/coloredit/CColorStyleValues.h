#pragma once
// Named values of a style record as the colour controls read them: a
// value the record lacks, or holds with another kind, reads as the given
// default, so that a style of another class never throws here.

#include "config/controls/CMOMVX_ControlStyle.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>

class CColorStyleValues {
public:
    explicit CColorStyleValues(const CMOMVX_ControlStyle* pStyle) : m_pStyle(pStyle) {}

    float Float(const CString& name, float fDefault = 0.0f) const;
    int Int(const CString& name, int nDefault = 0) const;
    // Colours are stored as ints, ARGB.
    Gdiplus::ARGB Color(const CString& name, Gdiplus::ARGB dflt) const;
    // An empty gradient (it draws nothing) when the record lacks it.
    CColorGradient Gradient(const CString& name) const;
    const LOGFONT* Font(const CString& name) const;
    // The named font at the size (world units); null when the record
    // lacks it or the size is not above 0.
    std::unique_ptr<Gdiplus::Font> MakeFont(const CString& name, float fSize) const;

private:
    int Find(const CString& name, StyleValueKind kind) const;

    const CMOMVX_ControlStyle* m_pStyle;
};
