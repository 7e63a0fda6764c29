#pragma once
// What the views of the session calendar need from the control that holds
// them: whose files to show and through which filter, where notifications
// go, and the window's timers and mouse capture.

#include "platform/base/COleDateTime.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

class CMBigCalFilter;

class CMBigCalHost {
public:
    virtual ~CMBigCalHost() = default;

    // The message parameters of a posted date: the whole day number
    // (truncated toward zero) as 64 bits, the high half in wParam and the
    // low half in lParam; and the day they carry.
    static void DateToParams(const COleDateTime& date, WPARAM& wParam, LPARAM& lParam)
    {
        const auto n = static_cast<std::uint64_t>(static_cast<std::int64_t>(date.m_dt));
        wParam = static_cast<WPARAM>(n >> 32);
        lParam = static_cast<LPARAM>(n & 0xFFFFFFFFu);
    }
    static COleDateTime DateFromParams(WPARAM wParam, LPARAM lParam)
    {
        const std::uint64_t n = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(wParam)) << 32) |
                                static_cast<std::uint32_t>(lParam);
        return COleDateTime(static_cast<DATE>(static_cast<std::int64_t>(n)));
    }

    virtual LONG GetPersonId() const = 0;
    virtual const CMBigCalFilter& GetFilter() const = 0;
    // One of WM_CAL_DATE_PICKED + 0..3 to the owner, else the parent, with
    // the high and low 32 bits of the date's whole OLE day number.
    virtual void PostDateToOwner(UINT nMessage, const COleDateTime& date) = 0;
    // WM_CAL_PERIOD_CHANGED to the control: a view shows another period.
    virtual void NotifyViewChanged() = 0;
    // The control's timer of a held arrow.
    virtual void StartArrowTimer(UINT_PTR nId, UINT nElapse) = 0;
    virtual void CaptureViewMouse() = 0;
    virtual void RestoreViewMouse() = 0;

    // The side panel: its decade title or one of its cells was clicked
    // (WM_CAL_TITLE_CLICKED or WM_CAL_CELL_CLICKED sent to the control,
    // wParam the grid); its strip pinned or unpinned the panel, so the
    // views are laid out anew; the pointer on its strip is about to show
    // the collapsed panel.
    virtual void NotifyPanelTitleClicked(const void* pGrid) = 0;
    virtual void NotifyPanelCellPicked(const void* pGrid) = 0;
    virtual void RelayoutViews() = 0;
    virtual void OnPanelAboutToShow() {}
};
