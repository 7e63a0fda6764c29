/*
 * Holds one style's base values (id, control type, lock) next to a record of typed values whose
 * layout comes from a CStyleRecordDef shared by all objects of the class. The constructor fills
 * the record with defaults, then LoadFromRecord lays the stored bytes of a CONTROLSTYLES row over
 * them through SerializeData. The definition pointer is fixed at construction and decides how
 * bytes are read and which styles may exchange values. The aspect ratio is derived from the design
 * size, so code that changes the size has to bring the ratio up to date too.
 */
#include "config/controls/CMOMVX_ControlStyle.h"

#include "config/properties/ConfigurationGridRows.h"
#include "db/generated/ParametersSets.h"
#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"

#include <cmath>
#include <stdexcept>

// No dynamic creation here: the constructor is protected and needs a type id, images and a record,
// which the concrete classes supply.
IMPLEMENT_DYNAMIC(CMOMVX_ControlStyle, CMorvexObj)

namespace {

// A stored record that could not be read: a warning, loading goes on.
constexpr int kDamagedStyleCode = 1;

} // namespace

// Turns the null answer of FindStyleRecordDef into an exception, since a style cannot exist
// without a record. The reference stays valid for the program's run because the records sit in a
// static map.
const CStyleRecordDef& StyleRecordDefOfClass(LPCSTR lpszClassName)
{
    const CStyleRecordDef* pDef = FindStyleRecordDef(lpszClassName);
    if (pDef == nullptr)
        throw std::logic_error(std::string("no authored defaults for ") + lpszClassName);
    return *pDef;
}

CMOMVX_ControlStyle::CMOMVX_ControlStyle(int nTypeId, int nImage, int nSelectedImage, const CStyleRecordDef& def)
    : CMorvexObj(nTypeId, nullptr, MOSTYLE_COUNTED)
    , m_pDef(&def)
{
    SetImages(nImage, nSelectedImage);
    m_record.nDesignWidth = def.GetDesignWidth();
    m_record.nDesignHeight = def.GetDesignHeight();
    m_record.values = def.MakeDefaults();
    UpdateAspectRatio();
}

void CMOMVX_ControlStyle::SetControlType(LPCTSTR lpszKey)
{
    m_strControlType = lpszKey != nullptr ? lpszKey : "";
    m_nControlTypeId = TypeNameToCode(m_strControlType);
}

void CMOMVX_ControlStyle::SetDesignSize(int nWidth, int nHeight)
{
    m_record.nDesignWidth = nWidth;
    m_record.nDesignHeight = nHeight;
    UpdateAspectRatio();
}

BOOL CMOMVX_ControlStyle::HasUsableAspectRatio() const
{
    return std::isfinite(m_fAspectRatio) && m_fAspectRatio > 0.0f;
}

// The kind at an index is fixed by the definition. A plain variant assignment would switch the
// kind, and the typed getters and the stored layout would no longer agree with it. A negative
// index becomes a huge size_t, so at() throws for it as well.
void CMOMVX_ControlStyle::SetValue(int nIndex, const StyleValue& value)
{
    StyleValue& target = m_record.values.at(static_cast<size_t>(nIndex));
    if (target.index() != value.index())
        throw std::bad_variant_access();
    target = value;
}

void CMOMVX_ControlStyle::UpdateAspectRatio()
{
    // A height of 0 gives infinity (or NaN for 0/0), which
    // HasUsableAspectRatio turns down.
    m_fAspectRatio = static_cast<float>(m_record.nDesignWidth) / static_cast<float>(m_record.nDesignHeight);
}

void CMOMVX_ControlStyle::SerializeData(CArchive& ar, int nContent)
{
    if (nContent != kContentColumn && nContent != kContentItemPart && nContent != kContentSnapshot)
        return;
    if (ar.IsStoring()) {
        WriteStoredRecord(ar, kStyleRecordMarker, [this](CArchive& body) { WriteStyleBody(body, m_record); });
        return;
    }
    CByteArray body;
    ReadStoredRecord(ar, kStyleRecordMarker, body);
    // Short and Long bodies count as read; just Damaged throws, and then m_record and the ratio
    // are still the old ones.
    if (ReadStyleBody(body, *m_pDef, m_record) == StyleBodyRead::Damaged)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    UpdateAspectRatio();
}

