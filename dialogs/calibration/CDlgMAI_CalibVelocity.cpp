/*
 * Derives the velocity coefficient from a recorded file: OnSet sums the raw samples of the chosen
 * interval, relates the sum to the reference path, and passes the result to the signal container,
 * the page and the owner. Outside post-processing it does nothing.
 */
#include "dialogs/calibration/CDlgMAI_CalibVelocity.h"

#include "model/CMOID.h"
#include "model/gui/MessageBoxes.h"
#include "res/resource.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_SignalContainer.h"

#include <algorithm>

CDlgMAI_CalibVelocity::CDlgMAI_CalibVelocity()
    : CCalibReferencePage(IDD_MAI_CALIB_VELOCITY, "CCalibrationVelocity",
                          {IDC_CALIB_PATH_LABEL, IDC_CALIB_PATH, IDC_CALIB_VELOCITY_COEF_LABEL,
                           IDC_CALIB_VELOCITY_COEF})
{
}

void CDlgMAI_CalibVelocity::OnSet()
{
    if (!OwnerPost() || m_pCalibOwner == nullptr)
        return;
    const CString strType = m_pCalibOwner->CurrentComponentType();
    CMOPFL* pFile = m_pCalibOwner->GetCalibFile();
    const CMOID_PFL_Signal signal(strType);
    if (pFile == nullptr || pFile->FindDescendant(&signal) == nullptr) {
        ShowInfoMessageById(IDS_CALIB_NO_SPEED, this, FALSE);
        return;
    }
    CMOPFL_SignalContainer* pContainer = FindSignalContainer(strType);
    CMOPFL_Interval* pInterval = m_pCalibOwner->GetCalibInterval();
    if (pContainer == nullptr || pInterval == nullptr)
        return;
    const int nCount = static_cast<int>(pContainer->m_Samples.GetSize());
    // The interval is cut to the samples that exist. An end before the start yields an empty
    // range, whose sum of 0 is refused below.
    const int nFirst = std::clamp(pInterval->m_nStartSample, 0, nCount);
    const int nEnd = std::clamp(pInterval->m_nEndSample, nFirst, nCount);
    long long nSum = 0;
    for (int i = nFirst; i < nEnd; ++i)
        nSum += pContainer->m_Samples[i];
    // Guards the division. Samples that cancel out are refused as well, while a negative sum
    // passes and gives a negative coefficient.
    if (nSum == 0) {
        ShowInfoMessageById(IDS_CALIB_SPEED_SUM_ZERO, this, FALSE);
        return;
    }
    // With a BaseRate of 200, a path of 10 and a sum of 4000 this gives 0.5; back again, 4000 *
    // 0.5 / 200 is 10.
    const double dCoefficient = static_cast<double>(CMOPFL_SignalContainer::BaseRate) * m_dReference / static_cast<double>(nSum);
    if (pContainer->m_Coefficients.GetSize() > 0)
        pContainer->m_Coefficients[0] = dCoefficient;
    else
        pContainer->m_Coefficients.Add(dCoefficient);
    pContainer->SetModified(TRUE, FALSE, TRUE);
    SetCoefficient(dCoefficient);
    m_pCalibOwner->SetCalibModified();
}
