#include "model/CMORoot.h"

#include "model/CMORuntimeClasses.h"

IMPLEMENT_DYNCREATE(CMORoot, CMorvexObj)

const LONG CMORoot::ChildTypeIds[CMORoot::ChildCount] = {3010, 3011, 3012, 8000, 1000};

CMORoot::CMORoot() : CMorvexObj(TypeId)
{
    if (GetTreeRoot() == nullptr)
        SetTreeRoot(this);
}

CMORoot::~CMORoot()
{
    // Cleared before the base destroys the children, so none of them can
    // reach a root that is half gone.
    if (GetTreeRoot() == this)
        SetTreeRoot(nullptr);
}

void CMORoot::Init(CMOInitInfo* pInfo)
{
    // A second Init would build a second configuration tree beside the first.
    if (!IsInitialised()) {
        for (LONG nTypeId : ChildTypeIds) {
            CMorvexObj* pChild = CreateObjectByTypeId(nTypeId);
            if (pChild == nullptr)
                continue;
            pChild->Init();
            InsertChild(pChild, -1, TRUE);
        }
    }
    CMorvexObj::Init(pInfo);
}

void CMORoot::LoadAll()
{
    for (int i = 0; i < ChildCount; ++i) {
        if (CMorvexObj* pChild = ChildAt(i))
            pChild->Load(-1);
    }
    SetModified(FALSE, TRUE, TRUE);
}

void CMORoot::Broadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                        INT_PTR nValue5)
{
    CMorvexObj::Broadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
}
