/*
 * Builds the module list of one racer in an open race file, holds the values a race delivers, and
 * writes them to the file's [VALUES] rows. The monitor list makes its modules from the device
 * settings table, while the recall list makes them from the racer's stored rows and consults the
 * settings for display details. Both create a module, insert it in the list and only then load it,
 * deleting it again if loading fails. Saving runs list first, then modules: the list deletes the
 * racer's rows and a module adds its own row back. Values travel as a little-endian blob written
 * and read by one pair of functions. Rebuilding the list disturbs the modified flag, so it is
 * remembered before and put back after, unless the caller asks for notification.
 */
#include "session/race/CMORFL_AnalyseModules.h"

#include "db/CMOTable.h"
#include "db/CMPA_RAMsToDeviceSet.h"
#include "db/generated/RaceFileSets.h"
#include "model/AnalyseModuleNames.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "model/OutputFormats.h"
#include "platform/base/CException.h"
#include "platform/base/CProgressBar.h"
#include "session/activity/AFLGridRows.h"
#include "session/analysis/CMORAM.h"
#include "session/race/CMORFL.h"
#include "session/race/CMORFL_Person.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

IMPLEMENT_DYNCREATE(CMORFL_AnalyseModule, CMOAnalyseModule)
IMPLEMENT_DYNCREATE(CMORFL_MoAnalyseModule, CMORFL_AnalyseModule)
IMPLEMENT_DYNCREATE(CMORFL_ReAnalyseModule, CMORFL_AnalyseModule)
IMPLEMENT_DYNCREATE(CMORFL_AnalyseModules, CMOAnalyseModules)
IMPLEMENT_DYNCREATE(CMORFL_MoAnalyseModules, CMORFL_AnalyseModules)
IMPLEMENT_DYNCREATE(CMORFL_ReAnalyseModules, CMORFL_AnalyseModules)

namespace {

constexpr int kRaceWorkingMode = 4;
constexpr int kRaceModulesEditedCode = 10103;

// Gives 0 for a node that belongs to no race file, so callers need no null check of their own.
ULONGLONG DocumentKindOf(const CMorvexObj* pNode)
{
    const CMORFL* pFile = RFLFileOf(pNode);
    return pFile != nullptr ? static_cast<ULONGLONG>(pFile->GetDocumentKind()) : 0;
}

// Shifts the number instead of copying memory, so the file layout does not depend on the byte
// order of the machine: a count of 3 in 4 bytes becomes 03 00 00 00.
void PutLittleEndian(BYTE* p, std::uint64_t nBits, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        p[i] = static_cast<BYTE>(nBits >> (8 * i));
}

std::uint64_t GetLittleEndian(const BYTE* p, int nBytes)
{
    std::uint64_t nBits = 0;
    // Starts at the highest byte, because each pass shifts the earlier ones up: 34 12 00 00 yields
    // 0x1234.
    for (int i = nBytes - 1; i >= 0; --i)
        nBits = (nBits << 8) | p[i];
    return nBits;
}

// The target is emptied before any check, so after FALSE the caller holds no values, neither old
// nor partial ones.
BOOL ReadBlobBytes(const BYTE* p, INT_PTR nSize, CMODoubleArray& values)
{
    values.RemoveAll();
    if (nSize < 4)
        return FALSE;
    const auto nCount = static_cast<std::int32_t>(GetLittleEndian(p, 4));
    // The length must match the count exactly: a count of 2 needs 4 + 16 = 20 bytes, and 19 or 21
    // are refused. This check comes before SetSize, so a damaged count cannot cause a huge
    // allocation or a read past the end. A count of 0 in 4 bytes is valid and gives an empty
    // array.
    if (nCount < 0 || nSize != 4 + 8 * static_cast<INT_PTR>(nCount))
        return FALSE;
    values.SetSize(nCount);
    for (std::int32_t i = 0; i < nCount; ++i) {
        const std::uint64_t nBits = GetLittleEndian(p + 4 + 8 * i, 8);
        double dValue = 0.0;
        // Copies the bit pattern, not the numeric value; a cast from the integer would convert it
        // to a different number.
        std::memcpy(&dValue, &nBits, sizeof dValue);
        values[i] = dValue;
    }
    return TRUE;
}

// Tolerates a null file or racer by leaving that name blank in the warning.
void ReportDamagedBlob(const CMORFL* pFile, const CMORFL_Person* pRacer, LPCTSTR lpszKey)
{
    CString strMessage;
    strMessage.Format("The values %s of the racer %s in %s are damaged (their count does not match their length); "
                      "they are left empty.",
                      lpszKey, pRacer != nullptr ? pRacer->GetName().GetString() : "",
                      pFile != nullptr ? pFile->GetName().GetString() : "");
    MorvexReportError(CMORFL_AnalyseModule::TypeId, MVX_ERROR_WARNING, strMessage, "");
}

// Returns null when the type id yields no module of this class; otherwise the module is already a
// child of the list, so a caller that gives it up must remove it with DeleteSelf.
CMORFL_AnalyseModule* NewModule(CMORFL_AnalyseModules& list, int nTypeId, LPCTSTR lpszKey, int nNumber)
{
    CMorvexObj* pObject = CreateObjectByTypeId(nTypeId, GetAnalyseModuleName(lpszKey));
    auto* pModule = dynamic_cast<CMORFL_AnalyseModule*>(pObject);
    if (pModule == nullptr) {
        delete pObject;
        return nullptr;
    }
    // Inserted before anything is loaded, because the load methods find the race file, and with it
    // the document kind, by way of the module's parents.
    list.InsertChild(pModule, -1, TRUE);
    const ULONGLONG nKind = DocumentKindOf(&list);
    // The 64-bit kind is handed over as low and high halves: 256 gives 256 and 0.
    CMOII_MAI_Module info(nNumber, "", static_cast<int>(nKind & 0xFFFFFFFFu), static_cast<int>(nKind >> 32));
    pModule->Init(&info);
    return pModule;
}

} // namespace

