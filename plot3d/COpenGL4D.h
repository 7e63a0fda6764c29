#pragma once
// The volume plot: a fourth value w on a three-dimensional grid, shown as
// colour on the faces of the grid box, of the box with a corner octant cut
// away, of a slab, an inner box or a corner block, or on three cut planes.
// Its data sets come only from its own binary file.

#include "plot3d/COpenGL.h"
#include "plot3d/CVolumeData.h"

#include <memory>
#include <vector>

class COpenGL4D : public COpenGL {
public:
    COpenGL4D();
    ~COpenGL4D() override;

    void DrawScene(int nRow) override;
    void AfterSwap() override {}
    void DrawBoxEdges() override;
    void DrawLegend(const RECT& rc) override;
    // Header (title, colour source), record count, then each record; a plot
    // without records writes nothing. False when a write fails.
    BOOL SaveGridFile(CFile* pFile) override;
    // Reads and checks a whole file as SaveGridFile writes it; a short or
    // damaged file loads nothing and leaves the plot as it was.
    BOOL LoadGridFile(CFile* pFile) override;

    // The current record in its mode; a mode outside 0 ... 24 draws nothing.
    void DrawVolume();

    std::vector<std::unique_ptr<CVolumeData>> m_dataSets;
    CVolumeData* m_pCurrentDataSet = nullptr;

private:
    struct Grid;
    void Vertex(const Grid& g, int i, int j, int k);
    // Cells of one face of a box: axis is 0, 1 or 2, at index n of it; the
    // other two axes span [lo, hi] (their own indices).
    void DrawFace(const Grid& g, int nAxis, int n, const int lo[3], const int hi[3]);
    void DrawBoxFaces(const Grid& g, const int lo[3], const int hi[3]);
    void Line(const Grid& g, const int a[3], const int b[3]);
    void Loop(const Grid& g, const int p[4][3]);
};
