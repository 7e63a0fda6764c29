/*
 * Scripts the answers a dashboard gets from its parts and keeps what it asks of them. A test sets
 * the public fields, hands the object to the code under test and then reads the records; no window
 * or drawing surface is touched. Calls that carry a state, such as show, enable and move, keep
 * just the last value, whereas draws, messages and control hit tests append to vectors, so their
 * order can be checked. No method clears a record, so a test that works in phases has to do that
 * itself.
 */
#pragma once
// Controls and splitters for the dashboard tests: they keep a hit
// rectangle, a handle answer, a highlight and a design size, and record
// what the dashboard and its items ask of them.

#include "config/dashboards/CMODashboardControl.h"

#include <string>
#include <vector>

class CTestDashboardControl : public CMODashboardControl {
public:
    // Hit rectangle relative to the placed rectangle; empty hits nothing.
    CRect m_hitRect{0, 0, 10000, 10000};
    int m_nHandle = 0;
    BOOL m_bHighlight = FALSE;
    int m_nDesignWidth = 100;
    int m_nDesignHeight = 50;
    float m_content[4] = {0, 0, 0, 0};
    DWORD m_dwNotify = 0;
    CString m_strDataName;
    std::vector<CString> m_dataNames;
    int m_nDrawResult = 7;
    int m_nMinWidth = 10;
    int m_nMinHeight = 10;
    BOOL m_bSupportsTheme = TRUE;

    // Starts at -1 because SW_HIDE is 0: a zero here could not be told from a real hide command.
    int m_nShowCommand = -1;
    // BOOL is an int, so -1 works as a third state, neither TRUE nor FALSE, until EnableControl is
    // called.
    BOOL m_bEnabled = -1;
    int m_nBringToTop = 0;
    int m_nApplyStyle = 0;
    CRect m_movedTo;
    std::vector<CMODashboardMessage> m_messages;
    std::vector<POINT> m_hitPoints;
    std::vector<int> m_drawnLayers;

    void ShowControl(int nShowCommand) override { m_nShowCommand = nShowCommand; }
    void BringToTop() override { ++m_nBringToTop; }
    void EnableControl(BOOL bEnable) override { m_bEnabled = bEnable; }
    void MoveToRect(const CRect& rect, int) override { m_movedTo = rect; }
    int Draw(Gdiplus::Graphics*, BOOL, UINT nLayers) override
    {
        // One entry per call, so the vector gives both the number of draws and their order.
        m_drawnLayers.push_back(static_cast<int>(nLayers));
        return m_nDrawResult;
    }
    void ApplyStyle() override { ++m_nApplyStyle; }
    CMorvexObj* GetStyleObject() const override { return nullptr; }
    void GetDesignSize(int& nWidth, int& nHeight) const override
    {
        nWidth = m_nDesignWidth;
        nHeight = m_nDesignHeight;
    }
    void SetDesignSize(int nWidth, int nHeight) override
    {
        m_nDesignWidth = nWidth;
        m_nDesignHeight = nHeight;
    }
    void GetContentRect(float rect[4]) const override
    {
        for (int i = 0; i < 4; ++i)
            rect[i] = m_content[i];
    }
    BOOL HitTest(POINT pt) const override
    {
        // The interface makes HitTest const, so recording needs the cast; the object itself must
        // therefore not be declared const. The point is stored before the test, so misses are
        // listed too.
        const_cast<CTestDashboardControl*>(this)->m_hitPoints.push_back(pt);
        // PtInRect leaves out the right and bottom edges: with the default rectangle (9999, 9999)
        // hits and (10000, 10000) misses.
        return m_hitRect.PtInRect(pt);
    }
    int HandleTest(POINT, BOOL) const override { return m_nHandle; }
    BOOL GetHighlight() const override { return m_bHighlight; }
    BOOL SetHighlight(BOOL bHighlight) override
    {
        // Both values are reduced to zero or nonzero first, so going from 1 to 2 reports no change
        // although 2 is stored.
        const BOOL bChanged = (m_bHighlight != 0) != (bHighlight != 0);
        m_bHighlight = bHighlight;
        return bChanged;
    }
    int GetMinWidth() const override { return m_nMinWidth; }
    int GetMinHeight() const override { return m_nMinHeight; }
    void RegisterMenus(CMorvexMenuList*) override {}
    void UnregisterMenus(CMorvexMenuList*) override {}
    DWORD GetNotifyFlag() const override { return m_dwNotify; }
    BOOL OnObjectNotify(const CMODashboardMessage& message) override
    {
        m_messages.push_back(message);
        return TRUE;
    }
    BOOL SupportsTheme(int) override { return m_bSupportsTheme; }
    CString GetDataName() const override { return m_strDataName; }
    void GetDataNames(std::vector<CString>& names) const override { names = m_dataNames; }
    void ClearBoundData() override {}
    BOOL BindData(CMorvexControlHelper&) override { return FALSE; }
};

class CTestDashboardSplitter : public CMODashboardSplitter {
public:
    CRect m_hitRect;   // relative to the splitter rectangle
    int m_nHandle = 0;
    int m_nThickness = 4;
    int m_nShowCommand = -1;
    int m_nBringToTop = 0;
    std::vector<int> m_drawnLayers;

    void ShowSplitter(int nShowCommand) override { m_nShowCommand = nShowCommand; }
    void BringToTop() override { ++m_nBringToTop; }
    void MoveToRect(const CRect&, int) override {}
    int GetThickness() const override { return m_nThickness; }
    // Unlike the control, the splitter keeps no list of the points it was asked about.
    BOOL HitTest(POINT pt) const override { return m_hitRect.PtInRect(pt); }
    int HandleTest(POINT) const override { return m_nHandle; }
    int Draw(Gdiplus::Graphics*, int nLayer, int) override
    {
        m_drawnLayers.push_back(nLayer);
        // Differs from the control's default result of 7, so a returned value shows which kind of
        // part it came from.
        return 99;
    }
    void ConfigureLeading(int, int, int, int, int, int) override {}
    void ConfigureTrailing(int, int, int, int, int, int) override {}
};
