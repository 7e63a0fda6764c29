/*
 * Holds the default behaviour shared by the analysis parameters: set-up, lookup of file and rider,
 * the values by kind, and conversion between numbers and text. Init or Reset puts the values in
 * their starting state, and BindInputs finds the objects above the owning module that
 * ReadCrankRadius and ReadBodyWeight later use. Derived classes fill in the values by overriding
 * hooks such as Step and TakeStrokeRecord, which do nothing here. Stored stroke values, output
 * format and decimals belong to the module, so many methods must cope with having none.
 */
#include "session/analysis/CMOAM.h"

#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/DecimalSeparator.h"
#include "model/MaskedInput.h"
#include "model/MorvexGlobals.h"
#include "model/OutputFormats.h"
#include "session/CMOFile.h"
#include "session/CMOPerson.h"
#include "session/CMorvexFileSpecialFields.h"
#include "session/CAnalyseBindLookups.h"

namespace {

// The file above a module: a personal, race or activity file object.
constexpr int kFileFirstTypeId = 3100, kFileLastTypeId = 3299;
constexpr int kPersonFirstTypeId = 3450, kPersonLastTypeId = 3489;

} // namespace

double AMNoValue()
{
    return static_cast<double>(NoValueFloat);
}

IMPLEMENT_DYNAMIC(CMOAM, CMorvexObj)

CMOAM::CMOAM(int nTypeId, LPCTSTR lpszName) : CMorvexObj(nTypeId, lpszName) {}

CMOAM::~CMOAM() = default;

// 2 to the power 64 is exact in a double, which lets GetValue recognise the untouched marker with
// a plain ==.
double CMOAM::ResetMinimum()
{
    return std::ldexp(1.0, 64);
}

// Without a CMOII_AM, a null pInfo included, group and sub-group keep what they had. Reset is
// virtual, so a derived class clears its own state here as well.
void CMOAM::Init(CMOInitInfo* pInfo)
{
    if (const auto* pRecord = dynamic_cast<const CMOII_AM*>(pInfo)) {
        m_nGroup = pRecord->m_nGroup;
        m_nSubGroup = pRecord->m_nSubGroup;
    }
    Reset();
    CMorvexObj::Init(pInfo);
}

int CMOAM::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    // A source of another class gives none of these fields but is still passed to the base copy.
    if (const auto* pFrom = dynamic_cast<const CMOAM*>(pSource)) {
        m_nUpdateKind = pFrom->m_nUpdateKind;
        m_nWindowType = pFrom->m_nWindowType;
        m_nGroup = pFrom->m_nGroup;
        m_nSubGroup = pFrom->m_nSubGroup;
        m_nExpectedInputCount = pFrom->m_nExpectedInputCount;
        m_inputIndices.Copy(pFrom->m_inputIndices);
    }
    return CMorvexObj::CopyValues(pSource, nIgnored);
}

void CMOAM::SetWindowType(INT_PTR /*nIgnored*/, ULONGLONG nWindowType)
{
    m_nWindowType = nWindowType;
}

void CMOAM::DrawOnView(ULONGLONG, ULONGLONG, CDC*, const CRect&, int, int) {}

void CMOAM::BindContext(CAnalyseHelper* /*pHelper*/) {}

void CMOAM::BindInputs(CInitValues* /*pInitValues*/)
{
    // Cleared first so that binding again, without a module or under another file, cannot leave
    // old pointers or an old id behind.
    m_pFile = nullptr;
    m_pPerson = nullptr;
    m_nSubDeviceId = -1;
    if (m_pModule == nullptr)
        return;
    // The second number is the width of the range, not its end: 3299 - 3100 = 199 for files and 39
    // for persons.
    const CMOID fileId(kFileFirstTypeId, kFileLastTypeId - kFileFirstTypeId);
    const CMOID personId(kPersonFirstTypeId, kPersonLastTypeId - kPersonFirstTypeId);
    m_pFile = m_pModule->FindAncestor(&fileId);
    m_pPerson = m_pModule->FindAncestor(&personId);
    // The id stays -1 when no file is found or the sub-device table is not there to be asked.
    if (const auto* pFile = dynamic_cast<const CMOFile*>(m_pFile); pFile != nullptr && g_pMPA_SubDevicesSet != nullptr)
        m_nSubDeviceId = CAnalyseBindLookups::SubDeviceId(pFile->GetSubDeviceType());
}

void CMOAM::LoadDeviceConstant() {}

void CMOAM::Step() {}

void CMOAM::OnSampleEvent(CObject* /*pSource*/, int /*nEvent*/) {}

void CMOAM::TakeStrokeRecord(CObject* /*pRecord*/) {}

void CMOAM::FormatNumber(CString& strText, double dValue)
{
    FormatValue(strText, dValue);
}

void CMOAM::FormatValueOfKind(CString& strText, int nKind)
{
    FormatValue(strText, GetValue(nKind));
}

void CMOAM::FormatPlainValue(CString& strText, double dValue)
{
    FormatValue(strText, dValue);
    // Compares the finished text, so it depends on FormatValue writing exactly "--" for a missing
    // value. The "0.0" is fixed and does not follow the module's decimals.
    if (strText == "--")
        strText = "0.0";
}

