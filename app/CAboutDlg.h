#pragma once
// The about box: a picture over the whole box, two image buttons, "OK"
// and the maker's web page, and the line with the build's version. The
// buttons draw their images themselves and show the second image while
// the mouse is over them.

#include "platform/afx/CButton.h"
#include "platform/afx/CDialog.h"
#include "platform/gdi/CGdiObject.h"

class CAboutImageButton : public CButton {
public:
    // The hot image may be 0 (the normal one is kept then).
    BOOL LoadImages(UINT nNormal, UINT nHot);
    BOOL IsHot() const { return m_bHot; }
    BOOL HasImage() const { return m_normal.GetSafeHandle() != nullptr; }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CBitmap m_normal;
    CBitmap m_hot;
    BOOL m_bHot = FALSE;
};

class CAboutDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    CAboutDlg();

    CAboutImageButton& GetPicture() { return m_picture; }
    CAboutImageButton& GetOkButton() { return m_ok; }
    CAboutImageButton& GetWebButton() { return m_web; }

protected:
    BOOL OnInitDialog() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnOkButton();
    afx_msg void OnWebPage();

private:
    CAboutImageButton m_picture;
    CAboutImageButton m_ok;
    CAboutImageButton m_web;
    // The picture's own navy behind the version line.
    CBrush m_versionBack;
};
