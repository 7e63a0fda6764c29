#include "config/properties/CColorGradient.h"

#include "platform/base/CArchive.h"
#include "platform/base/CException.h"

#include <cmath>

namespace {

constexpr int kParamMax = 10000;

// COLORREF order (red low) to ARGB (blue low) and back; alpha and green stay.
DWORD ToArgb(DWORD color)
{
    return (color & 0xFF00FF00u) | ((color & 0xFFu) << 16) | ((color >> 16) & 0xFFu);
}

float ClampPosition(float position)
{
    // A position that is not a number has no place on the range: it goes to the start.
    if (std::isnan(position) || position < 0.0f)
        return 0.0f;
    if (position > 1.0f)
        return 1.0f;
    return position;
}

} // namespace

CColorGradient::CColorGradient(const CColorGradient& other)
{
    Copy(other);
}

CColorGradient& CColorGradient::operator=(const CColorGradient& other)
{
    Copy(other);
    return *this;
}

void CColorGradient::Copy(const CColorGradient& other)
{
    if (&other == this)
        return;
    m_nType = other.m_nType;
    m_nParam1 = other.m_nParam1;
    m_nParam2 = other.m_nParam2;
    m_arrPositions.Copy(other.m_arrPositions);
    m_arrColors.Copy(other.m_arrColors);
    RebuildCaches();
}

void CColorGradient::RebuildCaches()
{
    const INT_PTR count = m_arrColors.GetSize();
    m_arrColorCache.SetSize(count);
    m_arrPositionCache.SetSize(count);
    for (INT_PTR i = 0; i < count; ++i) {
        m_arrColorCache[i] = ToArgb(m_arrColors[i]);
        m_arrPositionCache[i] = m_arrPositions[i];
    }
}

INT_PTR CColorGradient::AddStop(float fPosition, DWORD dwColor)
{
    const float position = ClampPosition(fPosition);
    const INT_PTR count = m_arrPositions.GetSize();
    INT_PTR index = count;
    for (INT_PTR i = 0; i < count; ++i) {
        if (m_arrPositions[i] >= position) {
            // A second stop at the very start goes after the first one.
            index = (i == 0 && m_arrPositions[0] == position) ? 1 : i;
            break;
        }
    }
    m_arrPositions.InsertAt(index, position);
    m_arrColors.InsertAt(index, dwColor);
    RebuildCaches();
    return index;
}

INT_PTR CColorGradient::AddStopArgb(float fPosition, DWORD dwArgb)
{
    // The exchange is its own inverse.
    return AddStop(fPosition, ToArgb(dwArgb));
}

void CColorGradient::AppendLoadedStop(float fPosition, DWORD dwColor)
{
    // After every stop at or before the position: stops stored in order come
    // back in that order, also where several share a position (a hard edge
    // whose colours must not swap on every load).
    const float position = ClampPosition(fPosition);
    INT_PTR index = m_arrPositions.GetSize();
    while (index > 0 && m_arrPositions[index - 1] > position)
        --index;
    m_arrPositions.InsertAt(index, position);
    m_arrColors.InsertAt(index, dwColor);
}

BOOL CColorGradient::HasStopAt(float fPosition) const
{
    for (INT_PTR i = 0; i < m_arrPositions.GetSize(); ++i) {
        if (m_arrPositions[i] == fPosition)
            return TRUE;
    }
    return FALSE;
}

LONG CColorGradient::GetColorAt(float fPosition) const
{
    for (INT_PTR i = 0; i < m_arrPositions.GetSize(); ++i) {
        if (m_arrPositions[i] == fPosition)
            return static_cast<LONG>(m_arrColors[i] & 0x00FFFFFFu);
    }
    return -1;
}

BOOL CColorGradient::SetStopColor(INT_PTR nIndex, DWORD dwColor)
{
    if (nIndex < 0 || nIndex >= m_arrColors.GetSize())
        AfxThrowInvalidArgException();
    m_arrColors[nIndex] = dwColor;
    RebuildCaches();
    return TRUE;
}

void CColorGradient::RemoveAll()
{
    m_arrPositions.RemoveAll();
    m_arrColors.RemoveAll();
    RebuildCaches();
}

void CColorGradient::SwapDirection()
{
    switch (m_nType) {
    case typeHorizontal: m_nType = typeVertical; break;
    case typeVertical: m_nType = typeHorizontal; break;
    case typeForwardDiagonal: m_nType = typeBackwardDiagonal; break;
    case typeBackwardDiagonal: m_nType = typeForwardDiagonal; break;
    default: break;
    }
}

void CColorGradient::SetReversed(const CColorGradient& source)
{
    // The source may be this gradient.
    const CArray<float, float>* srcPositions = &source.m_arrPositions;
    const CArray<DWORD, DWORD>* srcColors = &source.m_arrColors;
    CArray<float, float> positionsCopy;
    CArray<DWORD, DWORD> colorsCopy;
    if (&source == this) {
        positionsCopy.Copy(m_arrPositions);
        colorsCopy.Copy(m_arrColors);
        srcPositions = &positionsCopy;
        srcColors = &colorsCopy;
    }

    const INT_PTR count = srcColors->GetSize();
    CArray<float, float> positions;
    CArray<DWORD, DWORD> colors;
    positions.SetSize(count);
    colors.SetSize(count);
    for (INT_PTR i = 0; i < count; ++i)
        colors[i] = (*srcColors)[count - 1 - i];
    if (count == 1) {
        // No inner stops and no ends to pin: the lone stop is mirrored.
        positions[0] = ClampPosition(1.0f - (*srcPositions)[0]);
    } else if (count > 1) {
        positions[0] = 0.0f;
        for (INT_PTR i = 1; i < count - 1; ++i)
            positions[i] = 1.0f - (*srcPositions)[count - 1 - i];
        positions[count - 1] = 1.0f;
    }
    m_arrPositions.Copy(positions);
    m_arrColors.Copy(colors);
    RebuildCaches();
}

void CColorGradient::Repair()
{
    if (!HasStopAt(0.0f))
        AddStop(0.0f, kOpaqueWhite);
    if (!HasStopAt(1.0f))
        AddStop(1.0f, kOpaqueWhite);
    if (m_nType < typeSolid || m_nType > typeRadial)
        m_nType = typeVertical;
    if (m_nParam1 < 0 || m_nParam1 > kParamMax)
        m_nParam1 = 0;
    if (m_nParam2 < 0 || m_nParam2 > kParamMax)
        m_nParam2 = 0;
    RebuildCaches();
}

void CColorGradient::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const INT_PTR count = m_arrPositions.GetSize();
        ar << m_nType << m_nParam1 << m_nParam2 << static_cast<int>(count);
        for (INT_PTR i = 0; i < count; ++i)
            ar << m_arrPositions[i] << static_cast<UINT>(m_arrColors[i]);
        return;
    }

    RemoveAll();
    try {
        ar >> m_nType >> m_nParam1 >> m_nParam2;
        int count = 0;
        ar >> count;
        // One stop per read: data that ends early stops the loop, so a
        // wrong count costs nothing.
        for (int i = 0; i < count; ++i) {
            float position = 0.0f;
            UINT color = 0;
            ar >> position >> color;
            AppendLoadedStop(position, color);
        }
    } catch (CArchiveException* e) {
        e->Delete();
    }
    Repair();
}
