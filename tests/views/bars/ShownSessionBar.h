#pragma once
// The sessions bar as a recalled page asks it: one session, shown.

#include "views/bars/CPFLBarLinks.h"
#include "views/bars/CPFL_Bar.h"

class CShownSessionBar : public CPFL_Bar, public CSessionsBarLink {
public:
    int GetCurrentSessionIndex() const override { return 0; }
    CMOPFL_Session* GetCurrentSession() const override { return pSession; }
    int GetSessionTabCount() const override { return 1; }
    BOOL HasSelectedSession() const override { return TRUE; }
    void RefillAndSelect(int, INT_PTR) override {}
    BOOL EditSessions(int) override { return FALSE; }
    void CommentSession() override {}
    CMOPFL_Session* pSession = nullptr;
};
