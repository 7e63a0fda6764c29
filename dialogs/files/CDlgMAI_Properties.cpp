/*
 * Fills a property grid for one of five kinds of content and, for a personal file, writes checked
 * edits straight into the person object. OnInitDialog picks the fill by m_nKind; the three file
 * kinds share ShowFile, which also finds the file root and takes a snapshot of the person. An edit
 * travels from the grid's message through OnPropertyChanged to OnPersonPropertyChanged, which
 * either stores it and enables OK or puts the old value back in the row. Because edits reach the
 * person before OK is pressed, OnCancel has to undo them from the snapshot.
 */
#include "dialogs/files/CDlgMAI_Properties.h"

#include "db/CMOTable.h"
#include "db/CMPA_MorvexParametersInfoSet.h"
#include "db/CMPE_MorvexPersonalsInfoSet.h"
#include "model/CMOID.h"
#include "model/CMorvexObj.h"
#include "model/MaskedInput.h"
#include "model/MorvexGlobals.h"
#include "model/OutputFormats.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "platform/base/UiServices.h"
#include "res/resource.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPerson.h"

#include <cmath>
#include <cstdlib>

namespace {

// Type ids of the file roots of kinds 1 to 3.
constexpr int kPersonalFileRoot = 3100;
constexpr int kRaceFileRoot = 3150;
constexpr int kActivityFileRoot = 3200;

// A value that is not a string gives an empty text, so the checks that follow work on text alone.
CString ValueText(const CMFCPropertyGridProperty& prop)
{
    const COleVariant& value = prop.GetValue();
    return value.vt == VT_BSTR ? value.m_strVal : CString();
}

// The version row of a system database's info table; empty when it
// cannot be read.
template <class TInfoSet>
CString VersionOf(TInfoSet* pSet, const char* lpszTable)
{
    // A missing info set, or a query that returns 0 or less, leads to an empty version; the
    // database's row is then still shown with its path.
    if (pSet == nullptr)
        return CString();
    if (pSet->OpenSql(CString("SELECT * FROM [") + lpszTable + "] WHERE [Description] = '_Version_'", FALSE) <= 0)
        return CString();
    return pSet->m_Value;
}

// As the person's rows show them: no height of 0, no unknown year.
CString ShortText(short nValue, bool bHeight)
{
    // A height is blank only for 0; a year is blank for 0, -1 and 32484. So 180 gives "180" as a
    // height, and 1975 gives "1975" as a year.
    CString text;
    if (bHeight ? nValue != 0 : nValue != -1 && nValue != 32484 && nValue != 0)
        text.Format("%d", static_cast<int>(nValue));
    return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgMAI_Properties, CMorvexDialog)

BEGIN_MESSAGE_MAP(CDlgMAI_Properties, CMorvexDialog)
    ON_REGISTERED_MESSAGE(AFX_WM_PROPERTYCHANGED, &CDlgMAI_Properties::OnPropertyChanged)
END_MESSAGE_MAP()

CDlgMAI_Properties::CDlgMAI_Properties(int nKind, CMorvexObj* pObject, int nMode, CWnd* pParent)
    : CMorvexDialog(IDD_MAI_PROPERTIES, pParent, FALSE), m_nKind(nKind), m_pObject(pObject), m_nMode(nMode)
{
    SetCentredOverOwner();
}

CDlgMAI_Properties::~CDlgMAI_Properties() = default;

// The base call comes first, as the grid is created as a child of the finished dialog. The grid
// must exist before one of the fills runs.
BOOL CDlgMAI_Properties::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    CRect rc;
    GetClientRect(&rc);
    // Leaves a margin of 2 on three sides and a strip of 29 at the bottom. A client area of 400 by
    // 300 gives a grid from (2, 2) to (398, 271).
    rc.left += 2;
    rc.top += 2;
    rc.right -= 2;
    rc.bottom -= 29;
    m_grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rc, this, IDC_MAI_PR_GRID);
    m_grid.EnableHeaderCtrl(FALSE, "Property", "Value");
    m_grid.SetVSDotNetLook(TRUE);
    m_grid.MarkModifiedProperties(TRUE);
    m_grid.SetAlphabeticMode(FALSE);
    switch (m_nKind) {
    case KindPersonalFile:
        ShowPersonalFile();
        break;
    case KindRaceFile:
        ShowRaceFile();
        break;
    case KindActivityFile:
        ShowActivityFile();
        break;
    case KindDatabases:
        ShowDatabases();
        break;
    case KindObject:
        // An object that is null or does not fill the grid ends the dialog as cancelled, and the
        // steps after the switch are skipped.
        if (!ShowObject()) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        break;
    default:
        break;
    }
    // Filling the grid is not an edit. Clearing the mark before UpdateControls makes the dialog
    // start with OK disabled.
    SetModified(FALSE);
    UpdateControls();
    return TRUE;
}

