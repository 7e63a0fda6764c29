/*
 * Runs a modal dialog that collects the personal data of a crew, one slot per member, and on OK
 * can turn it into new personal files and database rows. The member strings are the hub:
 * UpdateData moves them to and from the controls, StorePersonFields and LoadPersonFields to and
 * from the persons in the caller's vector. A row picked in the grids fills the strings, not the
 * person, until the slot is next stored. OnOK stores the shown slot, validates each slot, creates
 * the files and then writes the rows in one transaction, undoing the files if that fails.
 */
#include "dialogs/persons/CDlgPFL_BasicData.h"

#include "config/CMOMVX_Devices.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "db/CPFL_GeneralSet.h"
#include "db/DatabaseFileHelpers.h"
#include "dialogs/devices/DevicePictures.h"
#include "model/CMORuntimeClasses.h"
#include "model/DecimalSeparator.h"
#include "model/FileTypes.h"
#include "model/MaskedInput.h"
#include "model/MorvexGlobals.h"
#include "model/OutputFormats.h"
#include "model/gui/DrawingGlobals.h"
#include "model/gui/DrawingHelpers.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/DDX.h"
#include "platform/base/FileSystem.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "session/CMOPFL_Person.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

// Passed to CreateObjectByTypeId for each crew slot; InitContents keeps the result only if it
// really is a CMOPFL_Person.
constexpr int kPersonTypeId = 3461;
// A 16-bit column that is NULL reads as this through the recordsets.
constexpr int kNullMarker = 32484;

// Each heading sorts by its own column, in the grids' column order.
const char* const kPersonSortColumns[] = {"LastName", "FirstName", "Address", "Email",
                                          "Birthyear", "Sex", "SportSince"};
// Date and time are both the file's date.
const char* const kFileSortColumns[] = {"Date", "Date", "SubDeviceType", "[Group]", "FileName", "ID"};

// The labels, the picture and the page area draw over the tab strips.
const int kTransparentIds[] = {IDC_PFL_BD_LASTNAME_LABEL,   IDC_PFL_BD_FIRSTNAME_LABEL,  IDC_PFL_BD_LASTNAME_LABEL_S,
                               IDC_PFL_BD_FIRSTNAME_LABEL_S, IDC_PFL_BD_ADDRESS_LABEL,    IDC_PFL_BD_DATE_LABEL,
                               IDC_PFL_BD_TIME_LABEL,        IDC_PFL_BD_HEIGHT_LABEL,     IDC_PFL_BD_EMAIL_LABEL,
                               IDC_PFL_BD_COMMENT_LABEL,     IDC_PFL_BD_SEX_LABEL,        IDC_PFL_BD_BIRTHYEAR_LABEL,
                               IDC_PFL_BD_WEIGHT_LABEL,      IDC_PFL_BD_DEVICE_LABEL,     IDC_PFL_BD_SPORTSINCE_LABEL,
                               IDC_PFL_BD_SPORTSINCE_LABEL_S, IDC_PFL_BD_POSITION_LABEL,  IDC_PFL_BD_SUBDEVICE_LABEL,
                               IDC_PFL_BD_TEMPLATE_LABEL,    IDC_PFL_BD_PICTURE,          IDC_PFL_BD_PAGE_AREA};

// What a person can have: born within the last 120 years, 50 to 250 cm
// tall, 20 to 300 kg heavy.
constexpr int kOldestAge = 120;
// Both ends of these ranges are accepted: CheckNumberFields takes a height of 50 and refuses 49.
constexpr int kLowestHeight = 50;
constexpr int kHighestHeight = 250;
constexpr double kLowestWeight = 20.0;
constexpr double kHighestWeight = 300.0;

// The whole text one number of digits (blanks around allowed).
bool ReadWholeNumber(const CString& text, int& nValue)
{
    // Text longer than 6 characters is refused before the conversion, so the largest number atoi
    // can meet is 999999 and it cannot overflow. On failure nValue keeps the caller's value.
    CString trimmed(text);
    trimmed.Trim();
    if (trimmed.GetLength() > 6 || !CheckIntegerText(trimmed, 0, 0, 0))
        return false;
    nValue = std::atoi(trimmed);
    return true;
}

// The whole text one decimal number, with either separator.
bool ReadDecimal(const CString& text, double& dValue)
{
    CString trimmed(text);
    trimmed.Trim();
    if (!CheckFloatText(trimmed, 0, 0, 0, NAN, NAN))
        return false;
    // Parsed into a local, so dValue changes only on success. The isfinite test turns away a
    // number too large for a double, which would otherwise pass as infinity.
    double d = 0.0;
    if (!ParseTypedDouble(trimmed, &d) || !std::isfinite(d))
        return false;
    dValue = d;
    return true;
}

// A year or a count shown only when set.
CString OptionalNumber(int nValue)
{
    // StorePersonFields writes -1 for an empty or unreadable field, so -1 and the null marker both
    // come back as an empty text. 1985 gives "1985", and 0 is shown as "0".
    CString text;
    if (nValue != -1 && nValue != kNullMarker)
        text.Format("%d", nValue);
    return text;
}

// A height or weight counts only when above 0 and not the null marker.
CString OptionalHeight(int nValue)
{
    // Unlike OptionalNumber this hides 0 as well. LoadPersonFromDatabase also uses the empty
    // result as its test for a height that is not set.
    CString text;
    if (nValue > 0 && nValue != kNullMarker)
        text.Format("%d", nValue);
    return text;
}

// The %g format drops trailing zeros: 72.5 gives "72.5" and 80.0 gives "80". The -1 of an unset
// weight, and 0, give an empty text.
CString OptionalWeight(float fValue)
{
    CString text;
    if (fValue > 0.0f)
        text.Format("%g", static_cast<double>(fValue));
    return text;
}

// The database is borrowed from the global persons set, so callers must not close or delete it. It
// is null while that set does not exist, and each caller tests for this.
CDaoDatabase* PersonalsDatabase()
{
    return g_pMPE_PersonsSet != nullptr ? g_pMPE_PersonsSet->m_pDatabase : nullptr;
}

// Takes over the exception: e is gone afterwards and must not be used or thrown again.
void ReportAndDelete(CException* e)
{
    e->ReportError();
    e->Delete();
}

// A dated text the way the lists and fields show it.
CString DatePart(const COleDateTime& date)
{
    // The format follows the user's locale, so the result is for display. The date stored with a
    // person comes from m_dtDate and is not parsed back from this text.
    return date.Format(VAR_DATEVALUEONLY, LANG_USER_DEFAULT);
}

CString TimePart(const COleDateTime& date)
{
    return date.Format(VAR_TIMEVALUEONLY, LANG_USER_DEFAULT);
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgPFL_BasicData, CMorvexMultipageDlg)

BEGIN_MESSAGE_MAP(CDlgPFL_BasicData, CMorvexMultipageDlg)
    ON_NOTIFY(TCN_SELCHANGE, IDC_PFL_BD_PERSON_TAB, &CDlgPFL_BasicData::OnSelchangePersonTab)
    ON_NOTIFY(TCN_SELCHANGE, IDC_PFL_BD_LETTER_TAB, &CDlgPFL_BasicData::OnSelchangeLetterTab)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDlgPFL_BasicData::CDlgPFL_BasicData(LPCTSTR lpszSubDeviceType, std::vector<CMOPFL_Person*>* pPersons, CMOPFL* pFile,
                                     const COleDateTime* pDateSource, int nMode, CWnd* pParent)
    : CMorvexMultipageDlg(IsSmallScreen() ? IDD_PFL_BASICDATA_SMALL : IDD_PFL_BASICDATA, pParent, FALSE),
      m_strSubDeviceType(lpszSubDeviceType != nullptr ? lpszSubDeviceType : ""),
      m_pPersons(pPersons),
      m_pFile(pFile),
      m_pDateSource(pDateSource),
      m_nMode(nMode),
      m_pageModelA(this),
      m_pageModelB(this)
{
    // The persons vector and the date source are held by pointer and first used when the dialog
    // opens, so both must outlive it.
    m_strSex = GetResourceString(IDS_SEX_MALE);
    m_strNoPersons = GetResourceString(IDS_NO_RECORDS);
    m_strNoFiles = m_strNoPersons;
    SetCentredOverOwner();
}

