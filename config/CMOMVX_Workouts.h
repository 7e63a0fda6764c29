#pragma once
// Workouts of the model-B device: programs of up to 25 intervals, grouped
// by unit system. The workout editor fills the collection and shows its
// objects in the property grid.

#include "config/CMOMVX_Units.h"

class CComboBox;

enum : DWORD {
    WORKOUTINTERVALTYPE_NONE = 0,
    WORKOUTINTERVALTYPE_TIME = 1400,
    WORKOUTINTERVALTYPE_DISTANCE = 1401,
};

inline constexpr int WorkoutIntervalTypeRowCount = 3;
extern const KeyNumberNameRow WorkoutIntervalTypeTable[WorkoutIntervalTypeRowCount];

// The device holds at most this many intervals per program.
inline constexpr int WorkoutMaxIntervals = 25;

class CMOMVX_WorkoutInterval : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_WorkoutInterval)
public:
    static constexpr int kTypeId = 2613;

    CMOMVX_WorkoutInterval();

    // A type other than time or distance is stored as none with zero values.
    virtual void LoadFromRecord(DWORD dwType, float fValue, float fRestTime, float fPaceTime);
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;

    DWORD GetIntervalType() const { return m_dwType; }
    float GetValue() const { return m_fValue; }
    float GetRestTime() const { return m_fRestTime; }
    float GetPaceTime() const { return m_fPaceTime; }

private:
    DWORD m_dwType = WORKOUTINTERVALTYPE_NONE;
    float m_fValue = 0.0f;
    float m_fRestTime = 0.0f;
    float m_fPaceTime = 0.0f;
};

class CMOMVX_WorkoutProgram : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_WorkoutProgram)
public:
    static constexpr int kTypeId = 2612;

    CMOMVX_WorkoutProgram();

    // The editor fills programs itself; the three texts are not used.
    virtual void LoadFromRecord(LPCTSTR lpszText1, LPCTSTR lpszText2, LPCTSTR lpszText3);
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;

    // Intervals still free: 25 less the typed intervals before the first
    // interval without a type; 0 when every interval has a type (or there
    // are none).
    int GetFreeIntervalCount() const;

    CString GetComment() const { return m_strComment; }
    void SetComment(LPCTSTR lpszComment) { m_strComment = lpszComment; }

private:
    CString m_strComment;
};

class CMOMVX_WorkoutsUnit : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_WorkoutsUnit)
public:
    static constexpr int kTypeId = 2611;

    CMOMVX_WorkoutsUnit();

    // Takes the unit system's key and number; null leaves it as it is.
    virtual void LoadFromRecord(const CMOMVX_Unit* pUnit);
    // A CMOID_MVX_WorkoutsUnit of the units number.
    BOOL Matches(const CMOID* pId) const override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;

    CString GetUnitsKey() const { return m_strUnitsKey; }
    int GetUnitsNumber() const { return m_nUnitsNumber; }

private:
    CString m_strUnitsKey;
    int m_nUnitsNumber = -1;
};

class CMOMVX_Workouts : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Workouts)
public:
    static constexpr int kTypeId = 2610;

    // The first collection constructed becomes g_pMOMVX_Workouts.
    CMOMVX_Workouts();
    ~CMOMVX_Workouts() override;

    // Only clears the modified marks.
    void Load(int nFlags) override;
};

extern CMOMVX_Workouts* g_pMOMVX_Workouts;

// Fills the combo box with the interval types (name, value as item data)
// and selects the given value, or the first type when no type has it.
// Answers the value selected.
int FillWorkoutIntervalTypeCombo(CComboBox* pCombo, int nSelectedValue);
// The name of the type with that value; empty when none.
CString GetWorkoutIntervalTypeName(int nValue);
