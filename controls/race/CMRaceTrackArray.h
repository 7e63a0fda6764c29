#pragma once
// The race track's items: one per racer of the bound model (the racer's
// track slot points to it), the order they are painted in and a copy of
// the model's ranking, last place first.

#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <vector>

class CMRaceModelHelper;
class CMRacerItem;

class CMRaceTrackItem {
public:
    explicit CMRaceTrackItem(CMRacerItem* pRacer) : m_pRacer(pRacer) {}

    CMRacerItem* m_pRacer = nullptr;
    // Where the image waits while the racer has covered no distance.
    Gdiplus::PointF m_parking;
    Gdiplus::SizeF m_imageSize;
    Gdiplus::RectF m_image;
    Gdiplus::RectF m_highlight;
    Gdiplus::PointF m_textPos;
    Gdiplus::SizeF m_textSize;
    Gdiplus::RectF m_label;
    int m_nParkingRow = -1;
};

class CMRaceTrackArray {
public:
    CMRaceTrackArray() = default;
    ~CMRaceTrackArray() { Clear(); }
    CMRaceTrackArray(const CMRaceTrackArray&) = delete;
    CMRaceTrackArray& operator=(const CMRaceTrackArray&) = delete;

    // The items go, and the racers' track slots with them.
    void Clear();
    // One item per racer of the model in racer order; nothing without one.
    void Build();
    // The places from the model's ranking (racers it does not rank, as
    // before the first preparation, after the ranked ones in racer order),
    // the ranking copy as their reverse and the drawing order as a copy
    // of that.
    void SyncOrder();
    // The places alone, from the model's ranking as it is now.
    void SyncPlaces();

    CMRaceModelHelper* m_pModel = nullptr;
    std::vector<CMRaceTrackItem*> m_items;
    std::vector<CMRaceTrackItem*> m_drawOrder;
    std::vector<CMRaceTrackItem*> m_rankCopy;
    // First place first.
    std::vector<CMRaceTrackItem*> m_places;
};
