#pragma once
// The race track's pictures and the races its tests build: riders in
// colours with their pictures, a race model over them, and racers moved
// as a live race would move them ("RaceTrack_<scene>.png").

#include "platform/base/CObject.h"
#include "tools/controlgallery/host/GalleryKinds.h"

#include <memory>
#include <vector>

class CMorvexObj;
class CMRaceModelHelper;

// One race: its riders (racers without analysis modules, moved by hand)
// and its model, which goes before the riders.
class CGalleryRace : public CObject {
public:
    // Riders "Rider 1" ... in twelve colours (repeated), prepared.
    CGalleryRace(int nRacers, int nDistance);
    ~CGalleryRace() override;

    CMRaceModelHelper& Model() const { return *m_pModel; }
    // Racer i at distances[i] (metres; the others stay where they are), at
    // 10 m/s less 0.25 m/s per racer, its time the distance over that; then
    // the ranking, and PositionsChanged (texts changed) and
    // RankingsChanged as a race's driver tells them.
    void Move(const std::vector<double>& distances);
    // Split points (metres) in place of the automatic ones, and prepared
    // again.
    void GiveSplits(const std::vector<double>& splits);

private:
    std::unique_ptr<CMorvexObj> m_pRiders;
    std::unique_ptr<CMRaceModelHelper> m_pModel;
};

// The race track at half its design size, and too low for its band.
inline constexpr int kGalleryRaceTrackHalfTypeId = 19126;
inline constexpr int kGalleryRaceTrackLowTypeId = 19127;

inline constexpr int kGalleryRaceTrackSceneCount = 6;
extern const GalleryScene kGalleryRaceTrackScenes[kGalleryRaceTrackSceneCount];
inline constexpr int kGalleryRaceTrackLowSceneCount = 1;
extern const GalleryScene kGalleryRaceTrackLowScenes[kGalleryRaceTrackLowSceneCount];
