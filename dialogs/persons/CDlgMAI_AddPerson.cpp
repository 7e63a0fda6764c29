/*
 * Takes a person's details from a dialog and stores them as a new or updated [PERSONS] row.
 * DoDataExchange links the controls with the string members, OnOK reads and checks them, and
 * WritePerson looks up the name and writes inside one DAO transaction. OnOK closes the dialog with
 * IDOK only when that transaction was committed.
 */
#include "dialogs/persons/CDlgMAI_AddPerson.h"

#include "db/CMOTable.h"
#include "db/CMPE_PersonsSet.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/DDX.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CDlgMAI_AddPerson, CMorvexDialog)

BEGIN_MESSAGE_MAP(CDlgMAI_AddPerson, CMorvexDialog)
    ON_EN_CHANGE(IDC_MAI_AP_LASTNAME, &CDlgMAI_AddPerson::OnNameChange)
    ON_EN_CHANGE(IDC_MAI_AP_FIRSTNAME, &CDlgMAI_AddPerson::OnNameChange)
END_MESSAGE_MAP()

CDlgMAI_AddPerson::CDlgMAI_AddPerson(CWnd* pParent) : CMorvexDialog(IDD_MAI_ADDPERSON, pParent, FALSE)
{
    SetCentredOverOwner();
}

void CDlgMAI_AddPerson::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    // The controls are attached before the text exchange; OnInitDialog and OnOK later use these
    // members for limits and focus.
    DDX_Control(pDX, IDC_MAI_AP_LASTNAME, m_lastName);
    DDX_Control(pDX, IDC_MAI_AP_FIRSTNAME, m_firstName);
    DDX_Control(pDX, IDC_MAI_AP_HEIGHT, m_height);
    DDX_Control(pDX, IDC_MAI_AP_WEIGHT, m_weight);
    DDX_Control(pDX, IDC_MAI_AP_BIRTHYEAR, m_birthyear);
    DDX_Control(pDX, IDC_MAI_AP_SPORTSINCE, m_sportSince);
    DDX_Control(pDX, IDC_MAI_AP_SEX, m_sex);
    DDX_Text(pDX, IDC_MAI_AP_LASTNAME, m_strLastName);
    DDX_Text(pDX, IDC_MAI_AP_FIRSTNAME, m_strFirstName);
    DDX_Text(pDX, IDC_MAI_AP_ADDRESS, m_strAddress);
    DDX_Text(pDX, IDC_MAI_AP_EMAIL, m_strEmail);
    DDX_CBString(pDX, IDC_MAI_AP_SEX, m_strSex);
    DDX_Text(pDX, IDC_MAI_AP_HEIGHT, m_strHeight);
    DDX_Text(pDX, IDC_MAI_AP_WEIGHT, m_strWeight);
    DDX_Text(pDX, IDC_MAI_AP_BIRTHYEAR, m_strBirthyear);
    DDX_Text(pDX, IDC_MAI_AP_SPORTSINCE, m_strSportSince);
}

BOOL CDlgMAI_AddPerson::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    // The base call above has run the first data exchange, so the control members are attached to
    // their windows from here on.
    m_lastName.SetLimitText(50);
    m_firstName.SetLimitText(50);
    m_height.SetLimitText(3);
    m_weight.SetLimitText(5);
    m_birthyear.SetLimitText(4);
    m_sportSince.SetLimitText(4);
    m_sex.ResetContent();
    m_sex.AddString(GetResourceString(IDS_SEX_MALE));
    m_sex.AddString(GetResourceString(IDS_SEX_FEMALE));
    m_sex.SetCurSel(0);
    // Repeated because the exchange in the base call ran before the combo box had entries that
    // m_strSex could match.
    UpdateData(FALSE);
    m_lastName.SetFocus();
    // FALSE tells Windows that the focus has been set here; with TRUE it would move to the default
    // control.
    return FALSE;
}

void CDlgMAI_AddPerson::OnNameChange()
{
    SetModified(TRUE);
}

