#include "controls/base/CParams.h"

#include <algorithm>
#include <cmath>

CParams::CParams()
    : m_pSavedTransform(std::make_unique<Gdiplus::Matrix>())
    , m_pSavedClip(std::make_unique<Gdiplus::Region>())
{
}

CParams::~CParams() = default;

void CParams::Recalculate()
{
}

void CParams::StartAtDesignSize(int nWidth, int nHeight)
{
    m_fDesignWidth = static_cast<float>(nWidth);
    m_fDesignHeight = static_cast<float>(nHeight);
    m_fDesignAspect = m_fDesignHeight > 0.0f ? m_fDesignWidth / m_fDesignHeight : 0.0f;
    m_fDrawWidth = m_fDesignWidth;
    m_fDrawHeight = m_fDesignHeight;
    m_fOffsetX = 0.0f;
    m_fOffsetY = 0.0f;
}

void CParams::FitToRect(const RECT* pRect)
{
    m_rcWindow = pRect != nullptr ? *pRect : RECT{0, 0, 0, 0};
    const float fWidth = static_cast<float>(m_rcWindow.right - m_rcWindow.left);
    const float fHeight = static_cast<float>(m_rcWindow.bottom - m_rcWindow.top);
    if (!m_bKeepAspect) {
        m_fDrawWidth = fWidth;
        m_fDrawHeight = fHeight;
        m_fScale = 1.0f;
        m_fOffsetX = 0.0f;
        m_fOffsetY = 0.0f;
    } else if (fWidth <= 0.0f || fHeight <= 0.0f || m_fDesignWidth <= 0.0f || m_fDesignHeight <= 0.0f) {
        // Nothing to fit, or nothing to fit into: no division by zero.
        m_fScale = 1.0f;
        m_fDrawWidth = 0.0f;
        m_fDrawHeight = 0.0f;
        m_fOffsetX = 0.0f;
        m_fOffsetY = 0.0f;
    } else {
        // Equal aspects let the height decide.
        if (m_fDesignAspect > fWidth / fHeight)
            m_fScale = fWidth / m_fDesignWidth;
        else
            m_fScale = fHeight / m_fDesignHeight;
        m_fDrawWidth = std::ceil(m_fDesignWidth * m_fScale);
        m_fDrawHeight = std::ceil(m_fDesignHeight * m_fScale);
        m_fOffsetX = std::max(0.0f, std::floor((fWidth - m_fDrawWidth) * 0.5f));
        m_fOffsetY = std::max(0.0f, std::floor((fHeight - m_fDrawHeight) * 0.5f));
    }
    m_nDrawLeft = m_rcWindow.left + static_cast<int>(m_fOffsetX);
    m_nDrawTop = m_rcWindow.top + static_cast<int>(m_fOffsetY);
    m_nDrawWidth = static_cast<int>(m_fDrawWidth);
    m_nDrawHeight = static_cast<int>(m_fDrawHeight);
    Recalculate();
}

RECT CParams::GetFittedPixelRect() const
{
    return RECT{static_cast<LONG>(std::floor(m_fOffsetX)), static_cast<LONG>(std::floor(m_fOffsetY)),
                static_cast<LONG>(std::ceil(m_fOffsetX + m_fDrawWidth)),
                static_cast<LONG>(std::ceil(m_fOffsetY + m_fDrawHeight))};
}

void CParams::Refit()
{
    if (m_rcWindow.right > m_rcWindow.left && m_rcWindow.bottom > m_rcWindow.top) {
        const RECT rcWindow = m_rcWindow;
        FitToRect(&rcWindow);
    } else {
        Recalculate();
    }
}
