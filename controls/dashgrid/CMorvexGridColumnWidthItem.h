#pragma once
// A grid column's width rule: a share of the data area's width, a fill
// column that takes what the others leave, or automatic (its widest
// cell), with an optional fixed minimum.

class CMorvexGridColumnWidthItem {
public:
    static constexpr float kFill = -1.0f;
    static constexpr float kAutomatic = -2.0f;

    // At least 0: this fraction of the data area; kFill or kAutomatic.
    float m_fShare = kAutomatic;
    // From the share or the fill rule.
    int m_nComputedWidth = 0;
    // With a negative share, the column is at least this wide; -1: none.
    int m_nFixedWidth = -1;
    // The widest measured cell of an automatic column.
    int m_nMeasuredWidth = 0;
    // What the layout uses.
    int m_nWidth = 0;
};
