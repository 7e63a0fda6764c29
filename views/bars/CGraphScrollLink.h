#pragma once
// What the sessions bar's graph scroll bar asks of the parameter-graph
// page: its horizontal position and bounds. The page implements it beside
// its view class; the bar casts the frame's graph page to it (null while
// the frame has no such page).

class CGraphScrollLink {
public:
    virtual ~CGraphScrollLink() = default;
    virtual int GetGraphScrollPos() const = 0;
    virtual int GetGraphScrollMin() const = 0;
    virtual int GetGraphScrollMax() const = 0;
    virtual void SetGraphScrollPos(int nPos) = 0;
};