// OK is available only once an edit has been stored, so this must be called after each change of
// the modified mark.
void CDlgMAI_Properties::UpdateControls()
{
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(IsModified());
}

// ---- The fills --------------------------------------------------------------

void CDlgMAI_Properties::ShowFile(int nRootTypeId)
{
    // Without an object the grid stays empty, the title stays as it was and no snapshot is taken.
    if (m_pObject == nullptr)
        return;
    const CMOID root(nRootTypeId, 0);
    // The file root carries the modified mark of the whole file. It is looked up before
    // RememberPerson runs, which records that mark.
    m_pFileRoot = m_pObject->FindAncestor(&root);
    static const struct {
        int nKind;
        UINT nEdit, nShow;
    } kCaptions[] = {{KindPersonalFile, IDS_MAI_FF_EDIT_PFL_TITLE, IDS_PFL_PROPERTIES_TITLE},
                     {KindRaceFile, IDS_MAI_PR_EDIT_RACE, IDS_RFL_PROPERTIES_TITLE},
                     {KindActivityFile, IDS_MAI_PR_EDIT_ACTIVITY, IDS_MAI_PR_ACTIVITY_PROPERTIES}};
    // Only modes 3 and 11 set a title: 3 takes the editing text of the kind and 11 the properties
    // text. In other modes the dialog keeps the caption it has.
    for (const auto& c : kCaptions)
        if (c.nKind == m_nKind && (m_nMode == 3 || m_nMode == 11))
            SetWindowText(GetResourceString(static_cast<int>(m_nMode == 3 ? c.nEdit : c.nShow)));
    if (auto* pPerson = dynamic_cast<CMOPerson*>(m_pObject))
        pPerson->FillInfoGrid(&m_grid, this, m_nMode);
    m_grid.ExpandAll(TRUE);
    m_grid.AdjustLayout();
    // Taken before the user can edit anything, so it holds the values that Cancel has to bring
    // back.
    RememberPerson();
}

void CDlgMAI_Properties::ShowPersonalFile() { ShowFile(kPersonalFileRoot); }
void CDlgMAI_Properties::ShowRaceFile() { ShowFile(kRaceFileRoot); }
void CDlgMAI_Properties::ShowActivityFile() { ShowFile(kActivityFileRoot); }

void CDlgMAI_Properties::ShowDatabases()
{
    SetWindowText("Database properties");
    m_grid.SetRedraw(FALSE);
    // Building this table already runs the version queries, so the rows below only show finished
    // texts.
    const struct {
        const char* name;
        CString version, path;
    } databases[] = {{"MorvexParameters.mvb", VersionOf(g_pMPA_MorvexParametersInfoSet, "_MorvexParametersInfo_"),
                      ParametersDatabasePath},
                     {"MorvexPersonals.mvb", VersionOf(g_pMPE_MorvexPersonalsInfoSet, "_MorvexPersonalsInfo_"),
                      PersonalsDatabasePath}};
    for (const auto& d : databases) {
        // The groups and rows are created with new and not deleted here: each row passes to its
        // group and each group to the grid, which owns them from then on.
        auto* pGroup = new CMFCPropertyGridProperty(CString(d.name));
        auto* pVersion = new CMFCPropertyGridProperty(GetResourceString(IDS_MAI_PR_VERSION), COleVariant(d.version));
        auto* pPath = new CMFCPropertyGridProperty(GetResourceString(IDS_MAI_PR_PATH), COleVariant(d.path));
        pVersion->AllowEdit(FALSE);
        pPath->AllowEdit(FALSE);
        pGroup->AddSubItem(pVersion);
        pGroup->AddSubItem(pPath);
        // The two FALSE arguments put off redrawing and layout, which are done once after the
        // loop.
        m_grid.AddProperty(pGroup, FALSE, FALSE);
        pGroup->Expand(TRUE);
    }
    m_grid.SetRedraw(TRUE);
    m_grid.AdjustLayout();
    m_grid.RedrawWindow();
}

