#pragma once
// The race field's lanes: one item per racer of the bound model (the
// racer's field slot points to it), in the model's ranking order when the
// model keeps its lanes ordered. All rectangles are in the field's race
// coordinates: x along the race, y across the lanes (the field's own x
// and y in horizontal orientation, exchanged in vertical orientation).

#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <vector>

class CMRaceModelHelper;
class CMRacerItem;
class CRaceFieldLayoutParams;

class CMRaceFieldItem {
public:
    explicit CMRaceFieldItem(CMRacerItem* pRacer, int nIndex) : m_pRacer(pRacer), m_nIndex(nIndex) {}

    CMRacerItem* m_pRacer = nullptr;
    int m_nIndex = 0;
    // The label stands for an image beyond the start / the finish side of
    // the visible track.
    bool m_bArrowBefore = false;
    bool m_bArrowAfter = false;
    Gdiplus::SizeF m_numberSize;
    Gdiplus::SizeF m_nameSize;
    Gdiplus::RectF m_header;
    Gdiplus::RectF m_numberBox;
    Gdiplus::RectF m_numberText;
    Gdiplus::RectF m_nameBox;
    Gdiplus::RectF m_nameText;
    Gdiplus::RectF m_body;
    Gdiplus::RectF m_track;
    Gdiplus::PointF m_rulerOrigin;
    // Across: top and height of the band of grid and split lines.
    float m_fGridTop = 0.0f;
    float m_fGridHeight = 0.0f;
    int m_nTrackStart = 0;
    int m_nTrackEnd = 0;
    Gdiplus::PointF m_image;
    Gdiplus::SizeF m_imageSize;
    Gdiplus::RectF m_labelBox;
    Gdiplus::PointF m_labelTextPos;
    Gdiplus::SizeF m_labelTextSize;
    Gdiplus::PointF m_arrowPos;
    Gdiplus::SizeF m_arrowSize;
};

class CMRaceFieldArray {
public:
    CMRaceFieldArray() = default;
    ~CMRaceFieldArray() { Clear(); }
    CMRaceFieldArray(const CMRaceFieldArray&) = delete;
    CMRaceFieldArray& operator=(const CMRaceFieldArray&) = delete;

    // The items go, and the racers' field slots with them.
    void Clear();
    // One item per racer of the model in racer order; nothing without one.
    void Build();
    // Texts and sizes with the layout's fonts: the items' number and name
    // sizes, the widest of each and the header size.
    void Measure();
    // With a model that keeps its lanes ordered, the items in its ranking
    // order when some position differs; TRUE when the order changed.
    bool SyncOrder();
    // The racer's first item goes; those behind it move up.
    void RemoveRacer(const CMRacerItem* pRacer);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // The item at the index; null (and logged) outside the list.
    CMRaceFieldItem* At(int nIndex) const;
    // Content size across: all lanes less the last gap.
    float GetContentAcross() const;

    CRaceFieldLayoutParams* m_pLayout = nullptr;
    CMRaceModelHelper* m_pModel = nullptr;
    std::vector<CMRaceFieldItem*> m_items;
    float m_fWidestNumber = 0.0f;
    float m_fWidestName = 0.0f;
    float m_fHeaderSize = 0.0f;
};
