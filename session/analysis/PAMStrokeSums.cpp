/*
 * Turns the force sums of a finished stroke into work and power and folds such results into
 * running totals for a window, a session or a mean force. PAMPowerOfStroke sets bHasPower, which
 * the window and session totals test before they add a stroke.
 */
#include "session/analysis/PAMStrokeSums.h"

#include "session/analysis/CMOPAM.h"

PAMStrokePower PAMPowerOfStroke(const PAMStrokeSums& sums, double dCircumference, double dSeconds)
{
    PAMStrokePower power;
    if (sums.nCounting < 1 || !AMHasValue(dCircumference))
        return power;
    power.bHasPower = true;
    power.dTime = dSeconds;
    // Mean force times the distance of one stroke. A mean of 200, a circumference of 2 and a time
    // of 0.5 give a work of 400 and a power of 800.
    power.dWork = sums.Mean() * dCircumference;
    power.dPower = power.dWork / power.dTime;
    return power;
}

bool PAMForceMean::Add(const PAMStrokeSums& stroke)
{
    if (stroke.nCounting <= 0)
        return false;
    // The mean is weighted by samples, not by strokes: 10 samples with sum 1000 and then 30 with
    // sum 6000 give 7000 / 40 = 175, not 150.
    nCount += stroke.nCounting;
    dSum += stroke.dSum;
    dMean = dSum / nCount;
    return true;
}

void PAMWindowPower::Add(const PAMStrokePower& power)
{
    if (!power.bHasPower) {
        // Only the shown power is dropped. The totals stay, so the next stroke with power is
        // averaged together with the earlier ones.
        dPower = AMNoValue();
        return;
    }
    totals.Add(power);
    dPower = totals.Power();
}

bool PAMSessionPower::Add(const PAMStrokePower& power)
{
    if (!power.bHasPower)
        return false;
    total.Add(power);
    restart.Add(power);
    dMeanPower = total.Power();
    dRestartMeanPower = restart.Power();
    return true;
}
