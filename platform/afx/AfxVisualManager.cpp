/*
 * Remembers which visual manager class is the default and hands out at most one live instance of
 * it. SetDefaultManager stores the class and drops the instance, and GetInstance builds the next
 * one only when asked. The Office 2007 style is a separate value that is stored and read back
 * without touching the instance or repainting.
 */
#include "platform/afx/AfxVisualManager.h"

#include "platform/user/Windows.h"

#include <memory>

IMPLEMENT_DYNCREATE(CMFCVisualManager, CObject)
IMPLEMENT_DYNCREATE(CMFCVisualManagerOfficeXP, CMFCVisualManager)
IMPLEMENT_DYNCREATE(CMFCVisualManagerWindows, CMFCVisualManagerOfficeXP)
IMPLEMENT_DYNCREATE(CMFCVisualManagerOffice2003, CMFCVisualManagerOfficeXP)
IMPLEMENT_DYNCREATE(CMFCVisualManagerVS2005, CMFCVisualManagerOffice2003)
IMPLEMENT_DYNCREATE(CMFCVisualManagerOffice2007, CMFCVisualManagerOffice2003)

namespace {

// GUI-thread state, like the windows the managers would paint.
CRuntimeClass* g_pDefaultManager = RUNTIME_CLASS(CMFCVisualManager);
std::unique_ptr<CMFCVisualManager> g_pInstance;
CMFCVisualManagerOffice2007::Style g_office2007Style = CMFCVisualManagerOffice2007::Office2007_LunaBlue;

}  // namespace

void CMFCVisualManager::SetDefaultManager(CRuntimeClass* pRTI)
{
    if (pRTI == nullptr)
        pRTI = RUNTIME_CLASS(CMFCVisualManager);
    // GetInstance creates through this class pointer, so a class without a create function is
    // turned away along with classes outside the family.
    if (!pRTI->IsDerivedFrom(RUNTIME_CLASS(CMFCVisualManager)) || pRTI->m_pfnCreateObject == nullptr)
        return;
    g_pDefaultManager = pRTI;
    // Deletes the old manager, so pointers got from GetInstance earlier must not be used after
    // this call.
    g_pInstance.reset();
    RedrawAll();
}

CRuntimeClass* CMFCVisualManager::GetDefaultManager()
{
    return g_pDefaultManager;
}

CMFCVisualManager* CMFCVisualManager::GetInstance()
{
    if (!g_pInstance)
        g_pInstance.reset(static_cast<CMFCVisualManager*>(g_pDefaultManager->CreateObject()));
    return g_pInstance.get();
}

void CMFCVisualManager::DestroyInstance(BOOL /*bAutoDestroyOnly*/)
{
    g_pInstance.reset();
}

void CMFCVisualManager::RedrawAll()
{
    for (HWND hwnd = GetTopWindow(nullptr); hwnd != nullptr; hwnd = GetWindow(hwnd, GW_HWNDNEXT))
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

BOOL CMFCVisualManagerOffice2007::SetStyle(Style style, LPCTSTR /*lpszPath*/)
{
    g_office2007Style = style;
    return TRUE;
}

CMFCVisualManagerOffice2007::Style CMFCVisualManagerOffice2007::GetStyle()
{
    return g_office2007Style;
}
