#pragma once
// What a frame needs to make its views: the view class, the document they
// show, the template, and the frame and view they join. Frames pass it down
// through LoadFrame, OnCreateClient and CSplitterWnd::CreateView.

struct CRuntimeClass;
class CDocument;
class CDocTemplate;
class CView;
class CFrameWnd;

class CCreateContext {
public:
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