BOOL CDlgMAI_Properties::ShowObject()
{
    SetWindowText(GetResourceString(IDS_MAI_PR_OBJECT_PROPERTIES));
    if (m_pObject == nullptr)
        return FALSE;
    m_grid.SetRedraw(FALSE);
    const BOOL bFilled = m_pObject->FillPropertyGrid(&m_grid);
    // Drawing is switched on again before the result is looked at, so it also happens when the
    // fill has failed.
    m_grid.SetRedraw(TRUE);
    m_grid.RedrawWindow();
    return bFilled;
}

// ---- Edits ------------------------------------------------------------------

LRESULT CDlgMAI_Properties::OnPropertyChanged(WPARAM, LPARAM lParam)
{
    // The message carries the changed property as a plain pointer. IsInGrid confirms that it
    // belongs to this grid before it is used, and kinds other than a personal file pass nothing
    // on.
    auto* pProp = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
    if (m_nKind == KindPersonalFile && pProp != nullptr && m_grid.IsInGrid(pProp))
        OnPersonPropertyChanged(pProp);
    return 0;
}

void CDlgMAI_Properties::OnPersonPropertyChanged(CMFCPropertyGridProperty* pProp)
{
    auto* pPerson = dynamic_cast<CMOPFL_Person*>(m_pObject);
    if (pPerson == nullptr)
        return;
    // The number stored with the row tells which field it shows: 1 and 2 the names, 3, 4 and 11
    // texts, 12 the weight, 13 to 15 whole numbers. Other rows are ignored.
    const auto nData = static_cast<int>(pProp->GetData());
    const CString text = ValueText(*pProp);
    // Writes the person's stored value back into the row, so that a refused entry does not stay
    // visible. The branches that use it return at once and leave the modified mark alone.
    auto showAgain = [pProp](const CString& value) { pProp->SetValue(COleVariant(value)); };
    BOOL bStored = FALSE;
    switch (nData) {
    case 1:
    case 2:
        AfxGetUiServices().MessageBox(GetResourceString(nData == 1 ? IDS_MAI_PR_LASTNAME_FIXED : IDS_MAI_PR_FIRSTNAME_FIXED),
                                      CString(), MB_OK);
        showAgain(nData == 1 ? pPerson->m_strLastName : pPerson->m_strFirstName);
        return;
    case 11:
        // A row with choices takes only one of them.
        if (pProp->GetOptionCount() > 0) {
            // The comparison is exact, including case. A row without choices skips this test and
            // its text is stored as typed.
            BOOL bChoice = FALSE;
            for (int i = 0; i < pProp->GetOptionCount(); ++i)
                bChoice = bChoice || text == pProp->GetOption(i);
            if (!bChoice) {
                showAgain(pPerson->m_strSex);
                return;
            }
        }
        [[fallthrough]];
    case 3:
    case 4:
        pPerson->SetValueById(nData == 3 ? PFLPERSON_ADDRESS : nData == 4 ? PFLPERSON_EMAIL : PFLPERSON_SEX, &text,
                              TRUE);
        bStored = TRUE;
        break;
    case 12: {
        if (!CheckFloatText(text, 0, 1, 0, std::nan(""), std::nan(""))) {
            showAgain(pPerson->m_fWeight == 0.0f ? CString() : DoubleToStr(pPerson->m_fWeight, 10, -1));
            return;
        }
        CString dotted = text;
        // A decimal comma has to become a dot for atof: "72,5" is read as 72.5, while atof in the
        // standard C locale would stop at the comma and give 72.
        dotted.Replace(',', '.');
        const auto fWeight = static_cast<float>(std::atof(dotted));
        pPerson->SetValueById(PFLPERSON_WEIGHT, &fWeight, TRUE);
        bStored = TRUE;
        break;
    }
    case 13:
    case 14:
    case 15: {
        // The field id here and the stored value below are chosen by the same row number and must
        // stay in step, or a refused entry would bring back another field's value.
        const int nId = nData == 13 ? PFLPERSON_HEIGHT : nData == 14 ? PFLPERSON_BIRTHYEAR : PFLPERSON_SPORTSINCE;
        const short nStored =
            nData == 13 ? pPerson->m_nHeight : nData == 14 ? pPerson->m_nBirthyear : pPerson->m_nSportSince;
        if (!CheckTypedValue(text, 4, 0, 1, 0)) {
            showAgain(ShortText(nStored, nData == 13));
            return;
        }
        const auto nValue = static_cast<short>(std::atoi(text));
        pPerson->SetValueById(nId, &nValue, TRUE);
        bStored = TRUE;
        break;
    }
    default:
        return;
    }
    // The mark is set first because UpdateControls reads it to enable OK.
    if (bStored) {
        SetModified(TRUE);
        UpdateControls();
    }
}

