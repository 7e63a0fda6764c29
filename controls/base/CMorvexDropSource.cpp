#include "controls/base/CMorvexDropSource.h"

#include "platform/gdi/GdiResources.h"
#include "platform/user/Input.h"
#include "platform/user/ResourceCursors.h"

#include <cstring>

namespace {

// A cursor of the icon's picture; the displays show image cursors, not icons.
HCURSOR CursorOfIcon(HICON hIcon)
{
    gdi::IconPixels pixels;
    if (!gdi::GetIconPixels(hIcon, pixels))
        return nullptr;
    user::CursorImage image;
    image.width = pixels.width;
    image.height = pixels.height;
    image.hotSpot = {0, 0};
    image.argb.resize(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(image.argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width),
                    pixels.data + static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.stride),
                    static_cast<std::size_t>(pixels.width) * 4);
    return user::CreateCursorFromImage(image);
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
    m_hDragCursor = hIcon != nullptr ? CursorOfIcon(hIcon) : nullptr;
}

void CMorvexDropSource::DestroyDragIcon()
{
    if (m_hDragCursor != nullptr) {
        // The shown cursor must not outlive its image.
        if (GetCursor() == m_hDragCursor)
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
        DestroyCursor(m_hDragCursor);
        m_hDragCursor = nullptr;
    }
    if (m_hDragIcon != nullptr)
        DestroyIcon(m_hDragIcon);
    m_hDragIcon = nullptr;
}

SCODE CMorvexDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    m_bDragStarted = TRUE;
    if ((dropEffect & ~DROPEFFECT_SCROLL) == DROPEFFECT_LINK && m_hDragCursor != nullptr) {
        SetCursor(m_hDragCursor);
        return S_OK;
    }
    return DRAGDROP_S_USEDEFAULTCURSORS;
}
