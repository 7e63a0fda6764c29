/*
 * Defines the undo and redo snapshots and the lists that hold them as child objects. Redo classes
 * reuse the undo code through protected constructors and differ in type id and images. The lists
 * write nothing when saved.
 */
#include "config/dashboards/CMOMVX_Undos.h"

IMPLEMENT_DYNCREATE(CMOMVX_Undo, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_Redo, CMOMVX_Undo)
IMPLEMENT_DYNCREATE(CMOMVX_Undos, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_Redos, CMOMVX_Undos)

// --- Snapshots ---------------------------------------------------------------

CMOMVX_Undo::CMOMVX_Undo()
    : CMOMVX_Undo(kTypeId, 66, 67)
{
}

CMOMVX_Undo::CMOMVX_Undo(int nTypeId, int nImage, int nSelectedImage)
    : CMorvexObj(nTypeId)
{
    SetImages(nImage, nSelectedImage);
}

void CMOMVX_Undo::LoadFromRecord(const void*)
{
}

CMOMVX_Redo::CMOMVX_Redo()
    : CMOMVX_Undo(kTypeId, 70, 71)
{
}

// --- Lists -------------------------------------------------------------------

CMOMVX_Undos::CMOMVX_Undos()
    : CMOMVX_Undos(kTypeId, 64, 65)
{
}

CMOMVX_Undos::CMOMVX_Undos(int nTypeId, int nImage, int nSelectedImage)
    : CMorvexObj(nTypeId)
{
    SetImages(nImage, nSelectedImage);
}

void CMOMVX_Undos::Init(CMOInitInfo* pInfo)
{
    m_dwFlags |= MOFLAG_FROZEN;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_Undos::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

int CMOMVX_Undos::Save()
{
    // The base Save is not called, so no child is saved from here.
    return 0;
}

CMOMVX_Undo* CMOMVX_Undos::Newest() const
{
    if (GetChildCount() == 0)
        return nullptr;
    // The last child counts as the newest, so snapshots must be appended at the end. The cast
    // gives null for a child of another class.
    return dynamic_cast<CMOMVX_Undo*>(ChildAt(GetChildCount() - 1));
}

CMOMVX_Redos::CMOMVX_Redos()
    : CMOMVX_Undos(kTypeId, 68, 69)
{
}
