#pragma once
// The common base of every analysis parameter: the per-stroke parameters of
// personal files, the race parameters and the activity parameters. A
// parameter computes a value; the analysis module that owns it keeps the
// stroke values with their output format, decimals and zones. Views,
// dashboards, tables and exports read a parameter through this base only.
//
// A missing value is the invalid value (NoValueFloat widened to double);
// whether a value is present is always a finiteness test, so an infinite
// result of a division counts as missing too.

#include "model/CMorvexObj.h"
#include "platform/base/CArray.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL_AnalyseModules.h"

#include <cmath>

class CAnalyseHelper;
class CDC;
class CInitValues;
class CRect;

// Kinds of GetValue.
enum : int {
    AMV_CURRENT = 1,
    AMV_AVERAGE = 2,
    AMV_TOTAL = 3,
    AMV_MAXIMUM = 4,
    AMV_MINIMUM = 5,
    AMV_LAST_STORED = 6,
};

// Update kinds: how a display refreshes the value while monitoring.
enum : int {
    AM_UPDATE_TIME = 1,    // once a second
    AM_UPDATE_STROKE = 2,  // after each stroke end
};

// The invalid value as the parameters hold it.
double AMNoValue();
inline bool AMHasValue(double dValue) { return std::isfinite(dValue); }

class CMOAM : public CMorvexObj, public CAnalyseParameterAccess, public CPFLParameterSetup {
    DECLARE_DYNAMIC(CMOAM)

public:
    explicit CMOAM(int nTypeId = 0, LPCTSTR lpszName = nullptr);
    ~CMOAM() override;

    // Called by the module right after it created or copied the parameter.
    void SetAnalyseModule(CMOAnalyseModule* pModule) override { m_pModule = pModule; }
    CMOAnalyseModule* GetAnalyseModule() const { return m_pModule; }

    // CMOII_AM {group, sub-group}: stores both, resets, then marks the
    // object initialised.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Update kind, window type, group, sub-group, expected input count and
    // the input indices; no values and no pointers.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // --- Added operations, in slot order ---
    // The first value plays no part.
    virtual void SetWindowType(INT_PTR nIgnored, ULONGLONG nWindowType);
    // Drawing hook of the views: window type, view type, device context,
    // client rectangle, stroke selector (-10000 the current value, another
    // negative the session average, else a stored stroke) and pass.
    virtual void DrawOnView(ULONGLONG nWindowType, ULONGLONG nViewType, CDC* pDC, const CRect& rcClient,
                            int nStroke, int nPass);
    virtual void BindContext(CAnalyseHelper* pHelper);
    // Finds the file and the person above the module and the file's
    // sub-device id. pInitValues: the device's init values, or null.
    virtual void BindInputs(CInitValues* pInitValues);
    virtual void LoadDeviceConstant();
    // Once per analysed sample.
    virtual void Step();
    virtual void OnSampleEvent(CObject* pSource, int nEvent);
    virtual void TakeStrokeRecord(CObject* pRecord);
    virtual void FormatNumber(CString& strText, double dValue);
    virtual void FormatValueOfKind(CString& strText, int nKind);
    // FormatValue, but "--" becomes "0.0".
    virtual void FormatPlainValue(CString& strText, double dValue);
    virtual double GetValue(int nKind) const;
    // Asked for the current value when the module stores it: nonzero when
    // it also counts into the module's summary; may change the value.
    virtual BOOL AcceptValue(double& dValue);
    // A text typed by the user, by the module's output format.
    virtual double ParseValue(LPCTSTR lpszText);
    // "--" for a value that is not finite, else by the module's output format.
    virtual void FormatValue(CString& strText, double dValue);
    virtual BOOL CheckValueText(LPCTSTR lpszText, int bAllowNegative, int bShowMessage, int bAllowEmpty,
                                double dMinimum, double dMaximum);
    // Nonzero when the inputs fit the class.
    virtual BOOL ReportBadComponents();
    virtual void Reset();
    // The view type is one bit (1, 2, 4 ... 64).
    virtual BOOL SupportsView(ULONGLONG nViewType) const;
    // The detector flags without which Step does nothing for the bound
    // file and mode; -1 (the default) for every sample. The analysis
    // helper reads it after binding and leaves Step out on a sample that
    // has none of them.
    virtual int GetStepFlags() const;

