#pragma once
// What the per-stroke members gather between two detector flags: the
// flag tests as they read them, the force samples of the stroke under
// way, the work and power of a finished stroke, and the sums several
// strokes build up within a time window or a session.

#include "session/CMOPFL_AnalyseModules.h"
#include "session/analysis/CMOAM.h"
#include "session/analysis/CMOPAM.h"

// The detector flags as the members read them.
namespace PAMFlags {
// A stroke ended (4) or the first boundary after a restart (8).
inline bool IsBoundary(int nFlags) { return (nFlags & (PERIODE_END | PERIODE_FIRST_END)) != 0; }
inline bool IsStrokeEnd(int nFlags) { return (nFlags & PERIODE_END) != 0; }
inline bool IsRestart(int nFlags) { return (nFlags & PERIODE_FIRST_END) != 0; }
// The second half of the revolution begins (2).
inline bool IsHalfStroke(int nFlags) { return (nFlags & PERIODE_MIDDLE) != 0; }
inline bool IsWindowEnd(int nFlags) { return (nFlags & PERIODE_TIME_TICK) != 0; }
inline bool IsFirstWindow(int nFlags) { return (nFlags & PERIODE_TIME_FIRST) != 0; }
// A window ends (16) or the first one starts (32).
inline bool IsWindowEdge(int nFlags) { return (nFlags & (PERIODE_TIME_TICK | PERIODE_TIME_FIRST)) != 0; }
} // namespace PAMFlags

// The force samples of the stroke under way: the counting ones (at or
// above the margin) with their sum and highest value, and all of them.
struct PAMStrokeSums {
    double dSum = 0.0;
    int nCounting = 0;
    int nAll = 0;
    double dPeak = 0.0;

    // Inline: the force members take one a sample each.
    void Take(double dForce, double dMargin)
    {
        ++nAll;
        if (!PAMRules::CountsAsForce(dForce, dMargin))
            return;
        dSum += dForce;
        ++nCounting;
        if (dForce > dPeak)
            dPeak = dForce;
    }
    void Clear() { *this = PAMStrokeSums(); }
    // F̄; no value without counting samples.
    double Mean() const { return nCounting > 0 ? dSum / nCounting : AMNoValue(); }
};

// Duration, work and power of a finished stroke. A stroke has power when
// it had counting samples and the circumference is known.
struct PAMStrokePower {
    bool bHasPower = false;
    double dTime = 0.0;
    double dWork = 0.0;
    double dPower = 0.0;
};
PAMStrokePower PAMPowerOfStroke(const PAMStrokeSums& sums, double dCircumference, double dSeconds);

// Time and work gathered over several strokes.
struct PAMWorkTotals {
    double dTime = 0.0;
    double dWork = 0.0;

    void Add(const PAMStrokePower& power)
    {
        dTime += power.dTime;
        dWork += power.dWork;
    }
    void Clear() { *this = PAMWorkTotals(); }
    // Work over time: no value (0/0) while empty.
    double Power() const { return dWork / dTime; }
};

// The counting force samples of several strokes and their mean, which
// outlives a clearing of the sums until the next stroke that counts.
struct PAMForceMean {
    double dSum = 0.0;
    int nCount = 0;
    double dMean = 0.0;

    // A stroke without counting samples changes nothing: false.
    bool Add(const PAMStrokeSums& stroke);
    void ClearSums()
    {
        dSum = 0.0;
        nCount = 0;
    }
    void Clear()
    {
        ClearSums();
        dMean = AMNoValue();
    }
};

// The work totals of a time window and its power after its last stroke.
struct PAMWindowPower {
    PAMWorkTotals totals;
    double dPower = 0.0;

    // A stroke without power leaves the window without a value until the
    // next one with power.
    void Add(const PAMStrokePower& power);
    void Clear()
    {
        dPower = AMNoValue();
        totals.Clear();
    }
};

// The work totals since the reset and since the last restart, with the
// mean powers of the strokes with power among them. A restart clears the
// second totals but leaves both means.
struct PAMSessionPower {
    PAMWorkTotals total;
    PAMWorkTotals restart;
    double dMeanPower = 0.0;
    double dRestartMeanPower = 0.0;

    // Only a stroke with power counts: false for one without.
    bool Add(const PAMStrokePower& power);
    void Clear()
    {
        total.Clear();
        restart.Clear();
        dMeanPower = AMNoValue();
        dRestartMeanPower = AMNoValue();
    }
};