// Layout: a 4-byte count, then 8 bytes for each double, so three values take 28 bytes. An empty
// array still writes its 4-byte count and is therefore distinct from an empty blob, which
// ReadRaceValuesBlob refuses.
void WriteRaceValuesBlob(const CMODoubleArray& values, CByteArray& blob)
{
    const INT_PTR nCount = values.GetSize();
    blob.SetSize(4 + 8 * nCount);
    BYTE* p = blob.GetData();
    PutLittleEndian(p, static_cast<std::uint32_t>(nCount), 4);
    for (INT_PTR i = 0; i < nCount; ++i) {
        std::uint64_t nBits = 0;
        const double dValue = values[i];
        std::memcpy(&nBits, &dValue, sizeof nBits);
        PutLittleEndian(p + 4 + 8 * i, nBits, 8);
    }
}

BOOL ReadRaceValuesBlob(const CByteArray& blob, CMODoubleArray& values)
{
    return ReadBlobBytes(blob.GetData(), blob.GetSize(), values);
}

// --- CMORFL_AnalyseModule -------------------------------------------------------

CMORFL_AnalyseModule::CMORFL_AnalyseModule() : CMOAnalyseModule(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(10, 11);
}

// Keeps m_dCurrentValue equal to the last array element, so a display can read the newest value
// without touching the array.
void CMORFL_AnalyseModule::AppendRaceValue(double dValue)
{
    m_values.Add(dValue);
    m_dCurrentValue = dValue;
    SetModified(TRUE, FALSE, TRUE);
}

