#pragma once
// Receivers that keep the broadcasts reaching them: a plain receiver (for
// the main frame's slot, say) and a child frame with one bar of its own
// group masks. A test adds the frame with AddBroadcastFrame, makes it the
// active one and removes it again before it goes.

#include "model/BroadcastUpdate.h"

#include <vector>

namespace testsupport {

struct BroadcastCall {
    int nCode;
    INT_PTR values[5];
};

class CRecordingReceiver : public CBroadcastReceiver {
public:
    void OnBroadcast(int nCode, INT_PTR n1, INT_PTR n2, INT_PTR n3, INT_PTR n4, INT_PTR n5) override
    {
        calls.push_back({nCode, {n1, n2, n3, n4, n5}});
    }
    // How many calls carried the code.
    int Count(int nCode) const
    {
        int n = 0;
        for (const BroadcastCall& c : calls)
            n += c.nCode == nCode ? 1 : 0;
        return n;
    }
    std::vector<BroadcastCall> calls;
};

class CRecordingBarFrame : public CBroadcastFrame {
public:
    explicit CRecordingBarFrame(int nMaskA = 4, int nMaskB = 8) : m_nMaskA(nMaskA), m_nMaskB(nMaskB) {}
    BOOL HasPageViews() const override { return FALSE; }
    void CollectPageViews(std::vector<CBroadcastReceiver*>&) override {}
    void CollectBars(std::vector<Bar>& bars) override { bars.push_back({&bar, m_nMaskA, m_nMaskB}); }
    void RecalcLayout(BOOL) override {}
    CRecordingReceiver bar;

private:
    int m_nMaskA;
    int m_nMaskB;
};

}  // namespace testsupport
