#include "controls/themes/CMCTheme.h"

#include "model/CMOID.h"
#include "model/CMainFrameAccess.h"
#include "model/CMorvexObj.h"

IMPLEMENT_DYNCREATE(CMCTheme, CObject)

namespace {

// The first person type; persons have type ids 3450 to 3489.
constexpr int kPersonTypeId = 3450;
constexpr int kPersonTypeRange = 39;

}  // namespace

void CMCTheme::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    m_nThemeId = nThemeId;
    m_pControl = pControl;
}

void CMCTheme::PushToControl(double, double)
{
}

int CMCTheme::UpdateData(int)
{
    const CMainFrameAccess* pFrame = CMainFrameAccess::Get();
    if (pFrame == nullptr)
        return 0;
    // The active person-file frame first, else the main frame's own files.
    if (CMorvexObj* pFiles = pFrame->GetActiveFileObject()) {
        m_pFilesObject = pFiles;
        m_pChildFrame = pFrame->GetActiveChildFrame();
        m_pPerson = pFrame->GetActivePerson();
        return 1;
    }
    if (CMorvexObj* pFiles = pFrame->GetCurrentFilesObject()) {
        m_pFilesObject = pFiles;
        // No person-file frame is active: one kept from an earlier refresh
        // may be closed by now.
        m_pChildFrame = nullptr;
        const CMOID personId(kPersonTypeId, kPersonTypeRange);
        m_pPerson = pFiles->FindDescendant(&personId);
        return 1;
    }
    return 0;
}

void CMCTheme::FillContent()
{
}

BOOL CMCTheme::OnObjectNotify(const CMODashboardMessage&)
{
    return TRUE;
}