// The persons are not deleted here: after OK they belong to the caller through the vector.
// OnCancel is where the dialog gives them up.
CDlgPFL_BasicData::~CDlgPFL_BasicData() = default;

INT_PTR CDlgPFL_BasicData::DoModal()
{
    // The pages are added once, so a second DoModal on the same object does not double them. They
    // must be there before the DevicePage test below, which searches among them.
    if (GetPageCount() == 0 && g_pMPA_DevicesSet != nullptr) {
        AddPage(&m_pageModelA, g_pMPA_DevicesSet->GetDeviceId("DE_ZENTROVA"), "BASIC DATA - ZENTROVA");
        AddPage(&m_pageModelB, g_pMPA_DevicesSet->GetDeviceId("DE_ZENTROVA_B"), "BASIC DATA - ZENTROVA modelB");
    }
    // A missing set gives -1, which the test below treats like a sub-device without a crew: a
    // message appears and IDCANCEL is returned without opening the dialog.
    m_nPersonCount = g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetCrewNumber(m_strSubDeviceType) : -1;
    // Without a crew there is no slot to fill, without a page no model's
    // fields: nothing could be made.
    if (m_nPersonCount < 1 || DevicePage() == nullptr) {
        CString text;
        text.Format(GetResourceString(IDS_PFL_NO_BASICDATA_FOR_SUBDEVICE), m_strSubDeviceType.GetString());
        ShowInfoMessage(text, GetParent(), FALSE);
        return IDCANCEL;
    }
    return CMorvexMultipageDlg::DoModal();
}

// The current page is forgotten before the windows go. ShowDevicePage compares against it, and a
// pointer left over could make a later run take its page as already shown.
BOOL CDlgPFL_BasicData::DestroyWindow()
{
    m_bBroadcastOnDestroy = FALSE;
    m_pCurrentPage = nullptr;
    return CMorvexMultipageDlg::DestroyWindow();
}

void CDlgPFL_BasicData::DoDataExchange(CDataExchange* pDX)
{
    // The base's OnInitDialog makes the first exchange, which binds the control members to their
    // windows; code that uses those members has to run after it.
    CMorvexMultipageDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PFL_BD_PERSON_TAB, m_personTab);
    DDX_Control(pDX, IDC_PFL_BD_LETTER_TAB, m_letterTab);
    DDX_Control(pDX, IDC_PFL_BD_SEX, m_sex);
    DDX_Control(pDX, IDC_PFL_BD_LASTNAME, m_lastName);
    DDX_Control(pDX, IDC_PFL_BD_FIRSTNAME, m_firstName);
    DDX_Control(pDX, IDC_PFL_BD_ADDRESS, m_address);
    DDX_Control(pDX, IDC_PFL_BD_EMAIL, m_email);
    DDX_Control(pDX, IDC_PFL_BD_BIRTHYEAR, m_birthyear);
    DDX_Control(pDX, IDC_PFL_BD_HEIGHT, m_height);
    DDX_Control(pDX, IDC_PFL_BD_WEIGHT, m_weight);
    DDX_Control(pDX, IDC_PFL_BD_SPORTSINCE, m_sportSince);
    DDX_Control(pDX, IDC_PFL_BD_COMMENT, m_comment);
    DDX_Control(pDX, IDC_PFL_BD_TIME, m_time);
    DDX_Control(pDX, IDC_PFL_BD_POSITION, m_position);
    DDX_Control(pDX, IDC_PFL_BD_PICTURE, m_picture);
    // The texts move both ways. UpdateData(TRUE) has to run before the strings are trusted, and
    // UpdateData(FALSE) replaces whatever was typed with what the strings hold.
    DDX_Text(pDX, IDC_PFL_BD_LASTNAME, m_strLastName);
    DDX_Text(pDX, IDC_PFL_BD_FIRSTNAME, m_strFirstName);
    DDX_Text(pDX, IDC_PFL_BD_ADDRESS, m_strAddress);
    DDX_Text(pDX, IDC_PFL_BD_EMAIL, m_strEmail);
    DDX_Text(pDX, IDC_PFL_BD_SPORTSINCE, m_strSportSince);
    DDX_Text(pDX, IDC_PFL_BD_HEIGHT, m_strHeight);
    DDX_Text(pDX, IDC_PFL_BD_WEIGHT, m_strWeight);
    DDX_Text(pDX, IDC_PFL_BD_BIRTHYEAR, m_strBirthyear);
    DDX_Text(pDX, IDC_PFL_BD_DATE, m_strDate);
    DDX_Text(pDX, IDC_PFL_BD_TIME, m_strTime);
    DDX_Text(pDX, IDC_PFL_BD_DEVICE, m_strDevice);
    DDX_Text(pDX, IDC_PFL_BD_SUBDEVICE, m_strSubDevice);
    DDX_Text(pDX, IDC_PFL_BD_POSITION, m_strPosition);
    DDX_Text(pDX, IDC_PFL_BD_COMMENT, m_strComment);
    DDX_Text(pDX, IDC_PFL_BD_NO_PERSONS, m_strNoPersons);
    DDX_Text(pDX, IDC_PFL_BD_NO_FILES, m_strNoFiles);
    // The list is read as its selected item's text.
    if (pDX->m_bSaveAndValidate && m_sex.GetSafeHwnd() != nullptr) {
        // No selection leaves m_strSex empty. There is no counterpart for the other direction, so
        // code that changes m_strSex must also set the list, as SelectSex does.
        const int nSel = m_sex.GetCurSel();
        m_strSex.Empty();
        if (nSel >= 0)
            m_sex.GetLBText(nSel, m_strSex);
    }
}

// Gives null without a vector or for an index outside it, such as the -1 of a tab strip without
// selection. The vector can also be shorter than the crew when InitContents could not create a
// person.
CMOPFL_Person* CDlgPFL_BasicData::Slot(int nSlot) const
{
    if (m_pPersons == nullptr || nSlot < 0 || nSlot >= static_cast<int>(m_pPersons->size()))
        return nullptr;
    return (*m_pPersons)[static_cast<size_t>(nSlot)];
}

// Gives -1 when the sub-devices set is missing.
int CDlgPFL_BasicData::DevicePageId() const
{
    return g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetDeviceIdOfSubDevice(m_strSubDeviceType) : -1;
}

// Null when no page has the sub-device's id or the page is of another class, so callers test the
// result before use.
CPFL_BasicDataSubDlg* CDlgPFL_BasicData::DevicePage() const
{
    return dynamic_cast<CPFL_BasicDataSubDlg*>(FindPage(DevicePageId()));
}

void CDlgPFL_BasicData::ShowDevicePage()
{
    // Showing it again would take the focus from the fields.
    if (m_pCurrentPage == nullptr || m_pCurrentPage->nPageId != DevicePageId())
        ShowPage(DevicePageId());
}

// ---- Start ----------------------------------------------------------------

BOOL CDlgPFL_BasicData::OnInitDialog()
{
    CMorvexMultipageDlg::OnInitDialog();
    // The tab strips lie under the fields and lists drawn over them, and
    // must not take their clicks.
    m_personTab.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_letterTab.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The pages are created before InitContents, which already resets and loads the fields of the
    // device page.
    for (int i = 0; i < GetPageCount(); ++i)
        CreatePage(i);
    InitContents();

    LoadDevicePictures(this, m_pictures.data(), kPictureCount);
    const CString strDeviceType =
        g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(m_strSubDeviceType) : CString();
    // Two device types have a picture here. The number is tested first, so one outside 6 and 20 is
    // never used as an index into m_pictures.
    const int nPicture = CMOMVX_Devices::GetDeviceTypeNumber(strDeviceType);
    const bool bPicture = (nPicture == 6 || nPicture == 20) &&
                          m_pictures[static_cast<size_t>(nPicture)].GetSafeHandle() != nullptr;
    if (bPicture)
        m_picture.SetBitmap(static_cast<HBITMAP>(m_pictures[static_cast<size_t>(nPicture)].GetSafeHandle()));
    m_picture.ShowWindow(bPicture ? SW_SHOW : SW_HIDE);

    // Brings the file list, the "no records" texts and the optional fields into line with the rows
    // InitContents has just filled in.
    UpdateSelectedPerson(PersonGrid);
    // The base showed the dialog before the lists were filled, and they
    // drew at once; the dialog's first paint, not clipped to its children,
    // would cover them for good.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    // The focus is set by hand, so FALSE is returned; with TRUE the dialog manager would move it
    // to the first control in tab order.
    m_lastName.SetFocus();
    return FALSE;
}

