#pragma once
// A colour gradient of the owner-drawn controls: ordered stops on 0..1
// and a fill type, with the colour and position arrays the drawing code
// hands to the graphics library kept ready after every change. What it
// reads is repaired so that every loaded gradient can be drawn.

#include "platform/base/CArray.h"
#include "platform/base/WinTypes.h"

class CArchive;

class CColorGradient {
public:
    // Fill types.
    enum : int {
        typeSolid = 1,
        typeHorizontal = 2,
        typeVertical = 3,
        typeForwardDiagonal = 4,
        typeBackwardDiagonal = 5,
        typeRadial = 6,
    };
    static constexpr DWORD kOpaqueWhite = 0xFFFFFFFF;

    CColorGradient() = default;
    CColorGradient(const CColorGradient& other);
    CColorGradient& operator=(const CColorGradient& other);
    virtual ~CColorGradient() = default;

    // Type, parameters, the count and (position, colour) for each stop.
    // Loading replaces the stops, sorts and clamps them as they come in
    // (stops that share a position keep their stored order) and repairs
    // the result. Data that ends inside the gradient is not an
    // error: what was read is kept and repaired. The stored count only
    // bounds the reads; it never sizes anything.
    virtual void Serialize(CArchive& ar);

    // Type, parameters and stops of the other gradient.
    void Copy(const CColorGradient& other);

    // Index of the new stop; the position is clamped to 0..1. The colour
    // is in COLORREF order, as the stops are stored.
    INT_PTR AddStop(float fPosition, DWORD dwColor);
    // The same for an ARGB colour (the drawing code's order): stored with
    // red and blue exchanged.
    INT_PTR AddStopArgb(float fPosition, DWORD dwArgb);
    BOOL HasStopAt(float fPosition) const;
    // Low 24 bits of the first stop exactly at the position, -1 for none.
    LONG GetColorAt(float fPosition) const;
    // CInvalidArgException for an index outside the stops.
    BOOL SetStopColor(INT_PTR nIndex, DWORD dwColor);
    void RemoveAll();
    // Horizontal with vertical, forward with backward diagonal.
    void SwapDirection();
    // The source's stops mirrored, first and last pinned to 0 and 1.
    void SetReversed(const CColorGradient& source);
    // White stops at 0 and 1 where missing; a bad type becomes vertical and
    // a parameter outside 0..10000 becomes 0.
    void Repair();

    int GetType() const { return m_nType; }
    void SetType(int nType) { m_nType = nType; }
    int GetParam1() const { return m_nParam1; }
    void SetParam1(int nValue) { m_nParam1 = nValue; }
    int GetParam2() const { return m_nParam2; }
    void SetParam2(int nValue) { m_nParam2 = nValue; }

    INT_PTR GetStopCount() const { return m_arrPositions.GetSize(); }
    float GetStopPosition(INT_PTR nIndex) const { return m_arrPositions[nIndex]; }
    // COLORREF order with alpha in the top byte.
    DWORD GetStopColor(INT_PTR nIndex) const { return m_arrColors[nIndex]; }

    // For the graphics library: ARGB colours and positions, one per stop
    // (null while there are none).
    const DWORD* GetCachedColors() const { return m_arrColorCache.GetData(); }
    const float* GetCachedPositions() const { return m_arrPositionCache.GetData(); }
    INT_PTR GetCacheCount() const { return m_arrColorCache.GetSize(); }

protected:
    void RebuildCaches();
    // Sorted insertion of a stop read from an archive (caches left to the caller).
    void AppendLoadedStop(float fPosition, DWORD dwColor);

    int m_nType = typeVertical;
    int m_nParam1 = 0;
    int m_nParam2 = 0;
    CArray<float, float> m_arrPositions;
    CArray<DWORD, DWORD> m_arrColors;
    CArray<DWORD, DWORD> m_arrColorCache;
    CArray<float, float> m_arrPositionCache;
};
