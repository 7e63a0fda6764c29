#pragma once
// The faces through which a race model tells its controls about changes.
// A control implements several of them as separate sub-objects and joins
// one listener list of the model per face (CMRaceModelHelper::AddListener).
// The model calls Notify or NotifyWithArgs; each face passes on to its
// handler what its list carries.

#include "platform/base/WinTypes.h"

// The model's listener lists.
enum RaceModelList : int {
    RACELIST_PRERACE = 0,
    RACELIST_PREREPLAY = 1,
    RACELIST_POSITIONS_CHANGED = 4,
    RACELIST_RANKINGS_CHANGED = 5,
    RACELIST_CUR_SPLIT_CHANGED = 6,
    RACELIST_SPLITS_CHANGED = 7,
    RACELIST_FOCUS_CONTESTANT = 8,
    RACELIST_RACER_REMOVED = 9,
    RACELIST_MODEL_DESTROY = 10,
    RACELIST_COUNT = 11,
};

class CMRaceModelEventListener {
public:
    virtual ~CMRaceModelEventListener() = default;

    // Nothing in the base.
    virtual void NotifyWithArgs(void* pData, int nValue);
    // The handler in the base.
    virtual void Notify();
    virtual void Handle() {}
};

class CMRMPreRaceEventListener : public CMRaceModelEventListener {
public:
    void Handle() override { OnPreRace(); }
    virtual void OnPreRace() {}
};

class CMRMPreReplayEventListener : public CMRaceModelEventListener {
public:
    void Handle() override { OnPreReplay(); }
    virtual void OnPreReplay() {}
};

// The flag: the racers' texts changed.
class CMRMPositionsChangedEventListener : public CMRaceModelEventListener {
public:
    void NotifyWithArgs(void* pData, int nValue) override;
    void Notify() override {}
    virtual void OnPositionsChanged(BOOL) {}
};

class CMRMRankingsChangedEventListener : public CMRaceModelEventListener {
public:
    void Handle() override { OnRankingsChanged(); }
    virtual void OnRankingsChanged() {}
};

class CMRMCurSplitChangedEventListener : public CMRaceModelEventListener {
public:
    void Handle() override { OnCurSplitChanged(); }
    virtual void OnCurSplitChanged() {}
};

class CMRMSplitsChangedEventListener : public CMRaceModelEventListener {
public:
    void Handle() override { OnSplitsChanged(); }
    virtual void OnSplitsChanged() {}
};

// The racer that was picked.
class CMRMFocusContestantEventListener : public CMRaceModelEventListener {
public:
    void NotifyWithArgs(void* pData, int nValue) override;
    void Notify() override {}
    virtual void OnFocusContestant(void*) {}
};

// The racer that was removed.
class CMRMRacerRemovedEventListener : public CMRaceModelEventListener {
public:
    void NotifyWithArgs(void* pData, int nValue) override;
    void Notify() override {}
    virtual void OnRacerRemoved(void*) {}
};

class CMRMModelDestroyEventListener : public CMRaceModelEventListener {
public:
    void Handle() override { OnModelDestroy(); }
    virtual void OnModelDestroy() {}
};