void CDlgPFL_BasicData::InitContents()
{
    // The page comes first because ResetPersonFields and LoadPersonFields below also work on its
    // fields.
    ShowDevicePage();
    // These limits hold for typing. A text set by the program is not cut, so a longer name from
    // the database still shows whole.
    m_lastName.SetLimitText(50);
    m_firstName.SetLimitText(50);
    m_time.SetLimitText(5);
    m_position.SetLimitText(1);
    // The list needs its entries before ResetPersonFields runs, since that selects entry 0.
    m_sex.ResetContent();
    m_sex.AddString(GetResourceString(IDS_SEX_MALE));
    m_sex.AddString(GetResourceString(IDS_SEX_FEMALE));
    ResetPersonFields();

    // One entry per slot, made anew so that texts typed in an earlier run cannot come back through
    // LoadPersonFields. A crew of 3 gives entries 0 to 2.
    m_numberTexts.assign(static_cast<size_t>(std::max(m_nPersonCount, 0)), NumberTexts());
    if (m_pPersons != nullptr) {
        // The new persons are appended and later found by slot index, so the caller's vector has
        // to come in empty for slot 0 to be the first of them. An object of another class is
        // deleted at once and adds no slot.
        for (int i = 0; i < m_nPersonCount; ++i) {
            CString strName;
            strName.Format("Person %d", i);
            CMorvexObj* pObject = CreateObjectByTypeId(kPersonTypeId, strName);
            if (auto* pPerson = dynamic_cast<CMOPFL_Person*>(pObject))
                m_pPersons->push_back(pPerson);
            else
                delete pObject;
        }
    }

    // The date is copied once. Each person of this run is stored with the same moment, however
    // long the dialog stays open.
    if (m_pDateSource != nullptr) {
        m_dtDate = *m_pDateSource;
    } else {
        m_dtDate = COleDateTime::GetCurrentTime();
    }
    m_strDate = DatePart(m_dtDate);
    m_strTime = TimePart(m_dtDate);
    if (g_pMPA_SubDevicesSet != nullptr && g_pMPA_DevicesSet != nullptr) {
        m_strDevice = g_pMPA_DevicesSet->GetDeviceName(g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(m_strSubDeviceType));
        m_strSubDevice = g_pMPA_SubDevicesSet->GetSubDeviceName(m_strSubDeviceType);
    }
    m_strPosition.Format("%d", m_nCurrentPerson + 1);

    // Both grids are attached before FillPersonsGrid below, which empties and refills them.
    m_personGrid.AttachToDialog(this, IDC_PFL_BD_PERSON_GRID, FALSE, TRUE, 2, TRUE, FALSE, TRUE);
    m_fileGrid.AttachToDialog(this, IDC_PFL_BD_FILE_GRID, FALSE, TRUE, 2, TRUE, FALSE, TRUE);

    // The column name and its index must stay in step: the name goes into the query, the index
    // tells SortPersons whether the same heading was clicked again. A first click on heading 0
    // therefore turns the order to descending.
    m_strPersonsSort = kPersonSortColumns[0];
    m_nPersonsSort = 0;
    m_bPersonsDescending = FALSE;
    m_strFilesSort = kFileSortColumns[0];
    m_nFilesSort = 0;
    m_bFilesDescending = FALSE;

    m_personTab.DeleteAllItems();
    for (int i = 0; i < m_nPersonCount; ++i) {
        CString strTab;
        strTab.Format("Person %d", i + 1);
        m_personTab.InsertItem(i, strTab);
    }
    m_personTab.SetCurSel(m_nCurrentPerson);
    m_letterTab.DeleteAllItems();
    // Entry 0 shows everybody and entries 1 to 26 stand for A to Z. FillPersonsGrid computes the
    // letter from this index, so the order must not change.
    m_letterTab.InsertItem(0, GetResourceString(IDS_ALL));
    for (int i = 1; i <= 26; ++i) {
        const char letter[2] = {static_cast<char>('A' + i - 1), '\0'};
        m_letterTab.InsertItem(i, letter);
    }
    // The selection has to exist before the grid is filled: without one FillPersonsGrid lists
    // nobody.
    m_letterTab.SetCurSel(0);

    FillPersonsGrid();
    SetWindowText("Personal data");
    GetDlgItem(IDC_PFL_BD_NO_PERSONS)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_PFL_BD_NO_FILES)->ShowWindow(SW_HIDE);
    // Loaded after the grid is filled, because a row selected there could have put a database
    // person into the strings. Slot 0 has the last word.
    LoadPersonFields(0);
    m_nCurrentPerson = 0;
    m_strPosition = "1";
    m_personTab.SetCurSel(0);
    // LoadPersonFields leaves most controls untouched, so the strings are sent to them here.
    UpdateData(FALSE);
    m_lastName.SetFocus();
    // SelectSex leaves the list without a selection for a person whose sex is empty; the dialog
    // starts with the first entry instead.
    m_sex.SetCurSel(0);
}

// ---- Person slots ---------------------------------------------------------

void CDlgPFL_BasicData::SelectSex(const CString& strSex)
{
    // Matches the beginning of an entry without regard to case, so a stored "m" finds an entry
    // "Male". An empty text is kept out of the loop because it would match the first entry.
    // Without a match the index stays -1, which clears the selection.
    int nFound = -1;
    for (int i = 0; !strSex.IsEmpty() && i < m_sex.GetCount() && nFound < 0; ++i) {
        CString strItem;
        m_sex.GetLBText(i, strItem);
        if (strItem.Left(strSex.GetLength()).CompareNoCase(strSex) == 0)
            nFound = i;
    }
    m_sex.SetCurSel(nFound);
}

void CDlgPFL_BasicData::LoadPersonFields(int nSlot)
{
    // Fills the strings, the sex list and the device page. The caller has to send the strings to
    // the other controls with UpdateData(FALSE). A slot without a person changes nothing.
    CMOPFL_Person* pPerson = Slot(nSlot);
    if (pPerson == nullptr)
        return;
    // Unset values show as empty fields, not as the last person's.
    m_strHeight = OptionalHeight(pPerson->m_nHeight);
    m_strWeight = OptionalWeight(pPerson->m_fWeight);
    m_strComment = pPerson->m_strComment;
    m_strLastName = pPerson->m_strLastName;
    m_strFirstName = pPerson->m_strFirstName;
    m_strAddress = pPerson->m_strAddress;
    m_strEmail = pPerson->m_strEmail;
    m_strBirthyear = OptionalNumber(pPerson->m_nBirthyear);
    m_strSportSince = OptionalNumber(pPerson->m_nSportSince);
    // Texts typed earlier win over the person's numbers. A height typed as "18x" is stored as -1
    // and would come back empty; this way it returns as typed, and the check before OK can refuse
    // it.
    if (nSlot < static_cast<int>(m_numberTexts.size()) && m_numberTexts[static_cast<size_t>(nSlot)].bStored) {
        const NumberTexts& typed = m_numberTexts[static_cast<size_t>(nSlot)];
        m_strBirthyear = typed.strBirthyear;
        m_strSportSince = typed.strSportSince;
        m_strHeight = typed.strHeight;
        m_strWeight = typed.strWeight;
    }
    // During a switch m_nCurrentPerson is still the slot being left, so SwitchPerson writes this
    // text again with the new number.
    m_strPosition.Format("%d", m_nCurrentPerson + 1);
    SelectSex(pPerson->m_strSex);
    if (CPFL_BasicDataSubDlg* pPage = DevicePage()) {
        // The page first takes the values from the bytes and then puts them into its controls.
        pPage->LoadSpecialFields(pPerson->m_specialFieldsBytes);
        pPage->ShowFields();
    }
}