// Expects the set to stand on the row to load; it reads that row and does not move the cursor. On
// FALSE the module may be partly filled, and the list's BuildModules deletes it.
BOOL CMORFL_AnalyseModule::LoadFromDeviceRow(int /*nValue*/, CMorvexObj* /*pPerson*/, CDaoRecordset* pSet)
{
    const auto* pRow = dynamic_cast<const CMPA_RAMsToDeviceSetBase*>(pSet);
    if (pRow == nullptr)
        return FALSE;
    m_nID = pRow->m_ID;
    m_strSubDeviceType = pRow->m_SubDeviceType;
    m_strAMType = pRow->m_AnalysisModuleType;
    m_nDecimalPlaces = pRow->m_DecimalPlaces;
    m_strUnit = pRow->m_Unit;
    m_nRow = pRow->m_Row;
    m_nColumn = pRow->m_Column;
    m_nSort = pRow->m_Sort;
    m_nSize = pRow->m_Size;
    m_bDisplay = pRow->m_Display;
    m_bDisplayActive = pRow->m_DisplayActive;
    m_bAnalyse = pRow->m_Analyse;
    m_bAnalyseActive = pRow->m_AnalyseActive;
    m_bRangesComponent = pRow->m_RangesComponent;
    m_nColor = pRow->m_Color;
    m_nOutputFormat = GetOutputFormatCode(pRow->m_OutputFormat);
    // Takes the key and its texts; an unknown key is reported there.
    if (CreateRaceParameter(*this, *pRow, DocumentKindOf(this)) == nullptr)
        return FALSE;
    AttachZones(kRaceWorkingMode);
    return GetParameter()->VisitChildren() != 0 ? TRUE : FALSE;
}

// The path for a stored row whose type has no entry in the device settings: only the two type
// strings and the parameter are set here, and display fields such as row, column and colour keep
// what they had.
BOOL CMORFL_AnalyseModule::LoadFromKey(LPCTSTR lpszModuleKey, LPCTSTR lpszSubDeviceType)
{
    m_strSubDeviceType = lpszSubDeviceType;
    m_strAMType = lpszModuleKey;
    if (CreateRaceParameter(*this, lpszModuleKey, lpszSubDeviceType, DocumentKindOf(this)) == nullptr)
        return FALSE;
    AttachZones(kRaceWorkingMode);
    return TRUE;
}

// Adds a row and never looks for an existing one, so the list's Save must have deleted the racer's
// rows first; otherwise they would double. An error leaves as an exception, which lets the file's
// Save roll its transaction back.
int CMORFL_AnalyseModule::Save()
{
    CMORFL* pFile = RFLFileOf(this);
    CMORFL_Person* pRacer = RFLRacerOf(this);
    const CMorvexObj* pList = GetParent();
    if (pFile == nullptr || pRacer == nullptr || pList == nullptr || pFile->GetValuesSet() == nullptr)
        return 0;
    const COleVariant racerId(static_cast<LONG>(pRacer->GetRecordId()));
    // The time module also supplies the racer's result, so its save updates the [PERSONS] row as
    // well as writing its own values.
    if (m_strModuleType.CompareNoCase("RAM_TIME") == 0) {
        CRFL_PersonsSet& persons = *pFile->GetPersonsSet();
        const int nRows = persons.OpenSql("SELECT * FROM [PERSONS] WHERE ID = ?1", {racerId});
        if (nRows < 0)
            AfxThrowUserException();
        // The last value is the final time, cut toward zero: 83.9 is stored as 83. Without values
        // the final time is 0. The racer object is updated even when no [PERSONS] row is found.
        pRacer->m_nFinalTime = m_values.GetSize() > 0 ? static_cast<LONG>(std::trunc(m_values[m_values.GetSize() - 1])) : 0;
        if (nRows > 0) {
            persons.Edit();
            persons.m_FinalTime = pRacer->m_nFinalTime;
            persons.SetFieldIfExists("Disqualified", pRacer->m_bDisqualified ? "1" : "0", FALSE);
            persons.Update();
        }
    }
    CRFL_ValuesSet& set = *pFile->GetValuesSet();
    set.AddNew();
    set.m_PersonID = static_cast<short>(pRacer->GetRecordId());
    set.m_AnalysisModuleType = m_strModuleType;
    // The position in the list becomes the sort number, and the recall list reads its rows in that
    // order, so the modules come back in the same sequence.
    set.m_Sort = static_cast<short>(pList->IndexOfChild(this));
    WriteRaceValuesBlob(m_values, set.m_Values);
    set.Update();
    if (CProgressBar* pProgress = pFile->GetProgressBar())
        pProgress->StepIt();
    return 1;
}

