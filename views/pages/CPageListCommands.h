#pragma once
// The five commands of a page's definition list, numbered in a row from the
// first: add, edit, delete, delete all, comment. The page hands them to the
// list of its control panel, whose interface is the page's own, and enables
// them by that list's rows and selection.

#include "platform/afx/CCmdTarget.h"

class CPageListCommands {
public:
    enum Command : int { Add, Edit, Delete, DeleteAll, Comment, CommandCount };

    explicit constexpr CPageListCommands(UINT nFirstId) : m_nFirstId(nFirstId) {}

    // The command of an id; -1 outside the row.
    int CommandOf(UINT nId) const;
    // Edit and comment want one selected row, delete at least one, delete
    // all a row in the list; without a list none is enabled.
    void Update(CCmdUI* pCmdUI, BOOL bList, int nSelected, int nRows) const;
    // The list's action of the command, in command order; nothing without
    // a list or for an id outside the row.
    template <class Link>
    void Run(UINT nId, Link* pList, void (Link::*const (&actions)[CommandCount])()) const
    {
        const int nCommand = CommandOf(nId);
        if (pList != nullptr && nCommand >= 0)
            (pList->*actions[nCommand])();
    }

private:
    UINT m_nFirstId;
};