void CDlgPFL_BasicData::StorePersonFields(int nSlot)
{
    // The controls are read before the slot is looked up, so the strings are current even when
    // there is no person to store them in.
    UpdateData(TRUE);
    CMOPFL_Person* pPerson = Slot(nSlot);
    if (pPerson == nullptr)
        return;
    pPerson->m_strLastName = m_strLastName;
    pPerson->m_strFirstName = m_strFirstName;
    pPerson->m_strAddress = m_strAddress;
    pPerson->m_strEmail = m_strEmail;
    pPerson->m_strSex = m_strSex;
    pPerson->m_strComment = m_strComment;
    COleDateTime date = m_dtDate;
    date.SetStatus(COleDateTime::valid);
    pPerson->SetValueById(PFLPERSON_DATE, &date, FALSE);
    // The person holds numbers only, so the texts are kept beside it. ValidatePersons goes through
    // the slots by loading them again and needs what was really typed.
    if (nSlot < static_cast<int>(m_numberTexts.size()))
        m_numberTexts[static_cast<size_t>(nSlot)] = {true, m_strBirthyear, m_strSportSince, m_strHeight, m_strWeight};
    // An emptied field leaves the value unset; a wrong one too, and OK
    // refuses it.
    auto number = [](const CString& text) {
        // "180" gives 180. "40000" can be read but does not fit a SHORT, whose highest value is
        // 32767, and gives -1 just as letters do. The range test must stay ahead of the cast,
        // which would otherwise wrap the number to a wrong one.
        int n = -1;
        return static_cast<SHORT>(ReadWholeNumber(text, n) && n <= SHRT_MAX ? n : -1);
    };
    pPerson->m_nBirthyear = number(m_strBirthyear);
    pPerson->m_nSportSince = number(m_strSportSince);
    pPerson->m_nHeight = number(m_strHeight);
    // The one-based position becomes the person's group. An empty field leaves the group as it
    // was.
    if (!m_strPosition.IsEmpty())
        pPerson->SetGroup(static_cast<short>(std::atoi(m_strPosition)));
    // "72.5" and "72,5" both give 72.5; an unreadable text gives -1, which OptionalWeight later
    // shows as empty.
    double dWeight = -1.0;
    pPerson->m_fWeight = ReadDecimal(m_strWeight, dWeight) ? static_cast<float>(dWeight) : -1.0f;
    pPerson->m_strSubDeviceType = m_strSubDeviceType;
    // The file name is emptied on each store. CreatePersonalFiles sets it once the file is there,
    // and WritePersonRows falls back to the default name while it is empty.
    const CString strNoFile;
    pPerson->SetValueById(PFLPERSON_FILENAME, &strNoFile, FALSE);
    if (CPFL_BasicDataSubDlg* pPage = DevicePage())
        pPage->StoreSpecialFields(pPerson->m_specialFieldsBytes);
    // Called last, when the names, the date and the group hold their new values.
    pPerson->BuildName();
}

// Clears the strings and the page for a new person and shows the result. The position, date and
// device texts stay, as they belong to the slot or to the whole run.
void CDlgPFL_BasicData::ResetPersonFields()
{
    m_strLastName.Empty();
    m_strFirstName.Empty();
    m_strAddress.Empty();
    m_strEmail.Empty();
    m_strSportSince.Empty();
    m_strHeight.Empty();
    m_strWeight.Empty();
    m_strBirthyear.Empty();
    m_sex.SetCurSel(0);
    if (CPFL_BasicDataSubDlg* pPage = DevicePage())
        pPage->ResetFields();
    UpdateData(FALSE);
}

void CDlgPFL_BasicData::SwitchPerson(int nFrom, int nTo)
{
    // Switching to the slot already shown does nothing and, above all, does not store it. OnOK
    // therefore stores the shown slot itself before it validates.
    if (nFrom == nTo)
        return;
    // Storing must come before loading, since both use the same member strings and the loaded
    // person would overwrite the typed one.
    if (nFrom >= 0)
        StorePersonFields(nFrom);
    LoadPersonFields(nTo);
    m_nCurrentPerson = nTo;
    // With 0 no database person counts as shown, so selecting the same grid row again loads it
    // into the new slot too.
    m_nShownPersonId = 0;
    m_strPosition.Format("%d", nTo + 1);
    // Setting the tab from code sends no TCN_SELCHANGE, so this does not call back into the
    // switch.
    m_personTab.SetCurSel(nTo);
    UpdateData(FALSE);
    m_lastName.SetFocus();
}

void CDlgPFL_BasicData::OnSelchangePersonTab(NMHDR*, LRESULT* pResult)
{
    // The tab strip already has the new selection here, while m_nCurrentPerson still names the
    // slot to be stored.
    SwitchPerson(m_nCurrentPerson, m_personTab.GetCurSel());
    *pResult = 0;
}

void CDlgPFL_BasicData::OnSelchangeLetterTab(NMHDR*, LRESULT* pResult)
{
    FillPersonsGrid();
    *pResult = 0;
}

BOOL CDlgPFL_BasicData::PreTranslateMessage(MSG* pMsg)
{
    // Enter goes to the next crew member and never presses OK; in the
    // comment it breaks the line.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd != m_comment.GetSafeHwnd() &&
        m_nPersonCount > 0) {
        // The last member wraps to the first: with a crew of 4, slot 3 goes to (3 + 1) % 4 = 0. In
        // a crew of one the slot stays the same and the key is just swallowed. The test for a
        // count above 0 keeps the modulo from dividing by zero.
        SwitchPerson(m_nCurrentPerson, (m_nCurrentPerson + 1) % m_nPersonCount);
        return TRUE;
    }
    return CMorvexMultipageDlg::PreTranslateMessage(pMsg);
}

// ---- The person grid ------------------------------------------------------

void CDlgPFL_BasicData::FillPersonsGrid()
{
    CWaitCursor wait;
    // Painting stays off for both grids while they are emptied and refilled, and must be switched
    // on again before the redraw at the end.
    m_personGrid.EnablePainting(FALSE);
    m_fileGrid.EnablePainting(FALSE);
    m_personGrid.RemoveAllRows();
    m_fileGrid.RemoveAllRows();
    // 0 lists everybody, 1 to 26 one letter, and -1, no selection, leaves the grid empty.
    const int nLetter = m_letterTab.GetCurSel();
    CDaoDatabase* pDatabase = PersonalsDatabase();
    if (nLetter >= 0 && pDatabase != nullptr) {
        CMPE_PersonsSet persons(pDatabase);
        int nRows = 0;
        if (nLetter == 0) {
            // A column name cannot be a query parameter, so it is joined into the text. It must
            // come from kPersonSortColumns and not from anything typed.
            nRows = persons.OpenSql("SELECT * FROM [PERSONS] ORDER BY " + m_strPersonsSort);
        } else {
            // 64 and 96 are the codes just before 'A' and 'a': tab 3 gives 67 and 99, so "C" and
            // "c". Both go in as parameters.
            const char upper[2] = {static_cast<char>(64 + nLetter), '\0'};
            const char lower[2] = {static_cast<char>(96 + nLetter), '\0'};
            nRows = persons.OpenSql("SELECT * FROM [PERSONS] WHERE LEFT(LastName, 1)=?1 OR LEFT(LastName, 1)=?2 "
                                    "ORDER BY " + m_strPersonsSort,
                                    {COleVariant(upper), COleVariant(lower)});
        }
        // The rows are collected before they are shown, so a descending order is a plain reversal
        // of the ascending query.
        struct Row {
            LONG nId;
            CString strLast, strFirst, strAddress, strEmail, strSex;
            short nBirthyear, nSportSince;
        };
        std::vector<Row> rows;
        rows.reserve(static_cast<size_t>(std::max(nRows, 0)));
        // A count of 0 or below, which includes a failed query, reads no row.
        for (; nRows > 0 && !persons.IsEOF(); persons.MoveNext())
            rows.push_back({persons.m_ID, persons.m_Lastname, persons.m_Firstname, persons.m_Address, persons.m_Email,
                            persons.m_Sex, persons.m_Birthyear, persons.m_SportSince});
        if (m_bPersonsDescending)
            std::reverse(rows.begin(), rows.end());
        const CString strFemale = GetResourceString(IDS_SEX_FEMALE);
        const CString strMale = GetResourceString(IDS_SEX_MALE);
        for (const Row& r : rows) {
            const long nRow = m_personGrid.AppendEmptyRow();
            if (nRow < 0)
                break;
            CString strNumber;
            strNumber.Format("%ld", nRow + 1);
            // Column -1 is the row heading and holds a number counted from 1.
            m_personGrid.QuickSetText(-1, nRow, strNumber);
            m_personGrid.QuickSetText(0, nRow, r.strLast);
            m_personGrid.QuickSetText(1, nRow, r.strFirst);
            m_personGrid.QuickSetText(2, nRow, r.strAddress);
            m_personGrid.QuickSetText(3, nRow, r.strEmail);
            m_personGrid.QuickSetText(4, nRow, OptionalNumber(r.nBirthyear));
            m_personGrid.QuickSetText(5, nRow, r.strSex);
            m_personGrid.QuickSetText(6, nRow, OptionalNumber(r.nSportSince));
            // The state is also the index into RowStateBitmaps: 8 for the female text, 7 for the
            // male one, 0 for anything else and then without a bitmap. The comparison uses the
            // current language's texts, ignoring case.
            const UINT nState = r.strSex.CompareNoCase(strFemale) == 0 ? 8 : r.strSex.CompareNoCase(strMale) == 0 ? 7 : 0;
            m_personGrid.SetRowState(nRow, nState, TRUE);
            // The ID itself is stored in the pointer, which points to nothing and must not be
            // followed or freed. UpdateSelectedPerson and SortFiles cast it back.
            m_personGrid.SetRowData(nRow, reinterpret_cast<void*>(static_cast<INT_PTR>(r.nId)));
            if (nState != 0 && RowStateBitmaps[nState].GetSafeHandle() != nullptr)
                m_personGrid.QuickSetBitmap(-1, nRow, &RowStateBitmaps[nState]);
        }
    }
    m_personGrid.EnablePainting(TRUE);
    m_fileGrid.EnablePainting(TRUE);
    UpdateSelectedPerson(PersonGrid);
    m_personGrid.ResetSelection();
    m_personGrid.RedrawGrid();
}

