/*
 * Gives the calibration pages their common ground: the kind that converts raw values, the pointers
 * to the component's coefficients and definitions, and helpers that move numbers between edits and
 * these objects. The owner dialog attaches the objects, calls LoadCalibration, feeds live values
 * through CalibratedValue and detaches the objects again. The page does not own them, so they must
 * outlive the attachment.
 */
#include "dialogs/calibration/CCalibSubDlg.h"

#include "model/CMOID.h"
#include "model/MaskedInput.h"
#include "model/MorvexGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/CException.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_SignalContainer.h"

#include <cmath>
#include <cstdlib>
#include <limits>

IMPLEMENT_DYNAMIC(CCalibSubDlg, CSubDlg)
IMPLEMENT_DYNAMIC(CCompanyCalibSubDlg, CCalibSubDlg)

namespace {

// The type ids of the sessions, live and stored.
constexpr int kFirstSessionType = 3660;
// Both ends belong to the range.
constexpr int kLastSessionType = 3669;

std::unique_ptr<CMorvexCalibration> MakeKind(LPCTSTR lpszKindClass)
{
    std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(lpszKindClass));
    if (auto* pKind = dynamic_cast<CMorvexCalibration*>(pObject.get())) {
        // Ownership moves only once the cast has succeeded; an object of another class is still
        // destroyed by pObject, and the base kind takes its place.
        pObject.release();
        return std::unique_ptr<CMorvexCalibration>(pKind);
    }
    return std::make_unique<CMorvexCalibration>();
}

} // namespace

CCalibSubDlg::CCalibSubDlg(UINT nIDTemplate, LPCTSTR lpszKindClass)
    : CSubDlg(nIDTemplate, nullptr, FALSE), m_pKind(MakeKind(lpszKindClass))
{
}

CCalibSubDlg::~CCalibSubDlg() = default;

BOOL CCalibSubDlg::OnInitDialog()
{
    CSubDlg::OnInitDialog();
    UpdateControls();
    return TRUE;
}

void CCalibSubDlg::AttachCalibration(CCalibrationCoefs* pCoefs, CCalibrationDefs* pDefs)
{
    m_pCoefs = pCoefs;
    m_pDefs = pDefs;
}

CMOPFL_SignalContainer* CCalibSubDlg::FindSignalContainer(LPCTSTR lpszComponentType)
{
    // OwnerPost is false without an owner, so m_pCalibOwner can be used unchecked below.
    if (!OwnerPost())
        return nullptr;
    CMOPFL* pFile = m_pCalibOwner->GetCalibFile();
    CMOPFL_Interval* pInterval = m_pCalibOwner->GetCalibInterval();
    const CMOID_PFL_Signal signal(lpszComponentType);
    if (pFile == nullptr || pFile->FindDescendant(&signal) == nullptr) {
        ShowInfoMessageById(IDS_CALIB_NO_SIGNAL, this, FALSE);
        return nullptr;
    }
    // Climbs from the interval, itself included, to the nearest session, so that the container
    // comes from that session and not from another one in the file.
    CMorvexObj* pSession = pInterval;
    while (pSession != nullptr &&
           (pSession->GetTypeId() < kFirstSessionType || pSession->GetTypeId() > kLastSessionType))
        pSession = pSession->GetParent();
    if (pSession == nullptr)
        return nullptr;
    const CMOID_PFL_SignalContainer container(lpszComponentType);
    return dynamic_cast<CMOPFL_SignalContainer*>(pSession->FindDescendant(&container));
}

double CCalibSubDlg::CalibratedValue(int nRaw, int nOffset)
{
    // Raw and offset are kept before anything can fail: a set button needs them even when there
    // are no coefficients yet.
    m_nLastRaw = nRaw;
    m_nLastOffset = nOffset;
    if (m_pCoefs == nullptr)
        return std::numeric_limits<double>::quiet_NaN();
    try {
        return m_pKind->Calibrate(nRaw, nOffset, *m_pCoefs);
    } catch (CInvalidArgException* e) {
        e->Delete();
        return std::numeric_limits<double>::quiet_NaN();
    }
}

double CCalibSubDlg::FirstOr(const CCalibrationValueList* pValues, double dDefault)
{
    return pValues != nullptr && pValues->GetCount() > 0 ? pValues->GetAt(0) : dDefault;
}

void CCalibSubDlg::Replace(CCalibrationValueList* pValues, const std::vector<double>& values)
{
    if (pValues == nullptr)
        return;
    CCalibrationValues source;
    for (const double dValue : values)
        source.Add(dValue);
    CByteArray blob;
    // The blob itself is dropped; the call is made for its effect on pValues, which takes over the
    // values of source.
    pValues->SaveToBlob(blob, &source);
}

BOOL CCalibSubDlg::ReadNumber(int nId, double& dValue) const
{
    CString strText;
    GetDlgItemText(nId, strText);
    const double dNoBound = static_cast<double>(NoValueFloat);
    if (!CheckFloatText(strText, 1, 0, 0, dNoBound, dNoBound))
        return FALSE;
    strText.Trim();
    // In the C locale strtod stops at a comma, so "0,45" would read as 0 without this.
    strText.Replace(',', '.');
    dValue = std::strtod(strText, nullptr);
    return TRUE;
}

void CCalibSubDlg::ShowNumber(int nId, double dValue)
{
    CString strText;
    strText.Format("%g", dValue);
    // The old flag is put back rather than cleared, so a call made during a longer load does not
    // end that load's protection.
    const BOOL bLoading = m_bLoading;
    m_bLoading = TRUE;
    SetDlgItemText(nId, strText);
    m_bLoading = bLoading;
}

void CCalibSubDlg::ShowControl(int nId, BOOL bShow)
{
    if (CWnd* pControl = GetDlgItem(nId))
        pControl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CCalibSubDlg::EnableControl(int nId, BOOL bEnable)
{
    if (CWnd* pControl = GetDlgItem(nId))
        pControl->EnableWindow(bEnable);
}

BOOL CCalibSubDlg::IsEditWindow(HWND hWnd)
{
    char className[16] = {};
    ::GetClassName(hWnd, className, sizeof className);
    return CString(className).CompareNoCase("Edit") == 0;
}
