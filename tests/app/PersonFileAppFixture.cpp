#include "tests/app/PersonFileAppFixture.h"

#include "views/CChildFrameHost.h"

IMPLEMENT_DYNCREATE(CStandInPageView, CView)
IMPLEMENT_DYNCREATE(CStandInPersonFrame, CMorvexCldFrm)

CStandInPersonFrame::~CStandInPersonFrame()
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->RemoveChildFrame(this);
}