void CDlgPFL_BasicData::SortPersons(int column)
{
    if (column < 0 || column >= static_cast<int>(std::size(kPersonSortColumns)))
        return;
    // Must be worked out before m_nPersonsSort changes. Another heading starts ascending; clicking
    // heading 2 three times gives ascending, descending, ascending.
    m_bPersonsDescending = column == m_nPersonsSort && !m_bPersonsDescending;
    m_nPersonsSort = column;
    m_strPersonsSort = kPersonSortColumns[column];
    FillPersonsGrid();
}

void CDlgPFL_BasicData::SortFiles(int column)
{
    if (column < 0 || column >= static_cast<int>(std::size(kFileSortColumns)))
        return;
    m_bFilesDescending = column == m_nFilesSort && !m_bFilesDescending;
    m_nFilesSort = column;
    m_strFilesSort = kFileSortColumns[column];
    // Refreshes m_selCount, which is read next. Unless exactly one person is selected there is no
    // file list to sort again, and the new order just waits for the next fill.
    m_personGrid.CountSelectedRows();
    if (m_personGrid.m_selCount == 1) {
        const long nRow = m_personGrid.GetCurrentRow();
        FillFilesGrid(static_cast<LONG>(reinterpret_cast<INT_PTR>(m_personGrid.GetRowData(nRow))));
        // Called for the file grid, so the person part is skipped and the typed fields are not
        // loaded over.
        UpdateSelectedPerson(FileGrid);
    }
}

void CDlgPFL_BasicData::UpdateSelectedPerson(int grid)
{
    // Without a window there are no grids or controls to work on.
    if (GetSafeHwnd() == nullptr)
        return;
    if (grid == PersonGrid) {
        m_personGrid.CountSelectedRows();
        const long nRow = m_personGrid.GetCurrentRow();
        // Exactly one selected row counts, and the current row must still exist, as the grid may
        // have been refilled with fewer rows.
        if (m_personGrid.m_selCount == 1 && nRow >= 0 && nRow < m_personGrid.GetNumberRows()) {
            const auto nId = static_cast<LONG>(reinterpret_cast<INT_PTR>(m_personGrid.GetRowData(nRow)));
            FillFilesGrid(nId);
            // The selected rider is the one OK takes.
            if (nId != m_nShownPersonId) {
                // Loaded only when the ID changes, so a refresh with the same row selected keeps
                // the corrections typed since.
                LoadPersonFromDatabase(nId, 0);
                m_nShownPersonId = nId;
            }
        } else {
            // With 0 the file list is only emptied.
            FillFilesGrid(0);
        }
    }
    const struct {
        CMorvexUCGrid& grid;
        int nNoRecords;
    } grids[] = {{m_personGrid, IDC_PFL_BD_NO_PERSONS}, {m_fileGrid, IDC_PFL_BD_NO_FILES}};
    for (const auto& g : grids) {
        // An empty grid is disabled and its "no records" text shown in its place; both are undone
        // as soon as there is a row.
        const BOOL bEmpty = g.grid.GetNumberRows() == 0;
        if (g.grid.IsDisabled() != bEmpty)
            g.grid.SetDisabled(bEmpty);
        g.grid.EnableWindow(!bEmpty);
        if (CWnd* pText = GetDlgItem(g.nNoRecords)) {
            pText->ShowWindow(bEmpty ? SW_SHOW : SW_HIDE);
            pText->Invalidate(FALSE);
        }
    }
    const CString strDeviceType =
        g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(m_strSubDeviceType) : CString();
    // The sub-device fields are hidden when OpenByDeviceType gives exactly 1 for this device type,
    // and also when the set is missing.
    const bool bSubDevice =
        g_pMPA_SubDevicesSet != nullptr && g_pMPA_SubDevicesSet->OpenByDeviceType(strDeviceType) != 1;
    for (int nId : {IDC_PFL_BD_SUBDEVICE_LABEL, IDC_PFL_BD_SUBDEVICE})
        if (CWnd* pWnd = GetDlgItem(nId))
            pWnd->ShowWindow(bSubDevice ? SW_SHOW : SW_HIDE);
    // In a crew of one the position says nothing, so it is hidden.
    for (int nId : {IDC_PFL_BD_POSITION_LABEL, IDC_PFL_BD_POSITION})
        if (CWnd* pWnd = GetDlgItem(nId))
            pWnd->ShowWindow(m_nPersonCount != 1 ? SW_SHOW : SW_HIDE);
    ShowDevicePage();
}

// ---- The file grid --------------------------------------------------------

void CDlgPFL_BasicData::FillFilesGrid(LONG nPersonId)
{
    CWaitCursor wait;
    m_fileGrid.EnablePainting(FALSE);
    m_fileGrid.RemoveAllRows();
    CDaoDatabase* pDatabase = PersonalsDatabase();
    // 0 stands for nobody: the list stays empty, but the painting is still switched on again
    // below.
    if (nPersonId != 0 && pDatabase != nullptr) {
        CMPE_FLsSet files(pDatabase);
        const int nRows = files.OpenSql(
            "SELECT * FROM [FLs] WHERE PersonID = ?1 AND FILETYPE = 'FILETYPE_PFL' ORDER BY " + m_strFilesSort,
            {COleVariant(nPersonId)});
        struct Row {
            COleDateTime date;
            CString strSubDeviceType, strFileName;
            short nGroup;
            LONG nId;
        };
        std::vector<Row> rows;
        // The query returns the person's files of each sub-device; those of other sub-devices are
        // dropped here, before the rows are numbered.
        for (; nRows > 0 && !files.IsEOF(); files.MoveNext())
            if (files.m_SubDeviceType == m_strSubDeviceType)
                rows.push_back({files.m_Date, files.m_SubDeviceType, files.m_FileName, files.m_Group, files.m_ID});
        if (m_bFilesDescending)
            std::reverse(rows.begin(), rows.end());
        for (const Row& r : rows) {
            const long nRow = m_fileGrid.AppendEmptyRow();
            if (nRow < 0)
                break;
            CString strText;
            strText.Format("%ld", nRow + 1);
            m_fileGrid.QuickSetText(-1, nRow, strText);
            m_fileGrid.QuickSetText(0, nRow, DatePart(r.date));
            m_fileGrid.QuickSetText(1, nRow, TimePart(r.date));
            m_fileGrid.QuickSetText(2, nRow,
                                    g_pMPA_SubDevicesSet != nullptr
                                        ? g_pMPA_SubDevicesSet->GetSubDeviceName(r.strSubDeviceType)
                                        : r.strSubDeviceType);
            strText.Format("%d", r.nGroup);
            m_fileGrid.QuickSetText(3, nRow, strText);
            // LoadPersonFromSelectedFile reads the name back from column 4, so the two places must
            // change together.
            m_fileGrid.QuickSetText(4, nRow, r.strFileName);
            strText.Format("%ld", static_cast<long>(r.nId));
            m_fileGrid.QuickSetText(5, nRow, strText);
            m_fileGrid.SetRowState(nRow, 0, TRUE);
        }
    }
    m_fileGrid.EnablePainting(TRUE);
    m_fileGrid.ResetSelection();
    m_fileGrid.RedrawGrid();
}