void CDlgMAI_AddPerson::OnOK()
{
    // If the exchange fails, the dialog stays open and nothing is written.
    if (!UpdateData(TRUE))
        return;
    // Trimmed before the tests and the lookup, so a name of blanks counts as empty and stray
    // blanks at the ends do not create a second row for the same person.
    m_strLastName.Trim();
    m_strFirstName.Trim();
    if (m_strLastName.IsEmpty()) {
        ShowInfoMessage(GetResourceString(IDS_MAI_AP_LASTNAME_NOT_FILLED), this, FALSE);
        m_lastName.SetFocus();
        return;
    }
    if (m_strFirstName.IsEmpty()) {
        ShowInfoMessage(GetResourceString(IDS_MAI_AP_FIRSTNAME_NOT_FILLED), this, FALSE);
        m_firstName.SetFocus();
        return;
    }
    // A failed write ends as cancelled: the caller's list has nothing new.
    EndDialog(WritePerson() ? IDOK : IDCANCEL);
}

BOOL CDlgMAI_AddPerson::WritePerson()
{
    CDaoDatabase* pDatabase = g_pMPE_PersonsSet != nullptr ? g_pMPE_PersonsSet->m_pDatabase : nullptr;
    if (pDatabase == nullptr)
        return FALSE;
    // Tells the handler below whether BeginTrans succeeded, as a rollback without an open
    // transaction would itself fail.
    BOOL bStarted = FALSE;
    try {
        pDatabase->BeginTrans();
        bStarted = TRUE;
        // A recordset of its own on the shared database, so the query does not move the record
        // position of g_pMPE_PersonsSet.
        CMPE_PersonsSet persons(pDatabase);
        // With several rows of the names the one of the lowest ID is the
        // person, as the basic-data dialog takes it.
        const int nFound = persons.OpenSql("SELECT * FROM [PERSONS] WHERE LastName = ?1 AND FirstName = ?2 ORDER BY ID",
                                           {COleVariant(m_strLastName), COleVariant(m_strFirstName)});
        // A negative count means the query failed, unlike 0, which means that nobody has this
        // name; treating both alike would add a row after an error.
        if (nFound < 0) {
            // The lookup has shown DAO's box.
            pDatabase->Rollback();
            return FALSE;
        }
        // No match adds a row. One or more matches edit the record the set stands on after
        // opening, so with IDs 4, 9 and 12 it is 4.
        if (nFound == 0)
            persons.AddNew();
        else
            persons.Edit();
        // Adding and editing share these assignments. On an edit the dialog's values are passed
        // without a look at the stored ones, and blank boxes are passed too.
        persons.SetFieldIfExists("LastName", m_strLastName, FALSE);
        persons.SetFieldIfExists("FirstName", m_strFirstName, FALSE);
        persons.SetFieldIfExists("Address", m_strAddress, FALSE);
        persons.SetFieldIfExists("Email", m_strEmail, FALSE);
        persons.SetFieldIfExists("Sex", m_strSex, FALSE);
        persons.SetFieldIfExists("Height", m_strHeight, FALSE);
        persons.SetFieldIfExists("Weight", m_strWeight, FALSE);
        persons.SetFieldIfExists("Birthyear", m_strBirthyear, FALSE);
        persons.SetFieldIfExists("SportSince", m_strSportSince, FALSE);
        // Update has to come before Close, since DAO discards a pending edit when the recordset is
        // closed.
        persons.Update();
        persons.Close();
        pDatabase->CommitTrans();
        return TRUE;
    } catch (CException* e) {
        if (bStarted) {
            // A second exception from the rollback is deleted here, so that it cannot escape the
            // handler and the first one is still reported as the cause.
            try {
                pDatabase->Rollback();
            } catch (CException* e2) {
                e2->Delete();
            }
        }
        e->ReportError();
        // MFC exceptions are caught by pointer and must be deleted by the handler that ends them,
        // after the report has used the object.
        e->Delete();
        return FALSE;
    }
}
