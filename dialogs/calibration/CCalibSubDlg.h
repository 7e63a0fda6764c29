#pragma once
// The base of the calibration pages: the page of the selected component's
// calibration kind, shown in the calibration dialog's page area. It turns
// the live raw value into the physical value with its kind, computes the
// kind's coefficients from a reference the user gives, and writes its
// values into the component's coefficient and definition objects, which
// the dialog hands over while the page is shown.

#include "controls/dialogbase/CSubDlg.h"
#include "db/CCalibrationCoefs.h"
#include "device/CMorvexCalibration.h"
#include "platform/base/CString.h"

#include <memory>
#include <vector>

class CMOPFL;
class CMOPFL_Interval;
class CMOPFL_SignalContainer;

// What a page asks of the dialog that shows it.
class CCalibPageOwner {
public:
    // 0 calibration, 1 check.
    virtual int GetCalibMode() const = 0;
    // An interval of an open file was given: the file's stored signals are calibrated.
    virtual BOOL IsPostProcessing() const = 0;
    virtual CMOPFL* GetCalibFile() const = 0;
    virtual CMOPFL_Interval* GetCalibInterval() const = 0;
    // The Type of the current component, empty without one.
    virtual CString CurrentComponentType() const = 0;
    // The averaged raw value as shown, empty while none is shown.
    virtual CString GetSampleText() const = 0;
    // A stored signal container of the open file was changed.
    virtual void SetCalibModified() = 0;
    virtual void RunSetZero() = 0;
    virtual void RunExportToDevice() = 0;

protected:
    ~CCalibPageOwner() = default;
};

class CCalibSubDlg : public CSubDlg {
    DECLARE_DYNAMIC(CCalibSubDlg)
public:
    // The kind is made by its class name; an unknown name gives the base,
    // which calibrates to 0.
    CCalibSubDlg(UINT nIDTemplate, LPCTSTR lpszKindClass);
    ~CCalibSubDlg() override;

    void SetCalibOwner(CCalibPageOwner* pOwner) { m_pCalibOwner = pOwner; }
    CCalibPageOwner* GetCalibOwner() const { return m_pCalibOwner; }
    // The component's objects while the page is shown; null hands them back.
    void AttachCalibration(CCalibrationCoefs* pCoefs, CCalibrationDefs* pDefs);
    CCalibrationCoefs* GetCoefs() const { return m_pCoefs; }
    CCalibrationDefs* GetDefs() const { return m_pDefs; }

    // The pages of the simple kinds accept their values.
    BOOL Validate() override { return FALSE; }
    // Writes the page's values into the attached objects; FALSE without them.
    BOOL Apply() override { return FALSE; }
    // In post-processing, the container of the component type in the
    // session of the owner's interval; the message 10469 and null when the
    // file has no such signal. Null outside post-processing.
    virtual CMOPFL_SignalContainer* FindSignalContainer(LPCTSTR lpszComponentType);
    // Fills the page from the attached objects.
    virtual void LoadCalibration() {}
    virtual CString GetInstructions() const { return CString(); }
    // Remembers raw and offset and converts them with the kind and the
    // attached coefficients; a kind that cannot convert them gives NaN.
    virtual double CalibratedValue(int nRaw, int nOffset);
    virtual void OnNewValue(int nRaw, int nOffset) {}

    int GetLastRaw() const { return m_nLastRaw; }
    int GetLastOffset() const { return m_nLastOffset; }

    BOOL OnInitDialog() override;

protected:
    int OwnerMode() const { return m_pCalibOwner != nullptr ? m_pCalibOwner->GetCalibMode() : 0; }
    BOOL OwnerPost() const { return m_pCalibOwner != nullptr && m_pCalibOwner->IsPostProcessing(); }
    // The first value of an array, or the default when it is empty.
    static double FirstOr(const CCalibrationValueList* pValues, double dDefault);
    // Replaces the values of an attached object.
    static void Replace(CCalibrationValueList* pValues, const std::vector<double>& values);
    // An edit's text as a number (any sign); FALSE when it is none.
    BOOL ReadNumber(int nId, double& dValue) const;
    void ShowNumber(int nId, double dValue);
    void ShowControl(int nId, BOOL bShow);
    // Keys that type into an edit stay the edit's.
    static BOOL IsEditWindow(HWND hWnd);
    void EnableControl(int nId, BOOL bEnable);

    CCalibPageOwner* m_pCalibOwner = nullptr;
    CCalibrationCoefs* m_pCoefs = nullptr;
    CCalibrationDefs* m_pDefs = nullptr;
    int m_nLastRaw = 0;
    int m_nLastOffset = 0;
    std::unique_ptr<CMorvexCalibration> m_pKind;
    // Filling edits from the objects is no edit of the user's.
    BOOL m_bLoading = FALSE;
};

// The pages of the company calibration: the same base with the company
// dialog as owner.
class CCompanyCalibSubDlg : public CCalibSubDlg {
    DECLARE_DYNAMIC(CCompanyCalibSubDlg)
public:
    using CCalibSubDlg::CCalibSubDlg;
};