// ---- Taking a person from the database or a file -------------------------

void CDlgPFL_BasicData::LoadPersonFromDatabase(INT_PTR personId, int)
{
    // Emptied first, so a person without a row or files shows empty fields and not the previous
    // person's values. The result stays in the fields; the slot's person gets it when the slot is
    // next stored.
    ResetPersonFields();
    CDaoDatabase* pDatabase = PersonalsDatabase();
    if (pDatabase == nullptr)
        return;
    const COleVariant id(static_cast<LONG>(personId));
    // 0 counts as not set for both values, so they show as empty when the query finds no row.
    short nPersonHeight = 0;
    float fPersonWeight = 0.0f;
    CMPE_PersonsSet persons(pDatabase);
    if (persons.OpenSql("SELECT * FROM [PERSONS] WHERE ID = ?1", {id}) > 0) {
        m_strLastName = persons.m_Lastname;
        m_strFirstName = persons.m_Firstname;
        m_strAddress = persons.m_Address;
        m_strEmail = persons.m_Email;
        m_strSex = persons.m_Sex;
        // UpdateData(FALSE) does not touch the sex list, so the selection is made here.
        SelectSex(m_strSex);
        m_strSportSince = OptionalNumber(persons.m_SportSince);
        m_strBirthyear = OptionalNumber(persons.m_Birthyear);
        nPersonHeight = persons.m_Height;
        fPersonWeight = persons.m_Weight;
    }
    persons.Close();

    // The newest file of any sub-device, then the person's own row.
    CMPE_FLsSet files(pDatabase);
    short nHeight = nPersonHeight;
    float fWeight = fPersonWeight;
    // Sorted by ascending date, so the last row read is the newest and its values remain after the
    // loop.
    if (files.OpenSql("SELECT * FROM [FLs] WHERE PERSONID = ?1 AND FILETYPE = 'FILETYPE_PFL' ORDER BY DATE", {id}) > 0) {
        short nFileHeight = 0;
        float fFileWeight = 0.0f;
        for (; !files.IsEOF(); files.MoveNext()) {
            nFileHeight = files.m_Height;
            fFileWeight = files.m_Weight;
        }
        // Height and weight are judged apart. With 182 in the person's row and files of 178 and
        // then 180, 180 is shown; if the newest file has no height, 182 is shown and the 178 is
        // not looked at.
        if (!OptionalHeight(nFileHeight).IsEmpty())
            nHeight = nFileHeight;
        if (!OptionalWeight(fFileWeight).IsEmpty())
            fWeight = fFileWeight;
    }
    files.Close();
    m_strHeight = OptionalHeight(nHeight);
    m_strWeight = OptionalWeight(fWeight);

    CPFL_BasicDataSubDlg* pPage = DevicePage();
    // This time the sub-device must match as well, because the special fields are handed to the
    // page of this sub-device.
    if (files.OpenSql("SELECT * FROM [FLs] WHERE PERSONID = ?1 AND FILETYPE = 'FILETYPE_PFL' AND SUBDEVICETYPE = ?2 "
                      "ORDER BY DATE",
                      {id, COleVariant(m_strSubDeviceType)}) > 0) {
        // Each row overwrites the last, leaving the bytes of the newest file. Without such a file
        // the page keeps the fields reset at the start.
        CByteArray newest;
        for (; !files.IsEOF(); files.MoveNext())
            newest.Copy(files.m_SpecialFields);
        if (pPage != nullptr)
            pPage->LoadSpecialFields(newest);
    }
    files.Close();
    UpdateData(FALSE);
    if (pPage != nullptr) {
        pPage->ShowFields();
        pPage->Invalidate();
    }
}

void CDlgPFL_BasicData::LoadPersonFromSelectedFile()
{
    const long nRow = m_fileGrid.GetCurrentRow();
    // No current row, or one left over from a longer list, loads nothing and leaves the fields as
    // they are.
    if (nRow >= 0 && nRow < m_fileGrid.GetNumberRows())
        LoadPersonFromFile(m_fileGrid.QuickGetText(4, nRow));
}