    // --- CAnalyseParameterAccess ---
    BOOL HasAverageStatistic() const override { return m_bOffersAverage; }
    BOOL HasTotalStatistic() const override { return m_bOffersTotal; }
    BOOL HasMaximumStatistic() const override { return m_bOffersMaximum; }
    BOOL HasMinimumStatistic() const override { return m_bOffersMinimum; }
    BOOL CheckCurrentValue() override { return AcceptValue(m_dCurrentValue); }
    double GetCurrentValue() const override { return m_dCurrentValue; }
    double GetAverageValue() const override { return m_dAverage; }
    double GetTotalValue() const override { return m_dTotal; }
    // The sample period: the module list keeps it after binding.
    double GetReferenceValue() const override { return m_dSamplePeriod; }
    BOOL CheckComponents() override { return ReportBadComponents(); }
    void ResetParameter() override { Reset(); }
    void BindParameterInputs(INT_PTR nArg) override { BindInputs(reinterpret_cast<CInitValues*>(nArg)); }
    void LoadParameterDeviceConstant() override { LoadDeviceConstant(); }

    // --- CPFLParameterSetup ---
    void LoadSettings(int nValue, ULONGLONG nWindowType) override { SetWindowType(nValue, nWindowType); }
    void AddInputChannel(int nPosition) override { m_inputIndices.Add(static_cast<UINT>(nPosition)); }
    // The value of a kind; the second number plays no part.
    double ValueAt(int nKind, int nIgnored) override { return GetValue(nKind); }

    int GetUpdateKind() const { return m_nUpdateKind; }
    ULONGLONG GetWindowType() const { return m_nWindowType; }
    int GetGroup() const { return m_nGroup; }
    int GetSubGroup() const { return m_nSubGroup; }
    int GetExpectedInputCount() const { return m_nExpectedInputCount; }
    const CUIntArray& GetInputIndices() const { return m_inputIndices; }
    int GetSubDeviceId() const { return m_nSubDeviceId; }
    // For a sub-device the parameters database has no row for; BindInputs
    // takes the id from the database again.
    void SetSubDeviceId(int nId) { m_nSubDeviceId = nId; }
    CMorvexObj* GetFile() const { return m_pFile; }
    CMorvexObj* GetPerson() const { return m_pPerson; }
    CAnalyseHelper* GetAnalyseHelper() const { return m_pAnalyseHelper; }
    double GetSamplePeriod() const { return m_dSamplePeriod; }
    int GetMaximumStroke() const { return m_nMaximumStroke; }
    int GetMinimumStroke() const { return m_nMinimumStroke; }
    int GetFiniteCount() const { return m_nFiniteCount; }

    // The module's output format and decimals (OF_NONE and 0 without module).
    int GetOutputFormat() const;
    int GetDecimals() const;

    // --- Fields, in the order of the data model ---
    int m_nUpdateKind = AM_UPDATE_STROKE;
    ULONGLONG m_nWindowType = 0;

protected:
    CMorvexObj* m_pFile = nullptr;      // not owned
    CMorvexObj* m_pPerson = nullptr;    // not owned
    CMOAnalyseModule* m_pModule = nullptr;  // not owned: the owner
    int m_nSubDeviceId = -1;
    int m_nGroup = -1;
    int m_nSubGroup = -1;
    int m_nExpectedInputCount = 0;
    CUIntArray m_inputIndices;
    CAnalyseHelper* m_pAnalyseHelper = nullptr;  // not owned
    double m_dSamplePeriod = 0.0;
    BOOL m_bOffersAverage = FALSE;
    BOOL m_bOffersTotal = FALSE;
    BOOL m_bOffersMaximum = FALSE;
    BOOL m_bOffersMinimum = FALSE;
    double m_dCurrentValue = 0.0;
    double m_dAverage = 0.0;
    double m_dTotal = 0.0;
    double m_dMaximum = 0.0;
    double m_dMinimum = 0.0;
    double m_dRunningSum = 0.0;
    int m_nFiniteCount = 0;
    int m_nMaximumStroke = -1;
    int m_nMinimumStroke = -1;

    // The minimum after a base reset: above every value, so the first one
    // becomes the minimum. GetValue answers the invalid value for it.
    static double ResetMinimum();

    // What the families bind from the file and the rider: the crank
    // radius in millimetres (the file's special field 1010),
    // the invalid value when the text is no decimal number.
    double ReadCrankRadius() const;
    // The person's weight in kilograms; the invalid value without a person
    // or without a weight above 0.
    double ReadBodyWeight() const;
};