BOOL CMOMVX_ControlStyle::Matches(const CMOID* pId) const
{
    if (const auto* pKey = CMOID::As<CMOID_MVX_ControlStyle>(pId)) {
        // -1 stands for a style without an id and matches no number, not even a key that carries
        // -1.
        if (m_nStyleID != -1 && m_nStyleID == pKey->m_nNumber)
            return TRUE;
        // An empty name is skipped, so a key made with a number and "" cannot hit an unnamed style
        // here.
        if (!m_strName.IsEmpty() && m_strName.CompareNoCase(pKey->m_strName) == 0)
            return TRUE;
    }
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_ControlStyle::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationNumberRow(pGrid, "StyleID", m_nStyleID);
    AddConfigurationTextRow(pGrid, "ControlType", m_strControlType);
    AddConfigurationNumberRow(pGrid, "Locked", m_nLocked);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMOMVX_ControlStyle::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    // The base values are taken over even when the checks below refuse the rest. Comparing
    // definition pointers is enough because there is one definition object per class name.
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    const auto* pStyle = dynamic_cast<const CMOMVX_ControlStyle*>(pSource);
    // Only a style of the same record: another class's values never land
    // in this one's.
    if (pStyle == nullptr || pStyle == this || pStyle->m_pDef != m_pDef)
        return nResult;
    m_nStyleID = pStyle->m_nStyleID;
    m_strControlType = pStyle->m_strControlType;
    m_nControlTypeId = pStyle->m_nControlTypeId;
    m_nLocked = pStyle->m_nLocked;
    // The values are held by value: gradients and fonts are deep copies.
    m_record = pStyle->m_record;
    m_fAspectRatio = pStyle->m_fAspectRatio;
    return nResult;
}

void CMOMVX_ControlStyle::LoadFromRecord(CMPA_ControlStylesSet& set)
{
    m_nStyleID = set.m_ID;
    SetControlType(set.m_ControlType);
    m_nLocked = set.m_Locked ? 1 : 0;
    // Runs before the column is read, so the stored values are applied last.
    Load(0);
    try {
        // The 1 asks for loading; CMOMVX_Control::Save passes 0 to store through the same
        // SerializeData branch.
        SerializeObjectBytes(this, set.m_Style, 1, kContentColumn);
    } catch (CArchiveException* e) {
        // The failed read left m_record untouched, so a fresh object still has the constructor's
        // defaults, and the row stays usable with its id, type and lock.
        e->Delete();
        CString strMessage;
        strMessage.Format("The stored values of style \"%s\" (%d) of %s cannot be read.", m_strName.GetString(),
                          m_nStyleID, m_strControlType.GetString());
        MorvexReportError(GetTypeId(), kDamagedStyleCode, strMessage, "The style keeps its default values.");
    }
    UpdateAspectRatio();
}

bool CMOMVX_ControlStyle::ValuesEqual(const CMOMVX_ControlStyle& other) const
{
    // The sizes are compared before the loop indexes both lists. The aspect ratio is left out as
    // it follows from the design size, and the name is not compared.
    if (m_pDef != other.m_pDef || m_nStyleID != other.m_nStyleID || m_strControlType != other.m_strControlType ||
        m_nControlTypeId != other.m_nControlTypeId || m_nLocked != other.m_nLocked ||
        m_record.nDesignWidth != other.m_record.nDesignWidth ||
        m_record.nDesignHeight != other.m_record.nDesignHeight ||
        m_record.values.size() != other.m_record.values.size())
        return false;
    for (size_t i = 0; i < m_record.values.size(); ++i) {
        if (!StyleValuesEqual(m_record.values[i], other.m_record.values[i]))
            return false;
    }
    return true;
}
