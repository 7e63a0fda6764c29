#include "controls/coloredit/CColorStyleValues.h"

#include "controls/drawing/ControlDrawing.h"

int CColorStyleValues::Find(const CString& name, StyleValueKind kind) const
{
    if (m_pStyle == nullptr)
        return -1;
    const CStyleRecordDef& def = m_pStyle->GetRecordDef();
    const int nIndex = def.IndexOf(name);
    if (nIndex < 0 || nIndex >= m_pStyle->GetValueCount() || def.GetValues()[static_cast<size_t>(nIndex)].kind != kind)
        return -1;
    return nIndex;
}

float CColorStyleValues::Float(const CString& name, float fDefault) const
{
    const int i = Find(name, StyleValueKind::Float);
    return i >= 0 ? m_pStyle->GetFloat(i) : fDefault;
}

int CColorStyleValues::Int(const CString& name, int nDefault) const
{
    const int i = Find(name, StyleValueKind::Int);
    return i >= 0 ? m_pStyle->GetInt(i) : nDefault;
}

Gdiplus::ARGB CColorStyleValues::Color(const CString& name, Gdiplus::ARGB dflt) const
{
    return static_cast<Gdiplus::ARGB>(Int(name, static_cast<int>(dflt)));
}

CColorGradient CColorStyleValues::Gradient(const CString& name) const
{
    const int i = Find(name, StyleValueKind::Gradient);
    return i >= 0 ? m_pStyle->GetGradient(i) : CColorGradient();
}

const LOGFONT* CColorStyleValues::Font(const CString& name) const
{
    const int i = Find(name, StyleValueKind::Font);
    return i >= 0 ? &m_pStyle->GetFont(i) : nullptr;
}

std::unique_ptr<Gdiplus::Font> CColorStyleValues::MakeFont(const CString& name, float fSize) const
{
    const LOGFONT* pLogFont = Font(name);
    if (pLogFont == nullptr || !(fSize > 0.0f))
        return nullptr;
    return std::make_unique<Gdiplus::Font>(pLogFont->lfFaceName, fSize, FontStyleFromLogFont(*pLogFont),
                                           Gdiplus::UnitWorld);
}