BOOL CMORFL_AnalyseModule::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMOAnalyseModule::FillPropertyGrid(pGrid);
    AddAFLNumberRow(pGrid, "ID", m_nID);
    AddAFLRow(pGrid, "SubDeviceType", m_strSubDeviceType);
    AddAFLRow(pGrid, "AnalyseModuleType", m_strAMType);
    AddAFLNumberRow(pGrid, "DecimalPlaces", m_nDecimalPlaces);
    AddAFLRow(pGrid, "ShortName", m_strShortName);
    AddAFLRow(pGrid, "Unit", m_strUnit);
    AddAFLNumberRow(pGrid, "Size", m_nSize);
    AddAFLNumberRow(pGrid, "Row", m_nRow);
    AddAFLNumberRow(pGrid, "Sort", m_nSort);
    AddAFLNumberRow(pGrid, "Column", m_nColumn);
    AddAFLNumberRow(pGrid, "Display", m_bDisplay);
    AddAFLNumberRow(pGrid, "DisplayActive", m_bDisplayActive);
    AddAFLNumberRow(pGrid, "Analyse", m_bAnalyse);
    AddAFLNumberRow(pGrid, "AnalyseActive", m_bAnalyseActive);
    AddAFLNumberRow(pGrid, "RangesComponent", m_bRangesComponent);
    AddAFLNumberRow(pGrid, "Color", m_nColor);
    AddAFLNumberRow(pGrid, "OutputFormat", m_nOutputFormat);
    // Shows how many values the module holds, not the values themselves.
    AddAFLNumberRow(pGrid, "Size of Value array", m_values.GetSize());
    AddAFLRow(pGrid, "Name", m_strModuleName);
    AddAFLRow(pGrid, "Description", m_strDescription);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

int CMORFL_AnalyseModule::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    // Copying from itself skips this block, which would otherwise replace the module's parameter
    // with a clone of it. The base copy below runs for any source.
    if (const auto* pFrom = dynamic_cast<const CMORFL_AnalyseModule*>(pSource); pFrom != nullptr && pFrom != this) {
        CMorvexObj* pParameter =
            pFrom->GetParameter() != nullptr ? CloneObject(pFrom->GetParameter(), TRUE, nullptr, FALSE, TRUE) : nullptr;
        // The parameter is cloned so that the two modules do not share one object; a source
        // without a parameter clears this module's. The clone must then be tied to this module.
        SetParameter(pParameter);
        if (auto* pAM = dynamic_cast<CMOAM*>(pParameter))
            pAM->SetAnalyseModule(this);
        m_bDisplay = pFrom->m_bDisplay;
        m_bDisplayActive = pFrom->m_bDisplayActive;
        m_bAnalyse = pFrom->m_bAnalyse;
        m_bAnalyseActive = pFrom->m_bAnalyseActive;
        m_bRangesComponent = pFrom->m_bRangesComponent;
        m_nRow = pFrom->m_nRow;
        m_nColumn = pFrom->m_nColumn;
        m_nSize = pFrom->m_nSize;
        m_dCurrentValue = pFrom->m_dCurrentValue;
    }
    return CMOAnalyseModule::CopyValues(pSource, nIgnored);
}

CString CMORFL_AnalyseModule::GetHtmlInfo() const
{
    CString strHtml;
    strHtml.Format("<center><h2>%s<br>%s</h2><br><h4><hr color=blue></center><br>%s</h4>", m_strModuleName.GetString(),
                   GetCaption(FALSE, FALSE, TRUE).GetString(), m_strDescription.GetString());
    return strHtml;
}

// --- CMORFL_AnalyseModules ------------------------------------------------------

CMORFL_AnalyseModules::CMORFL_AnalyseModules() : CMOAnalyseModules(TypeId, "AnalyseModules", MOSTYLE_COUNTED)
{
    SetImages(8, 9);
}

void CMORFL_AnalyseModules::Load(int /*nFlags*/)
{
    // Cleared before the build, because BuildModules remembers the flag as it finds it and puts it
    // back; a freshly loaded list thus ends as not modified.
    SetModified(FALSE, TRUE, TRUE);
    BuildModules(FALSE);
}