// ---- Cancel -----------------------------------------------------------------

void CDlgMAI_Properties::RememberPerson()
{
    auto* pPerson = dynamic_cast<CMOPerson*>(m_pObject);
    if (pPerson == nullptr)
        return;
    m_snapshot.bTaken = TRUE;
    m_snapshot.strAddress = pPerson->m_strAddress;
    m_snapshot.strEmail = pPerson->m_strEmail;
    m_snapshot.strSex = pPerson->m_strSex;
    m_snapshot.fWeight = pPerson->m_fWeight;
    m_snapshot.nHeight = pPerson->m_nHeight;
    m_snapshot.nBirthyear = pPerson->m_nBirthyear;
    m_snapshot.nSportSince = pPerson->m_nSportSince;
    m_snapshot.bPersonModified = pPerson->IsModified(FALSE);
    // A person without a file root counts as having an unmodified one.
    m_snapshot.bRootModified = m_pFileRoot != nullptr && m_pFileRoot->IsModified(FALSE);
}

void CDlgMAI_Properties::RestorePerson()
{
    auto* pPerson = dynamic_cast<CMOPFL_Person*>(m_pObject);
    // Without the bTaken test the snapshot's initial values, empty texts and zeros, would
    // overwrite the person's data.
    if (pPerson != nullptr && m_snapshot.bTaken) {
        pPerson->SetValueById(PFLPERSON_ADDRESS, &m_snapshot.strAddress, FALSE);
        pPerson->SetValueById(PFLPERSON_EMAIL, &m_snapshot.strEmail, FALSE);
        pPerson->SetValueById(PFLPERSON_SEX, &m_snapshot.strSex, FALSE);
        pPerson->SetValueById(PFLPERSON_WEIGHT, &m_snapshot.fWeight, FALSE);
        pPerson->SetValueById(PFLPERSON_HEIGHT, &m_snapshot.nHeight, FALSE);
        pPerson->SetValueById(PFLPERSON_BIRTHYEAR, &m_snapshot.nBirthyear, FALSE);
        pPerson->SetValueById(PFLPERSON_SPORTSINCE, &m_snapshot.nSportSince, FALSE);
        // The mark is put back after the values, so that it ends as it was whatever the calls
        // above did to it. The root's mark follows last for the same reason.
        pPerson->SetModified(m_snapshot.bPersonModified, FALSE, FALSE);
    }
    if (m_pFileRoot != nullptr)
        m_pFileRoot->SetModified(m_snapshot.bRootModified, FALSE, FALSE);
}

void CDlgMAI_Properties::OnCancel()
{
    // The edits passed to the person would otherwise stay in a file open
    // in a window, unmarked, and be saved with it later.
    if (m_nKind == KindPersonalFile || m_nKind == KindRaceFile || m_nKind == KindActivityFile)
        RestorePerson();
    CMorvexDialog::OnCancel();
}
