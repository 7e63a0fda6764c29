/*
 * Loads three button bitmaps once, matches their background to the button face and hands them to
 * the buttons by message.
 */
#include "dialogs/pictures/CEditorButtonPictures.h"

#include "model/gui/DrawingHelpers.h"
#include "platform/afx/CWnd.h"
#include "res/resource.h"

void CEditorButtonPictures::Load(CWnd& dialog)
{
    // Set before the loading, so a picture that fails is not tried again by a later Show.
    m_bLoaded = true;
    const UINT resources[] = {IDB_EDITOR_ADD, IDB_EDITOR_DELETE, IDB_EDITOR_DELETE_ALL};
    for (std::size_t i = 0; i < m_pictures.size(); ++i)
        // Their background takes the face the buttons are drawn on.
        if (m_pictures[i].LoadBitmap(resources[i]))
            ReplacePixelColorWithFace(&dialog, &m_pictures[i], 0, 0);
}

void CEditorButtonPictures::Show(CWnd& dialog, int nAddId, int nDeleteId, int nDeleteAllId)
{
    if (!m_bLoaded)
        Load(dialog);
    // Same order as the resources in Load, since one index serves both.
    const int ids[] = {nAddId, nDeleteId, nDeleteAllId};
    for (std::size_t i = 0; i < m_pictures.size(); ++i)
        if (m_pictures[i].GetSafeHandle() != nullptr)
            dialog.SendDlgItemMessage(ids[i], BM_SETIMAGE, IMAGE_BITMAP,
                                      reinterpret_cast<LPARAM>(m_pictures[i].GetSafeHandle()));
}
