/*
 * Makes the directory children of a file object and later loads them in child order under a
 * progress bar. Creation must come first, since loading finds the children by position.
 */
#include "session/DirectoryNodes.h"

#include "model/CMORuntimeClasses.h"
#include "platform/base/CException.h"
#include "platform/base/CProgressBar.h"

void CreateDirectoryChildren(CMorvexObj& parent, std::initializer_list<int> typeIds)
{
    if (parent.IsInitialised())
        return;
    int nIndex = 0;
    for (int nTypeId : typeIds) {
        CMorvexObj* pDirectory = CreateObjectByTypeId(nTypeId);
        // nIndex moves on only for a directory that was made, so the new children leave no gaps:
        // of three ids with the second not built, the others take 0 and 1.
        if (pDirectory == nullptr)
            continue;
        pDirectory->Init();
        parent.InsertChild(pDirectory, nIndex++, TRUE);
    }
}

void LoadDirectoryChildren(CMorvexObj& parent, std::initializer_list<LPCTSTR> texts, int nFlags, BOOL bRequired)
{
    CProgressBar bar("Progress", 20, 20 * static_cast<int>(texts.size()));
    bar.SetStep(20);
    int i = 0;
    for (LPCTSTR lpszText : texts) {
        bar.SetText(lpszText);
        bar.StepIt();
        CMorvexObj* pDirectory = i < parent.GetChildCount() ? parent.ChildAt(i) : nullptr;
        ++i;
        if (pDirectory != nullptr)
            pDirectory->Load(nFlags);
        else if (bRequired)
            AfxThrowInvalidArgException();
    }
    parent.SetModified(FALSE, TRUE, TRUE);
}