void CMORFL_AnalyseModules::Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                      INT_PTR nValue5)
{
    CMOAnalyseModules::Broadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // Rebuilds when the module settings were edited, with the second value serving as bNotify; a
    // nonzero first value is ignored here.
    if (nCode == kRaceModulesEditedCode && nValue1 == 0)
        BuildModules(static_cast<BOOL>(nValue2));
}

int CMORFL_AnalyseModules::Save()
{
    CMORFL* pFile = RFLFileOf(this);
    const CMORFL_Person* pRacer = RFLRacerOf(this);
    if (pFile == nullptr || pRacer == nullptr || pFile->GetValuesSet() == nullptr)
        return 0;
    // All rows of the racer go, including those of modules no longer in the list, before the
    // current modules add theirs. A failed delete throws, so that no new rows are written beside
    // the old ones.
    if (!pFile->GetValuesSet()->DeleteWhere("WHERE PersonID = ?1", {COleVariant(static_cast<LONG>(pRacer->GetRecordId()))}))
        AfxThrowUserException();
    return CMOAnalyseModules::Save();
}

// Builds nothing itself; it shows the frame the monitor and recall overrides follow: remember the
// flag, change the list, restore the flag.
void CMORFL_AnalyseModules::BuildModules(BOOL bNotify)
{
    m_bRememberedModified = IsModified(TRUE);
    RestoreModified(bNotify);
}

void CMORFL_AnalyseModules::RemoveRaceModules()
{
    // The racer is told before the modules are removed, so that it does not go on using them
    // afterwards.
    if (CMORFL_Person* pRacer = RFLRacerOf(this))
        pRacer->ForgetModules();
    const CMOID moduleId(CMORFL_AnalyseModule::TypeId, CMORFL_AnalyseModule::TypeRange);
    RemoveMatching(&moduleId, FALSE);
}

void CMORFL_AnalyseModules::RestoreModified(BOOL bNotify)
{
    // With bNotify the flag stays as the rebuild left it; without it, the rebuild leaves no trace
    // in the modified state.
    if (!bNotify)
        SetModified(m_bRememberedModified, TRUE, TRUE);
}

// The pointers are borrowed: the list keeps the modules, and the array must not be used after
// RemoveRaceModules. Children of other classes are skipped.
void CMORFL_AnalyseModules::CollectRaceModules(CArray<CMORFL_AnalyseModule*, CMORFL_AnalyseModule*>& modules) const
{
    modules.RemoveAll();
    for (int i = 0; i < GetChildCount(); ++i) {
        if (auto* pModule = dynamic_cast<CMORFL_AnalyseModule*>(ChildAt(i)))
            modules.Add(pModule);
    }
}

void CMORFL_MoAnalyseModules::BuildModules(BOOL bNotify)
{
    m_bRememberedModified = IsModified(TRUE);
    // New display settings after a race keep what the bike sent: each
    // module of a type still listed takes its race values back.
    struct KeptValues {
        CString strType;
        std::vector<double> values;
        double dCurrent = 0.0;
    };
    std::vector<KeptValues> kept;
    {
        // The values are copied out, not referenced, because RemoveRaceModules takes away the
        // modules that hold them.
        CArray<CMORFL_AnalyseModule*, CMORFL_AnalyseModule*> old;
        CollectRaceModules(old);
        kept.resize(static_cast<size_t>(old.GetSize()));
        for (INT_PTR i = 0; i < old.GetSize(); ++i) {
            kept[static_cast<size_t>(i)].strType = old[i]->m_strModuleType;
            const CMODoubleArray& values = old[i]->m_values;
            kept[static_cast<size_t>(i)].values.assign(values.GetData(), values.GetData() + values.GetSize());
            kept[static_cast<size_t>(i)].dCurrent = old[i]->m_dCurrentValue;
        }
    }
    RemoveRaceModules();
    const CMORFL* pFile = RFLFileOf(this);
    CMPA_RAMsToDeviceSet* pRows = g_pMPA_RAMsToDeviceSet;
    if (pFile != nullptr && pRows != nullptr &&
        pRows->OpenSql("SELECT * FROM [RAMSTODEVICE] WHERE SubDeviceType = ?1 ORDER BY Sort",
                       {COleVariant(pFile->GetSubDeviceType())}) > 0) {
        // The shared settings set is the loop's cursor, so nothing called while a module is built
        // may reopen or move it.
        for (; !pRows->IsEOF(); pRows->MoveNext()) {
            CMORFL_AnalyseModule* pModule = NewModule(*this, 3431, pRows->m_AnalysisModuleType, pRows->m_ID);
            if (pModule != nullptr && !pModule->LoadFromDeviceRow(-1, RFLRacerOf(this), pRows)) {
                DeleteSelf(pModule, TRUE);
                continue;
            }
            // Runs after the load, since the type compared here is known only then. Case is
            // ignored and the first match wins; a module without a match starts with no values.
            for (const KeptValues& values : kept)
                if (pModule != nullptr && values.strType.CompareNoCase(pModule->m_strModuleType) == 0) {
                    pModule->m_values.SetSize(static_cast<INT_PTR>(values.values.size()));
                    for (size_t v = 0; v < values.values.size(); ++v)
                        pModule->m_values[static_cast<INT_PTR>(v)] = values.values[v];
                    pModule->m_dCurrentValue = values.dCurrent;
                    break;
                }
        }
    }
    RestoreModified(bNotify);
}

