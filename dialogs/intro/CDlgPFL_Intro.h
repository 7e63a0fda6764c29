#pragma once
// The picture-button screen that greets the rider after start-up in the
// standard and scientific working modes: one large button per main task,
// "Exit", the maker's logo and "Show next time...".

#include "dialogs/intro/CMorvexIntroDlg.h"

class CDlgPFL_Intro : public CMorvexIntroDlg {
public:
    // The codes the buttons return; start-up runs the matching command.
    enum Result {
        kNone = 0,
        kMonitor = 1,
        kRecallFromDatabase = 2,
        kRecallFromFile = 3,
        kRace = 4,
        kRecallRace = 5,
        kTransfer = 6,
        kExit = 10,
        kWebPage = 11,
    };

    explicit CDlgPFL_Intro(CWnd* pParent = nullptr);
};
