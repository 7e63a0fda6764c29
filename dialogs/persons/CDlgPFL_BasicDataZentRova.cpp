/*
 * Builds the pages of the two bike models, which differ here only in the dialog template each
 * passes to the shared base with its host.
 */
#include "dialogs/persons/CDlgPFL_BasicDataZentRova.h"

#include "res/resource.h"

IMPLEMENT_DYNAMIC(CDlgPFL_BasicDataZentRova, CPFL_BasicDataSubDlg)

CDlgPFL_BasicDataZentRova::CDlgPFL_BasicDataZentRova(CMorvexMultipageDlg* pHost)
    : CPFL_BasicDataSubDlg(IDD_PFL_BASICDATA_ZENTROVA, pHost)
{
}

IMPLEMENT_DYNAMIC(CDlgPFL_BasicDataZentRovaB, CPFL_BasicDataSubDlg)

CDlgPFL_BasicDataZentRovaB::CDlgPFL_BasicDataZentRovaB(CMorvexMultipageDlg* pHost)
    : CPFL_BasicDataSubDlg(IDD_PFL_BASICDATA_ZENTROVA_B, pHost)
{
}