double CMOAM::GetValue(int nKind) const
{
    switch (nKind) {
    case AMV_CURRENT:
        return m_dCurrentValue;
    case AMV_AVERAGE:
        return m_dAverage;
    case AMV_TOTAL:
        return m_dTotal;
    case AMV_MAXIMUM:
        return m_dMaximum;
    case AMV_MINIMUM:
        // Until a value came in, the reset's marker is no minimum to show.
        return m_dMinimum == ResetMinimum() ? AMNoValue() : m_dMinimum;
    case AMV_LAST_STORED:
        // The count is tested first because an empty list would be read at index -1.
        if (m_pModule == nullptr || m_pModule->GetValueCount() == 0)
            return AMNoValue();
        return m_pModule->GetValues()[m_pModule->GetValueCount() - 1];
    // An unknown kind gives 0, which passes AMHasValue, not the missing value.
    default:
        return 0.0;
    }
}

// By default no value counts into the module's summary; a class that wants its values there
// overrides this.
BOOL CMOAM::AcceptValue(double& /*dValue*/)
{
    return FALSE;
}

int CMOAM::GetOutputFormat() const
{
    return m_pModule != nullptr ? m_pModule->m_nOutputFormat : OF_NONE;
}

int CMOAM::GetDecimals() const
{
    return m_pModule != nullptr ? m_pModule->m_nDecimalPlaces : 0;
}

// Time formats give milliseconds, so a typed 1 minute 2.50 seconds is 62500. A null text is
// treated as empty, and a format without a case, OF_NONE included, gives the missing value.
double CMOAM::ParseValue(LPCTSTR lpszText)
{
    const CString text = lpszText != nullptr ? lpszText : "";
    switch (GetOutputFormat()) {
    case OF_VALUE:
        // Either separator: the user may type the one of his settings.
        return StoredTextToDouble(text);
    case OF_TIME_LONG:
        return ParseHourMinSecHundredthsMs(text);
    case OF_TIME_LONG_TENTH:
        return ParseHourMinSecTenthsMs(text);
    case OF_TIME_LONG_NO_HOURS:
        return ParseMinSecHundredthsMs(text);
    case OF_TIME_SEC_HUN_INS:
        return ParseSecHundredthsMs(text);
    default:
        return AMNoValue();
    }
}

void CMOAM::FormatValue(CString& strText, double dValue)
{
    // Catches infinity as well as NaN, so a division by zero earlier on shows as "--".
    if (!AMHasValue(dValue)) {
        strText = "--";
        return;
    }
    strText.Empty();
    FormatOutputValue(strText, GetOutputFormat(), dValue, GetDecimals());
}

// Handles the same formats as ParseValue, and the two must stay in step so that accepted text can
// also be read. Sign, message, empty and limit arguments reach only the OF_VALUE check; the time
// checks look at the text alone.
BOOL CMOAM::CheckValueText(LPCTSTR lpszText, int bAllowNegative, int bShowMessage, int bAllowEmpty, double dMinimum,
                           double dMaximum)
{
    switch (GetOutputFormat()) {
    case OF_VALUE:
        return CheckFloatText(lpszText, bAllowNegative, bShowMessage, bAllowEmpty, dMinimum, dMaximum);
    case OF_TIME_LONG:
        return CheckHourMinSecHundredthsText(lpszText);
    case OF_TIME_LONG_TENTH:
        return CheckHourMinSecTenthsText(lpszText);
    case OF_TIME_LONG_NO_HOURS:
        return CheckMinSecHundredthsText(lpszText);
    case OF_TIME_SEC_HUN_INS:
        return CheckSecHundredthsText(lpszText);
    default:
        return FALSE;
    }
}

BOOL CMOAM::ReportBadComponents()
{
    return TRUE;
}

void CMOAM::Reset()
{
    // Also throws away the strokes stored in the module, not just this object's numbers. The
    // module may be null, as Init can run before one is set.
    if (m_pModule != nullptr)
        m_pModule->GetValues().RemoveAll();
    m_dCurrentValue = 0.0;
    m_dAverage = 0.0;
    m_dTotal = 0.0;
    m_dRunningSum = 0.0;
    // Unlike the minimum, the maximum starts at 0 and has no marker for "nothing yet".
    m_dMaximum = 0.0;
    m_dMinimum = ResetMinimum();
}

// Needs BindInputs first, since the field definition comes from the file and its bytes from the
// person; lacking either, the radius is missing.
double CMOAM::ReadCrankRadius() const
{
    auto* pFile = dynamic_cast<CMOFile*>(m_pFile);
    auto* pPerson = dynamic_cast<CMOPerson*>(m_pPerson);
    CMorvexFileSpecialFields* pFields = pFile != nullptr ? pFile->GetSpecialFields() : nullptr;
    if (pFields == nullptr || pPerson == nullptr)
        return AMNoValue();
    const CString text = pFields->GetValueFromBlob(&pPerson->m_specialFieldsBytes, SPECIALFIELD_CRANK_RADIUS);
    // Checked before converting, so text that is no number becomes a missing value and not some
    // figure that would enter the force reckoning.
    if (!CheckFloatText(text, 1, 0, 0, AMNoValue(), AMNoValue()))
        return AMNoValue();
    return StoredTextToDouble(text);
}

double CMOAM::ReadBodyWeight() const
{
    // A weight the rider never gave (stored as -1, or 0) is no weight: what
    // is reckoned per kilogram is then no value, not a negative or infinite one.
    const auto* pPerson = dynamic_cast<const CMOPerson*>(m_pPerson);
    return pPerson != nullptr && pPerson->m_fWeight > 0.0f ? pPerson->m_fWeight : AMNoValue();
}

int CMOAM::GetStepFlags() const
{
    // All bits are set, so a test against any detector flag succeeds and no sample is left out.
    return -1;
}

BOOL CMOAM::SupportsView(ULONGLONG /*nViewType*/) const
{
    return FALSE;
}
