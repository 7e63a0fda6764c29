#pragma once
// The surface plot: one surface z = f(x, y) over a rectangular grid, as a
// flat coloured map, a wireframe or a solid surface, with optional walls,
// base plane, markers, box edges, axes with tick labels and a colour legend.

#include "plot3d/CCellMesh.h"
#include "plot3d/COpenGL.h"

#include <cstdio>
#include <memory>
#include <vector>

class COpenGL3D : public COpenGL {
public:
    COpenGL3D();
    ~COpenGL3D() override;

    // A surface from memory: nValues must hold nRows x nColumns values, row
    // by row (fewer raise CInvalidArgException at the first missing one).
    void SetSurfaceData(const double* pValues, int nValues, int nRows, int nColumns, double dXMax, double dXMin,
                        double dZMax, double dZMin, const CString& strCaptionX, const CString& strCaptionY,
                        const CString& strCaptionZ);
    // Kind 'B' builds the test surface and ignores the file; kind 'A' reads
    // the stream's Surfer text header and shows the test heights; any other
    // kind does nothing.
    BOOL LoadSurfaceFileOfKind(FILE* pFile, char cKind);
    void AllocateGrid(int nX, int nY, int nKind);
    void BuildTestSurface();
    void ReadSurferTextHeader(FILE* pFile);

    void DrawScene(int nRow) override;
    void AfterSwap() override {}
    void DrawBoxEdges() override;
    void DrawLegend(const RECT& rc) override;
    void DrawAxes() override;

    void DrawFlat(int nRow);
    void DrawWireframe(int nRow);
    void DrawSolid(int nRow);
    void DrawWalls();
    void DrawBasePlane();
    void DrawMarkers();
    // The scene's geometry, as the display list holds it.
    void DrawGeometry(int nRow);

    void ForgetContextObjects() override { m_cells.ForgetBuffers(); }
    // The flat map's and the solid's cells as last drawn.
    const CCellMesh& CellMesh() const { return m_cells; }

    std::vector<std::unique_ptr<CPlotData>> m_dataSets;
    CPlotData* m_pCurrentDataSet = nullptr;
    // FALSE draws the cells as quads one vertex at a time in the scene's
    // list: the pictures the mesh keeps, pixel for pixel.
    BOOL m_bCellMesh = TRUE;
    // FALSE keeps every row of the solid's cells in every view; TRUE draws
    // rows merged a few at a time while they fall within half a pixel.
    BOOL m_bMergeRows = TRUE;
    // The most rows one merged cell spans.
    static constexpr int MaxMergedRows = 64;

private:
    void SetCurrent(CPlotData* pData);
    // The cells of the flat map (on the floor) or of the solid, from the
    // mesh where it can be made, else as quads.
    void DrawCells(int nRow, bool bFloor);
    // The quads of every drawable cell, at their heights or on the floor.
    void DrawCellQuads(int nRow, bool bFloor);
    // Makes the mesh for the record's cells when what it shows changed;
    // a corner no colour bin holds keeps the colour of the corner before
    // it. False when that comes before any coloured corner (the scene's
    // colour, which only the quads draw as they always did).
    bool PrepareCellMesh(int nRow, bool bFloor);
    // Appends to level the solid's cells with up to k rows of cells merged
    // into one between the highest (or lowest) strokes, adding the points
    // it needs.
    void MergedRows(int k, int nRow, bool bHighest, const std::vector<GLuint>& cellAt,
                    const std::vector<GLuint>& triangles, const std::vector<unsigned char>& colored,
                    std::vector<float>& points, std::vector<float>& colors, std::vector<GLuint>& level) const;
    // What follows the cells: the flat map's border, the solid's walls and
    // base plane.
    void DrawAfterCells();
    void DrawFlatBorder();
    bool CellDrawable(const CPlotData& d, int r, int c) const;
    float ColorValue(const CPlotData& d, int r, int c) const;

    CCellMesh m_cells;
    std::vector<unsigned char> m_cellKey;
    bool m_bCellMeshDrawable = false;
};
