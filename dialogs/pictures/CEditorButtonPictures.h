#pragma once
// The add, delete and delete-all pictures of the person-file editors'
// buttons, shown beside the buttons' texts.

#include "platform/gdi/CGdiObject.h"

#include <array>

class CWnd;

// Owned by the dialog: the buttons show the pictures for as long as it
// lives. Set by message, so the buttons need no wrappers of their own.
class CEditorButtonPictures {
public:
    // The pictures, loaded on the first call, on the dialog's three
    // buttons; a picture that does not load leaves its button its text.
    void Show(CWnd& dialog, int nAddId, int nDeleteId, int nDeleteAllId);

private:
    void Load(CWnd& dialog);

    std::array<CBitmap, 3> m_pictures;
    bool m_bLoaded = false;
};
