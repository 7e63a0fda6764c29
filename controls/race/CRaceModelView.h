#pragma once
// What the race content providers ask of the race controls (the race
// field, the race track and the scoreboard, which implement it beside
// their control class), and where they find the race model of a files
// object. The look-up installed from the start is the race files': a race
// file list, or the race file below one, has the model of the list's slot
// (CMORFL_Files::m_pRaceModel); any other object none.

class CMorvexObj;
class CMRaceModelHelper;

class CRaceModelView {
public:
    virtual ~CRaceModelView() = default;

    // The model the control shows now; null when none.
    virtual CMRaceModelHelper* GetRaceModel() const = 0;
    // Attaches the control to the model, leaving the old one first when
    // bDetachFirst is set.
    virtual void SetRaceModel(CMRaceModelHelper* pModel, bool bDetachFirst) = 0;
    // The field and the track: every lane redrawn and the field recomputed.
    virtual void RefreshLanes() {}
    // The scoreboard: the racer rows rebuilt from the model.
    virtual void RefreshRows() {}
    // The control's context menu laid out again (the field and the track).
    virtual void RecalcMenuLayout() {}
};

class CRaceModelLookup {
public:
    virtual ~CRaceModelLookup() = default;

    // The race model the files object holds; null when none.
    virtual CMRaceModelHelper* GetRaceModel(const CMorvexObj* pFiles) const = 0;

    // The installed look-up (the race files' unless replaced), or null.
    static CRaceModelLookup* Get();
    // The race files' look-up.
    static CRaceModelLookup* RaceFiles();
    // Installs (null removes) the look-up; returns the previous one.
    static CRaceModelLookup* Set(CRaceModelLookup* pLookup);
    // The model of the files object through the installed look-up; null
    // without one.
    static CMRaceModelHelper* ModelOf(const CMorvexObj* pFiles);
};

// What the race providers do on a refresh: when the files object holds a
// race model, the view attaches to it unless it shows it already, then
// its lanes (bRows: its rows) are refreshed. Without a model nothing
// changes.
void ShowRaceModelOf(CRaceModelView* pView, const CMorvexObj* pFiles, bool bRows);
