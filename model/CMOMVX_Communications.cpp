/*
 * Keeps one child per row of a fixed table of USB types. Load leaves the children alone;
 * ReloadCommunications is what builds them.
 */
#include "model/CMOMVX_Communications.h"

#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"

IMPLEMENT_DYNCREATE(CMOMVX_Communications, CMorvexObj)

CMOMVX_Communications* g_pMOMVX_Communications = nullptr;

const CMOMVX_Communications::DefinitionRow CMOMVX_Communications::Definitions[2] = {
    {"USBTYPE_FTDI", 1, 1132},
    {"USBTYPE_HID", 2, 1133},
};

CMOMVX_Communications::CMOMVX_Communications()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(0, 1);
    g_pMOMVX_Communications = this;
}

CMOMVX_Communications::~CMOMVX_Communications()
{
    // An older instance that goes later must not clear the pointer of a newer one.
    if (g_pMOMVX_Communications == this)
        g_pMOMVX_Communications = nullptr;
}

void CMOMVX_Communications::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

void CMOMVX_Communications::ReloadCommunications(BOOL bRefillTree)
{
    RemoveAllChildren(TRUE);
    for (const DefinitionRow& row : Definitions) {
        CMorvexObj* pDefinition = CreateObjectByTypeId(row.nTypeId, row.lpszName);
        if (pDefinition == nullptr)
            continue;
        // Each definition is initialised, put into the tree and then loaded, in this order.
        pDefinition->Init();
        InsertChild(pDefinition, -1, TRUE);
        pDefinition->Load(-1);
    }
    if (bRefillTree) {
        // Without a main frame the children are still rebuilt and just the refill is skipped.
        if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
            pFrame->RefillMorvexTree();
    }
}
