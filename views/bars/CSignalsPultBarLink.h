#pragma once
// What the signals pages ask of the signals control-panel bar: the signal
// the signals panel selected there. The bar implements it beside CPFL_Bar;
// callers cast the frame's GetSignalsPultBar() to it (null while the bar is
// not in the program or not made in this frame kind).

class CMOPFL_Signal;

class CSignalsPultBarLink {
public:
    virtual ~CSignalsPultBarLink() = default;
    // Null while no signal is selected.
    virtual CMOPFL_Signal* GetSelectedSignal() const = 0;
};
