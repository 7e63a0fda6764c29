#include "controls/base/CMorvexDropSource.h"

#include "platform/gdi/GdiResources.h"
#include "platform/user/Input.h"

namespace {

// An icon serves as a cursor, as it does on Windows.
HCURSOR AsCursor(HICON hIcon)
{
    return reinterpret_cast<HCURSOR>(hIcon);
}

}  // namespace

CMorvexDropSource::~CMorvexDropSource()
{
    DestroyDragIcon();
}

void CMorvexDropSource::SetDragIcon(HICON hIcon)
{
    if (hIcon == m_hDragIcon)
        return;
    DestroyDragIcon();
    m_hDragIcon = hIcon;
}

void CMorvexDropSource::DestroyDragIcon()
{
    if (m_hDragIcon == nullptr)
        return;
    // The cursor must not outlive its image.
    if (GetCursor() == AsCursor(m_hDragIcon))
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    DestroyIcon(m_hDragIcon);
    m_hDragIcon = nullptr;
}

SCODE CMorvexDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    m_bDragStarted = TRUE;
    if ((dropEffect & ~DROPEFFECT_SCROLL) == DROPEFFECT_LINK && m_hDragIcon != nullptr) {
        SetCursor(AsCursor(m_hDragIcon));
        return S_OK;
    }
    return DRAGDROP_S_USEDEFAULTCURSORS;
}
