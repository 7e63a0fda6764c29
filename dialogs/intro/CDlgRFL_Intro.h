#pragma once
// The picture-button screen that greets the rider after start-up in the
// race working mode: a new race, a race recalled from the database,
// "Exit", the maker's logo and "Show next time...".

#include "dialogs/intro/CMorvexIntroDlg.h"

class CDlgRFL_Intro : public CMorvexIntroDlg {
public:
    // The codes the buttons return; start-up runs the matching command.
    enum Result {
        kNone = 0,
        kRace = 4,
        kRecallRace = 5,
        kExit = 10,
        kWebPage = 11,
    };

    explicit CDlgRFL_Intro(CWnd* pParent = nullptr);
};
