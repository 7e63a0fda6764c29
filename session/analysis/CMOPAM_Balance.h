#pragma once
// The left/right balance members and the angle and time to the force peak
// of each leg. The bike measures one force for both legs: every revolution
// is split at the half stroke (detector flag 2) into the left half (from the
// stroke start) and the right half (to the stroke end). Per leg the members
// give its share of the force, the crank angle of its force peak within its
// half and the time from the start of the half to that peak, per stroke and
// over the session. The two per-stroke angle members also draw themselves
// in the polar view.

#include "session/analysis/CMOPAM.h"

// What the twelve share: the force input, its margin, the half of the
// revolution the sample lies in and the samples of the stroke so far.
class CMOPAM_BikeHalves : public CMOPAM {
    DECLARE_DYNAMIC(CMOPAM_BikeHalves)

public:
    // Takes the container of the force input.
    void BindInputs(CInitValues* pInitValues) override;
    // The force margin of the file's sub-device.
    void LoadDeviceConstant() override;
    // Window flags, stroke flags, the sample, then the commit rule.
    void Step() override;
    void Reset() override;

    BOOL IsRightLeg() const { return m_bRightLeg; }
    double GetForceMargin() const { return m_dForceMargin; }

protected:
    CMOPAM_BikeHalves(int nTypeId, BOOL bRightLeg);

    // The hooks of a step, in the order it takes them.
    // Time mode only: flag 16 (window end) or 32 (first sample).
    virtual void OnWindowFlags(int nFlags);
    // Flag 4: the stroke that ended before this sample.
    virtual void OnStrokeEnd();
    // Flag 4 or 8, after the evaluation: a new stroke begins here.
    virtual void OnStrokeBoundary();
    // Flag 2 without a boundary: the right half begins here.
    virtual void OnHalfStroke();
    // Every sample, after it was counted into the stroke.
    virtual void OnSample(double dForce);

    // The sample lies in the member's own half.
    BOOL InOwnLeg() const { return m_bSecondHalf == m_bRightLeg; }
    BOOL IsValidStroke() const { return PAMRules::IsValidStrokeDuration(StrokeDuration(m_nAllSamples)); }
    BOOL IsSubDevice(int nId) const { return m_nSubDeviceId == nId; }

    BOOL m_bRightLeg = FALSE;
    BOOL m_bSecondHalf = FALSE;
    int m_nAllSamples = 0;
    double m_dForceMargin = 0.0;
};

// --- Shares ---------------------------------------------------------------------

// The force sums of the stroke: all counting samples and those of the leg.
class CMOPAM_BikeLegShare : public CMOPAM_BikeHalves {
    DECLARE_DYNAMIC(CMOPAM_BikeLegShare)

public:
    void Reset() override;

protected:
    using CMOPAM_BikeHalves::CMOPAM_BikeHalves;
    void OnStrokeBoundary() override;
    void OnSample(double dForce) override;

    double m_dStrokeSum = 0.0;
    double m_dLegSum = 0.0;
    int m_nCounting = 0;
    int m_nLegCounting = 0;
};

// The leg's share of each stroke, or the mean share of a time window.
class CMOPAM_BikeLegSharePerStroke : public CMOPAM_BikeLegShare {
    DECLARE_DYNAMIC(CMOPAM_BikeLegSharePerStroke)

public:
    void Reset() override;

protected:
    using CMOPAM_BikeLegShare::CMOPAM_BikeLegShare;
    void OnWindowFlags(int nFlags) override;
    void OnStrokeEnd() override;

    // Sub-device 28 sums the forces of the window, the others average the
    // shares of its valid strokes.
    double m_dWindowLegSum = 0.0;
    double m_dWindowStrokeSum = 0.0;
    double m_dWindowShareSum = 0.0;
    int m_nWindowCount = 0;
    double m_dWindowValue = 0.0;
};

// The leg's share over the session.
class CMOPAM_BikeLegShareSession : public CMOPAM_BikeLegShare {
    DECLARE_DYNAMIC(CMOPAM_BikeLegShareSession)

public:
    void Reset() override;

protected:
    using CMOPAM_BikeLegShare::CMOPAM_BikeLegShare;
    void OnWindowFlags(int nFlags) override;
    void OnStrokeEnd() override;