void CDlgPFL_BasicData::LoadPersonFromFile(const CString& strFileName)
{
    // The fields are emptied before the name is checked, so a refused name or a file that cannot
    // be opened leaves no values of another person.
    ResetPersonFields();
    // A row's name may point anywhere; only the folder's own files open.
    if (!CMPE_FLsSet::IsPlainFileName(strFileName)) {
        CString text;
        text.Format(GetResourceString(IDS_FILE_DOESNT_EXIST), strFileName.GetString());
        ShowInfoMessage(text, this, FALSE);
        return;
    }
    // The name is simply appended to the folder, so it must have passed the check above.
    const CString strPath = PersonalFilesDirectory + strFileName;
    try {
        CDaoDatabase file;
        file.Open(strPath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        CPFL_GeneralSet general(&file);
        general.SetDefaultDBName(strPath);
        // Only the first row of [GENERAL] is read.
        if (general.OpenSql("SELECT * FROM [GENERAL]") > 0) {
            m_strLastName = general.m_LastName;
            m_strFirstName = general.m_FirstName;
            m_strAddress = general.m_Address;
            m_strEmail = general.m_Email;
            m_strSex = general.m_Sex;
            SelectSex(m_strSex);
            m_strSportSince = OptionalNumber(general.m_SportSince);
            m_strBirthyear = OptionalNumber(general.m_Birthyear);
            m_strHeight = OptionalHeight(general.m_Height);
            m_strWeight = OptionalWeight(general.m_Weight);
            m_strComment = general.m_Comment;
            if (CPFL_BasicDataSubDlg* pPage = DevicePage()) {
                pPage->LoadSpecialFields(general.m_SpecialFields);
                pPage->ShowFields();
            }
        }
        general.Close();
        file.Close();
    } catch (CException* e) {
        ReportAndDelete(e);
    }
    // Also reached after an error, so the controls show the strings as they are then: empty, if
    // the file could not be opened.
    UpdateData(FALSE);
    if (CPFL_BasicDataSubDlg* pPage = DevicePage())
        pPage->Invalidate();
}

// ---- OK and Cancel ---------------------------------------------------------

UINT CDlgPFL_BasicData::CheckNumberFields(int, int& nFocus, CString& strFieldName) const
{
    // Years are measured from the dialog's date and not from today. With a date in 2015, a birth
    // year from 1895 to 2015 is accepted.
    const int nYear = (m_dtDate.GetStatus() == COleDateTime::valid ? m_dtDate : COleDateTime::GetCurrentTime()).GetYear();
    int nHeight = 0;
    // Works on the member strings, so UpdateData(TRUE) must have run. Returns the message's
    // resource id with the field to focus, or 0 when the numbers are in order.
    if (!ReadWholeNumber(m_strHeight, nHeight) || nHeight < kLowestHeight || nHeight > kHighestHeight) {
        nFocus = IDC_PFL_BD_HEIGHT;
        return IDS_PFL_HEIGHT_NOT_FILLED;
    }
    double dWeight = 0.0;
    if (!ReadDecimal(m_strWeight, dWeight) || dWeight < kLowestWeight || dWeight > kHighestWeight) {
        nFocus = IDC_PFL_BD_WEIGHT;
        return IDS_PFL_WEIGHT_NOT_FILLED;
    }
    // The label names the field in the message, in the dialog's language.
    auto name = [&](std::initializer_list<int> labels) {
        // Takes the first label that exists and has a text, then cuts colons and blanks from its
        // end: "Birth year: " becomes "Birth year".
        CString text;
        for (int nId : labels)
            if (const CWnd* pLabel = GetDlgItem(nId); pLabel != nullptr && text.IsEmpty())
                pLabel->GetWindowText(text);
        text.TrimRight(": ");
        return text;
    };
    // An empty birth year is allowed and leaves -1, which the next check reads as unknown.
    int nBirthyear = -1;
    if (!m_strBirthyear.IsEmpty() &&
        (!ReadWholeNumber(m_strBirthyear, nBirthyear) || nBirthyear < nYear - kOldestAge || nBirthyear > nYear)) {
        nFocus = IDC_PFL_BD_BIRTHYEAR;
        strFieldName = name({IDC_PFL_BD_BIRTHYEAR_LABEL});
        return IDS_PFL_FIELD_NOT_FILLED;
    }
    // Not before the birth, when that is known.
    int nSince = 0;
    // Someone born in 1990 can have started in 1990 at the earliest. With no birth year and a date
    // in 2015 the limit is 2015 - 120 = 1895.
    const int nEarliest = nBirthyear > 0 ? nBirthyear : nYear - kOldestAge;
    if (!m_strSportSince.IsEmpty() &&
        (!ReadWholeNumber(m_strSportSince, nSince) || nSince < nEarliest || nSince > nYear)) {
        nFocus = IDC_PFL_BD_SPORTSINCE;
        strFieldName = name({IDC_PFL_BD_SPORTSINCE_LABEL, IDC_PFL_BD_SPORTSINCE_LABEL_S});
        return IDS_PFL_FIELD_NOT_FILLED;
    }
    return 0;
}

BOOL CDlgPFL_BasicData::ValidatePersons()
{
    for (int i = 0; i < m_nPersonCount; ++i) {
        // Each slot is brought into the dialog to be checked, which also stores the one being
        // left. On a fault the dialog stays on the slot concerned, ready for the correction.
        SwitchPerson(m_personTab.GetCurSel(), i);
        UpdateData(TRUE);
        UINT nMessage = 0;
        int nFocus = 0;
        CString strPageText;
        BOOL bWholeText = FALSE;
        CPFL_BasicDataSubDlg* pPage = DevicePage();
        // The first fault found decides the message, so the order of these tests is the order in
        // which the user is led through the fields.
        if (m_strLastName.IsEmpty()) {
            nMessage = IDS_PFL_LASTNAME_NOT_FILLED;
            nFocus = IDC_PFL_BD_LASTNAME;
        } else if (m_strFirstName.IsEmpty()) {
            nMessage = IDS_PFL_FIRSTNAME_NOT_FILLED;
            nFocus = IDC_PFL_BD_FIRSTNAME;
        } else if (m_strHeight.IsEmpty()) {
            nMessage = IDS_PFL_HEIGHT_NOT_FILLED;
            nFocus = IDC_PFL_BD_HEIGHT;
        } else if (m_strWeight.IsEmpty()) {
            nMessage = IDS_PFL_WEIGHT_NOT_FILLED;
            nFocus = IDC_PFL_BD_WEIGHT;
        } else if ((nMessage = CheckNumberFields(i, nFocus, strPageText)) != 0) {
            // The field's name was written for the general message.
        } else if (pPage != nullptr && !pPage->IsValid()) {
            // The page supplies either a complete message or just a field's name; bWholeText tells
            // which. nFocus stays 0, so no field of this dialog is picked.
            nMessage = IDS_PFL_FIELD_NOT_FILLED;
            bWholeText = pPage->GetErrorText(strPageText);
        } else {
            continue;
        }
        CString text;
        // The general message takes the field's name and then the member's number, the others just
        // the number. It counts from 1, so slot 0 is reported as 1.
        if (nMessage != IDS_PFL_FIELD_NOT_FILLED)
            text.Format(GetResourceString(nMessage), i + 1);
        else if (bWholeText)
            text = strPageText;
        else
            text.Format(GetResourceString(nMessage), strPageText.GetString(), i + 1);
        ShowInfoMessage(text, this, FALSE);
        if (CWnd* pField = nFocus != 0 ? GetDlgItem(nFocus) : nullptr)
            GotoDlgCtrl(pField);
        return FALSE;
    }
    return TRUE;
}

void CDlgPFL_BasicData::OnOK()
{
    // What was typed last is still only in the controls, and in a crew of one no switch would ever
    // store it.
    StorePersonFields(m_personTab.GetCurSel());
    if (!ValidatePersons())
        return;
    // In other modes the result is just the filled persons in the caller's vector; no file or row
    // is written.
    if (m_nMode != ModeCreateFiles) {
        EndDialog(IDOK);
        return;
    }
    switch (CreatePersonalFiles()) {
    case FilesResult::CopyFailed:
        // Nothing of this OK is left: the dialog ends as Cancel does.
        OnCancel();
        return;
    // The files made so far are already deleted and the error is reported. The dialog stays open
    // with its entries for another try.
    case FilesResult::WriteFailed:
        return;
    case FilesResult::Created:
        break;
    }
    // The rows come after the files, so that a row is not written for a file that could not be
    // made. If the rows fail, the files are removed again and the dialog stays open.
    if (!WritePersonRows()) {
        DeleteNewFiles();
        return;
    }
    // Forgotten without deleting: from here on the files stay.
    m_newFiles.clear();
    EndDialog(IDOK);
}

void CDlgPFL_BasicData::DeletePersons()
{
    if (m_pPersons == nullptr)
        return;
    for (CMOPFL_Person* pPerson : *m_pPersons)
        delete pPerson;
    // The vector belongs to the caller and lives on, so it must not keep pointers to deleted
    // persons.
    m_pPersons->clear();
}

void CDlgPFL_BasicData::OnCancel()
{
    // After a cancel the caller finds an empty vector.
    DeletePersons();
    CMorvexMultipageDlg::OnCancel();
}

// ---- Painting ---------------------------------------------------------------

void CDlgPFL_BasicData::OnPaint()
{
    // The standard painting runs first and validates the window; the texts are invalidated after
    // it, so they are drawn later and end up on top.
    Default();
    // The texts stay above the grids they stand in for.
    for (int nId : {IDC_PFL_BD_NO_PERSONS, IDC_PFL_BD_NO_FILES})
        if (CWnd* pText = GetDlgItem(nId); pText != nullptr && pText->IsWindowVisible())
            pText->Invalidate(FALSE);
}

HBRUSH CDlgPFL_BasicData::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const int nId = pWnd != nullptr ? pWnd->GetDlgCtrlID() : 0;
    if (std::find(std::begin(kTransparentIds), std::end(kTransparentIds), nId) != std::end(kTransparentIds)) {
        pDC->SetBkMode(TRANSPARENT);
        // A null brush leaves the background as it is. It is a stock object and needs no deletion.
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    return CMorvexMultipageDlg::OnCtlColor(pDC, pWnd, nCtlColor);
}

// ---- New personal files from the template ----------------------------------

namespace {

// The new file's [GENERAL] row and its version; a database error reaches
// the caller.
void WriteNewPersonalFile(const CString& strPath, const CMOPFL_Person& person, const CString& strSubDeviceType)
{
    CDaoDatabase file;
    file.Open(strPath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
    CPFL_GeneralSet general(&file);
    general.SetDefaultDBName(strPath);
    // Whatever rows came with the template are removed, so the new file has exactly one.
    file.Execute("DELETE FROM [GENERAL]");
    general.AddNew();
    general.SetFieldIfExists("FirstName", person.m_strFirstName, FALSE);
    general.SetFieldIfExists("LastName", person.m_strLastName, FALSE);
    // SetFieldIfExists passes over columns the file lacks. The date and the bytes are written as
    // variants through SetFieldValue, so their columns are tested by hand.
    if (general.FieldExists("Date"))
        general.SetFieldValue("Date", COleVariant(person.GetDate()));
    general.SetFieldIfExists("Address", person.m_strAddress, FALSE);
    general.SetFieldIfExists("Email", person.m_strEmail, FALSE);
    general.SetFieldIfExists("Height", IntToStr(person.m_nHeight, 10), FALSE);
    general.SetFieldIfExists("Weight", DoubleToStr(person.m_fWeight, 10, -1), FALSE);
    // An unset year goes in as -1, which OptionalNumber turns back into an empty field when the
    // file is read.
    general.SetFieldIfExists("Birthyear", IntToStr(person.m_nBirthyear, 10), FALSE);
    general.SetFieldIfExists("Sex", person.m_strSex, FALSE);
    general.SetFieldIfExists("SportSince", IntToStr(person.m_nSportSince, 10), FALSE);
    general.SetFieldIfExists("Group", IntToStr(person.GetGroup(), 10), FALSE);
    general.SetFieldIfExists("SubDeviceType", strSubDeviceType, FALSE);
    general.SetFieldIfExists("Comment", person.m_strComment, FALSE);
    if (general.FieldExists("SpecialFields"))
        general.SetFieldValue("SpecialFields", COleVariant(person.m_specialFieldsBytes));
    general.SetFieldIfExists("JustMonitor", "0", FALSE);
    general.Update();
    general.Close();

    CString strVersion;
    // The copied file is stamped with the current version of its kind. This updates an existing
    // '_Version_' row and adds none.
    FormatDatabaseVersion(strVersion, DatabaseKindPersonalFile);
    file.Execute("UPDATE [_MorvexInfo_] SET [Value] = ?1 WHERE [Description] = '_Version_'",
                 {COleVariant(strVersion)});
    file.Close();
}

}  // namespace

void CDlgPFL_BasicData::DeleteNewFiles()
{
    for (const CString& strPath : m_newFiles)
        DeleteFile(strPath);
    // Cleared so that a second call cannot delete a file of the same name made later.
    m_newFiles.clear();
    if (m_pPersons == nullptr)
        return;
    // The persons must not go on naming files that are gone; the empty name marks them as having
    // none.
    const CString strNoFile;
    for (CMOPFL_Person* pPerson : *m_pPersons)
        pPerson->SetValueById(PFLPERSON_FILENAME, &strNoFile, FALSE);
}

CDlgPFL_BasicData::FilesResult CDlgPFL_BasicData::CreatePersonalFiles()
{
    m_newFiles.clear();
    if (m_pPersons == nullptr)
        return FilesResult::Created;
    const CString strTemplate = GetPersonalFileTemplatePath();
    for (CMOPFL_Person* pPerson : *m_pPersons) {
        // WritePersonRows passes over persons where this is not 0, so each one handled here gets
        // its rows.
        pPerson->m_nFurtherWord = 0;
        const CString strName = pPerson->GetDefaultFileName();
        const CString strPath = PersonalFilesDirectory + strName;
        // TRUE makes the copy fail when the file exists, so an earlier file of the same name is
        // never overwritten.
        if (!CopyFile(strTemplate, strPath, TRUE)) {
            // The crew's earlier files of this OK go too.
            DeleteNewFiles();
            ShowInfoMessageById(IDS_FILE_SAME_DATA_EXISTS, this, FALSE);
            return FilesResult::CopyFailed;
        }
        // Noted before the file is written to, so that a failed write deletes this copy as well.
        m_newFiles.push_back(strPath);
        pPerson->SetValueById(PFLPERSON_FILENAME, &strName, FALSE);
        try {
            WriteNewPersonalFile(strPath, *pPerson, m_strSubDeviceType);
        } catch (CException* e) {
            ReportAndDelete(e);
            DeleteNewFiles();
            return FilesResult::WriteFailed;
        }
    }
    return FilesResult::Created;
}

BOOL CDlgPFL_BasicData::WritePersonRows()
{
    CDaoDatabase* pDatabase = PersonalsDatabase();
    // Without persons there is nothing to write, which counts as success; persons without a
    // database are a failure.
    if (pDatabase == nullptr || m_pPersons == nullptr)
        return m_pPersons == nullptr;
    // Tells the handler below whether BeginTrans went through, since only then is there something
    // to roll back.
    bool bInTransaction = false;
    try {
        pDatabase->BeginTrans();
        bInTransaction = true;
        for (CMOPFL_Person* pPerson : *m_pPersons) {
            if (pPerson->m_nFurtherWord != 0)
                continue;
            // A person is recognised by last and first name together. Other fields, such as the
            // address or birth year, are overwritten with the new values when the names match.
            const std::vector<COleVariant> names = {COleVariant(pPerson->m_strLastName),
                                                    COleVariant(pPerson->m_strFirstName)};
            // Of two rows with the same names the older one is the person.
            const char* const kByNames = "SELECT * FROM [PERSONS] WHERE LastName = ?1 AND FirstName = ?2 ORDER BY ID";
            CMPE_PersonsSet persons(pDatabase);
            CString strError;
            const int nFound = persons.OpenSql(kByNames, names, FALSE, &strError);
            // A failed query is turned into an exception so that it takes the same way out as the
            // others, through the rollback.
            if (nFound < 0)
                AfxThrowDaoException(0, strError);
            if (nFound == 0)
                persons.AddNew();
            else
                persons.Edit();
            persons.SetFieldIfExists("FirstName", pPerson->m_strFirstName, FALSE);
            persons.SetFieldIfExists("LastName", pPerson->m_strLastName, FALSE);
            persons.SetFieldIfExists("Address", pPerson->m_strAddress, FALSE);
            persons.SetFieldIfExists("Email", pPerson->m_strEmail, FALSE);
            persons.SetFieldIfExists("Birthyear", IntToStr(pPerson->m_nBirthyear, 10), FALSE);
            persons.SetFieldIfExists("Sex", pPerson->m_strSex, FALSE);
            persons.SetFieldIfExists("SportSince", IntToStr(pPerson->m_nSportSince, 10), FALSE);
            persons.Update();
            persons.Close();
            // After Update the recordset does not stand on an added row, so the query runs again
            // to get its ID. The same order by ID finds the row just edited or added.
            if (persons.OpenSql(kByNames, names, FALSE, &strError) <= 0)
                AfxThrowDaoException(0, strError);
            const LONG nPersonId = persons.m_ID;
            persons.Close();

            CMPE_FLsSet files(pDatabase);
            // No row is expected for ID -1: the recordset is opened empty, just to add to it. A
            // file row is added on each OK, even for a known person.
            if (files.OpenSql("SELECT * FROM [FLs] WHERE [ID] = -1", FALSE, &strError) < 0)
                AfxThrowDaoException(0, strError);
            files.AddNew();
            files.SetFieldIfExists("PersonID", IntToStr(nPersonId, 10), FALSE);
            files.SetFieldIfExists("FileType", GetFileTypeName(FILETYPE_PFL), FALSE);
            if (files.FieldExists("Date"))
                files.SetFieldValue("Date", COleVariant(pPerson->GetDate()));
            files.SetFieldIfExists("Height", IntToStr(pPerson->m_nHeight, 10), FALSE);
            files.SetFieldIfExists("Weight", DoubleToStr(pPerson->m_fWeight, 10, -1), FALSE);
            files.SetFieldIfExists("SubDeviceType", m_strSubDeviceType, FALSE);
            files.SetFieldIfExists("Group", IntToStr(pPerson->GetGroup(), 10), FALSE);
            // The name set by CreatePersonalFiles is used; the default name stands in when it is
            // empty.
            const CString strName =
                pPerson->GetFileName().IsEmpty() ? pPerson->GetDefaultFileName() : pPerson->GetFileName();
            files.SetFieldIfExists("FileName", strName, FALSE);
            if (files.FieldExists("SpecialFields"))
                files.SetFieldValue("SpecialFields", COleVariant(pPerson->m_specialFieldsBytes));
            files.Update();
            files.Close();
        }
        pDatabase->CommitTrans();
        // Cleared after the commit, so a finished transaction is not rolled back.
        bInTransaction = false;
    } catch (CException* e) {
        if (bInTransaction) {
            try {
                // Rolled back before the message appears, so the transaction does not stay open
                // while the user reads it. An error of the rollback itself is dropped in favour of
                // the first one, which tells the cause.
                pDatabase->Rollback();
            } catch (CException* eRollback) {
                eRollback->Delete();
            }
        }
        ReportAndDelete(e);
        return FALSE;
    }
    return TRUE;
}
