#pragma once
// Ties the eight period strips of a view to the sub-group period records of
// a personal file, finds a strip by (group, sub-group) and redraws one at
// once. A null view leaves everything as it is.

class CMorvexObj;
class CPeriodesStrip;
class CPeriodesStripView;

class CPeriodesBarsHelper {
public:
    virtual ~CPeriodesBarsHelper() = default;

    // Every strip forgets its group, sub-group and record.
    void ResetPeriodesBars(CPeriodesStripView* pView) const;
    // The first strip showing (group, sub-group); null when none does.
    CPeriodesStrip* FindPeriodesBar(CPeriodesStripView* pView, int nGroup, int nSubGroup) const;
    // Resets the strips, then hands the file's sub-group records, group by
    // group in tree order, to strips 0, 1, 2 ...; records past the last
    // strip get none.
    void LinkPeriodesBars(CPeriodesStripView* pView, const CMorvexObj* pFile) const;
    // Draws the strip of (group, sub-group) straight into the view's window,
    // through an off-screen buffer so it never shows half drawn.
    void RedrawPeriodesBar(CPeriodesStripView* pView, int nGroup, int nSubGroup, int nFlag) const;
};