    // Sub-device 28: the force sums. Others: the counting samples of the
    // valid strokes and their shares weighted by them.
    double m_dSessionLegSum = 0.0;
    double m_dSessionStrokeSum = 0.0;
    int m_nSessionCounting = 0;
    double m_dSessionWeightedShares = 0.0;
    double m_dSessionValue = 0.0;
};

// --- Force peak of the leg --------------------------------------------------------

// Where in its half the leg's force peaks: the index of the highest sample
// above the margin among the leg's samples.
class CMOPAM_BikeLegPeak : public CMOPAM_BikeHalves {
    DECLARE_DYNAMIC(CMOPAM_BikeLegPeak)

public:
    void Reset() override;

protected:
    // bResetsPeakIndex: the angle members start every stroke at index 0;
    // the time members keep the last peak index.
    CMOPAM_BikeLegPeak(int nTypeId, BOOL bRightLeg, BOOL bResetsPeakIndex);
    void OnStrokeBoundary() override;
    void OnHalfStroke() override;
    void OnSample(double dForce) override;

    void RestartLeg();
    // Degrees of the peak within the half revolution (needs a leg sample).
    double PeakAngle() const { return 180.0 * m_nPeakIndex / m_nLegSamples; }
    // Milliseconds from the start of the half to the peak.
    double PeakTime() const { return m_nPeakIndex * GetTimeStep() * 1000.0; }

    BOOL m_bResetsPeakIndex = FALSE;
    int m_nLegSamples = 0;
    int m_nPeakIndex = 0;
    double m_dPeakForce = 0.0;
};

// The angle of each stroke, or the mean of a time window; draws itself in
// the polar view.
class CMOPAM_BikeLegAnglePerStroke : public CMOPAM_BikeLegPeak {
    DECLARE_DYNAMIC(CMOPAM_BikeLegAnglePerStroke)

public:
    void Reset() override;
    // Only for the polar view (32). Pass 1 the band and the label, pass 2
    // the outline; nStroke -10000 the current value, another negative the
    // session average, else that stored stroke (one not stored throws the
    // invalid-argument error).
    void DrawOnView(ULONGLONG nWindowType, ULONGLONG nViewType, CDC* pDC, const CRect& rcClient, int nStroke,
                    int nPass) override;

protected:
    CMOPAM_BikeLegAnglePerStroke(int nTypeId, BOOL bRightLeg);
    void OnWindowFlags(int nFlags) override;
    void OnStrokeEnd() override;

    double m_dWindowSum = 0.0;
    int m_nWindowCount = 0;
    double m_dWindowValue = 0.0;
};

// The peak position over the session, weighted by the legs' lengths.
class CMOPAM_BikeLegAngleSession : public CMOPAM_BikeLegPeak {
    DECLARE_DYNAMIC(CMOPAM_BikeLegAngleSession)

public:
    void Reset() override;

protected:
    CMOPAM_BikeLegAngleSession(int nTypeId, BOOL bRightLeg);
    void OnWindowFlags(int nFlags) override;
    void OnStrokeEnd() override;

    double m_dIndexSum = 0.0;  // 180 × peak index, summed
    double m_dLegSum = 0.0;    // leg samples, summed
    double m_dSessionValue = 0.0;
};

// The time of each stroke, or of the window's mean peak index.
class CMOPAM_BikeLegTimePerStroke : public CMOPAM_BikeLegPeak {
    DECLARE_DYNAMIC(CMOPAM_BikeLegTimePerStroke)

public:
    void Reset() override;

protected:
    CMOPAM_BikeLegTimePerStroke(int nTypeId, BOOL bRightLeg);
    void OnWindowFlags(int nFlags) override;
    void OnStrokeEnd() override;

    double m_dWindowIndexSum = 0.0;
    int m_nWindowCount = 0;
    double m_dWindowValue = 0.0;
};

// The mean time to the peak over the session.
class CMOPAM_BikeLegTimeSession : public CMOPAM_BikeLegPeak {
    DECLARE_DYNAMIC(CMOPAM_BikeLegTimeSession)

public:
    void Reset() override;

protected:
    CMOPAM_BikeLegTimeSession(int nTypeId, BOOL bRightLeg);
    void OnWindowFlags(int nFlags) override;
    void OnStrokeEnd() override;
    // Which strokes count differs between the legs in time mode.
    BOOL AcceptsStroke() const;