// Takes the values from the file, not from the modules being replaced, so values not yet saved do
// not survive a rebuild here.
void CMORFL_ReAnalyseModules::BuildModules(BOOL bNotify)
{
    m_bRememberedModified = IsModified(TRUE);
    RemoveRaceModules();
    const CMORFL* pFile = RFLFileOf(this);
    const CMORFL_Person* pRacer = RFLRacerOf(this);
    if (pFile == nullptr || pRacer == nullptr || pFile->GetValuesSet() == nullptr) {
        RestoreModified(bNotify);
        return;
    }
    // The stored rows first: building a module queries other tables.
    struct StoredRow {
        CString key;
        std::vector<BYTE> blob;
    };
    std::vector<StoredRow> rows;
    CRFL_ValuesSet& values = *pFile->GetValuesSet();
    if (values.OpenSql("SELECT * FROM [VALUES] WHERE PersonID = ?1 ORDER BY Sort",
                       {COleVariant(static_cast<LONG>(pRacer->GetRecordId()))}) > 0) {
        for (; !values.IsEOF(); values.MoveNext()) {
            const BYTE* p = values.m_Values.GetData();
            // Copies the bytes, as the set's field changes with the next MoveNext.
            rows.push_back({values.m_AnalysisModuleType, std::vector<BYTE>(p, p + values.m_Values.GetSize())});
        }
    }
    const CString strSubDeviceType = pFile->GetSubDeviceType();
    CMPA_RAMsToDeviceSet* pSettings = g_pMPA_RAMsToDeviceSet;
    for (const StoredRow& row : rows) {
        // The settings are looked up again for each stored row, and the first by Sort is used.
        // Without one the module gets the number -1 and is built from its key alone, so a recorded
        // race still shows values whose type is no longer configured.
        const BOOL bHasSettings =
            pSettings != nullptr &&
            pSettings->OpenSql("SELECT * FROM [RAMSTODEVICE] WHERE SubDeviceType = ?1 AND AnalysisModuleType = ?2 "
                               "ORDER BY Sort",
                               {COleVariant(strSubDeviceType), COleVariant(row.key)}) > 0;
        CMORFL_AnalyseModule* pModule = NewModule(*this, 3432, row.key, bHasSettings ? pSettings->m_ID : -1);
        if (pModule == nullptr)
            continue;
        const BOOL bBuilt = bHasSettings ? pModule->LoadFromDeviceRow(-1, nullptr, pSettings)
                                         : pModule->LoadFromKey(row.key, strSubDeviceType);
        if (!bBuilt) {
            DeleteSelf(pModule, TRUE);
            continue;
        }
        // An empty blob means no values and passes silently. A damaged one is reported, but the
        // module stays in the list with an empty array, so the racer's other values still load.
        if (!row.blob.empty() && !ReadBlobBytes(row.blob.data(), static_cast<INT_PTR>(row.blob.size()), pModule->m_values))
            ReportDamagedBlob(pFile, pRacer, row.key);
    }
    RestoreModified(bNotify);
}