    double m_dTimeSum = 0.0;
    int m_nCount = 0;
    double m_dSessionValue = 0.0;
};

// --- The members ---------------------------------------------------------------------

class CMOPAM_LeftPercentBike : public CMOPAM_BikeLegSharePerStroke {
    DECLARE_DYNCREATE(CMOPAM_LeftPercentBike)

public:
    static constexpr int TypeId = 9047;
    CMOPAM_LeftPercentBike();
};

class CMOPAM_LeftPercentTotalBike : public CMOPAM_BikeLegShareSession {
    DECLARE_DYNCREATE(CMOPAM_LeftPercentTotalBike)

public:
    static constexpr int TypeId = 9048;
    CMOPAM_LeftPercentTotalBike();
};

class CMOPAM_RightPercentBike : public CMOPAM_BikeLegSharePerStroke {
    DECLARE_DYNCREATE(CMOPAM_RightPercentBike)

public:
    static constexpr int TypeId = 9049;
    CMOPAM_RightPercentBike();
};

class CMOPAM_RightPercentTotalBike : public CMOPAM_BikeLegShareSession {
    DECLARE_DYNCREATE(CMOPAM_RightPercentTotalBike)

public:
    static constexpr int TypeId = 9050;
    CMOPAM_RightPercentTotalBike();
};

class CMOPAM_LeftTimeToForcePeakBike : public CMOPAM_BikeLegTimePerStroke {
    DECLARE_DYNCREATE(CMOPAM_LeftTimeToForcePeakBike)

public:
    static constexpr int TypeId = 9051;
    CMOPAM_LeftTimeToForcePeakBike();
};

class CMOPAM_LeftTimeToForcePeakTotalBike : public CMOPAM_BikeLegTimeSession {
    DECLARE_DYNCREATE(CMOPAM_LeftTimeToForcePeakTotalBike)

public:
    static constexpr int TypeId = 9052;
    CMOPAM_LeftTimeToForcePeakTotalBike();
};

class CMOPAM_RightTimeToForcePeakBike : public CMOPAM_BikeLegTimePerStroke {
    DECLARE_DYNCREATE(CMOPAM_RightTimeToForcePeakBike)

public:
    static constexpr int TypeId = 9053;
    CMOPAM_RightTimeToForcePeakBike();
};

class CMOPAM_RightTimeToForcePeakTotalBike : public CMOPAM_BikeLegTimeSession {
    DECLARE_DYNCREATE(CMOPAM_RightTimeToForcePeakTotalBike)

public:
    static constexpr int TypeId = 9054;
    CMOPAM_RightTimeToForcePeakTotalBike();
};

class CMOPAM_LeftAngleToForcePeakBike : public CMOPAM_BikeLegAnglePerStroke {
    DECLARE_DYNCREATE(CMOPAM_LeftAngleToForcePeakBike)

public:
    static constexpr int TypeId = 9055;
    CMOPAM_LeftAngleToForcePeakBike();
};

class CMOPAM_LeftAngleToForcePeakTotalBike : public CMOPAM_BikeLegAngleSession {
    DECLARE_DYNCREATE(CMOPAM_LeftAngleToForcePeakTotalBike)

public:
    static constexpr int TypeId = 9056;
    CMOPAM_LeftAngleToForcePeakTotalBike();
};

class CMOPAM_RightAngleToForcePeakBike : public CMOPAM_BikeLegAnglePerStroke {
    DECLARE_DYNCREATE(CMOPAM_RightAngleToForcePeakBike)

public:
    static constexpr int TypeId = 9057;
    CMOPAM_RightAngleToForcePeakBike();
};

class CMOPAM_RightAngleToForcePeakTotalBike : public CMOPAM_BikeLegAngleSession {
    DECLARE_DYNCREATE(CMOPAM_RightAngleToForcePeakTotalBike)

public:
    static constexpr int TypeId = 9058;
    CMOPAM_RightAngleToForcePeakTotalBike();
};
