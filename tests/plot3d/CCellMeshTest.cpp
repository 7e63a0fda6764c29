/*
 * Checks KeepVisible and RowsPerPixel of CCellMesh on plain arrays, without a window or an OpenGL
 * context. Kept sends points through KeepVisible and hands back the surviving indices; two of the
 * tests build on it. At z = 0 the matrix makes window coordinates equal to the model's, so the
 * tables can be checked by hand: pixel centres lie at 0.5, 1.5 and so on up to 9.5.
 */
#include "plot3d/CCellMesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 10 x 10 viewport and a matrix that puts a point (x, y, z) at window x,
// y with w = 1 + z, so that z below -1 lies behind the eye.
std::vector<GLuint> Kept(const std::vector<float>& points)
{
    const float mvp[16] = {0.2F, 0.0F, 0.0F, 0.0F, 0.0F, 0.2F, 0.0F, 0.0F,
                           0.0F, 0.0F, 1.0F, 1.0F, -1.0F, -1.0F, 0.0F, 1.0F};
    const int viewport[4] = {0, 0, 10, 10};
    std::vector<GLuint> triangles;
    // The indices run 0, 1, 2, ..., so every three points in a row form one triangle and a kept
    // index tells the point's place in the input.
    for (GLuint i = 0; i < points.size() / 3; ++i)
        triangles.push_back(i);
    std::vector<GLuint> kept;
    std::vector<float> window;
    CCellMesh::KeepVisible(mvp, viewport, points, triangles, kept, window);
    return kept;
}

TEST(CCellMeshTest, KeepsExactlyTheTrianglesThatMayHoldAPixelCentre)
{
    struct Case {
        const char* what;
        std::vector<float> points;
        bool bKept;
    };
    // A dropped triangle that covers a centre would leave a hole, so doubtful ones are kept: 0.01
    // off a centre stays, 0.05 off goes. A corner at z = -2 has w = -1 and no usable window
    // position, so its triangle stays too.
    const Case cases[] = {
        {"over the centre (0.5, 0.5)", {0, 0, 0, 2, 0, 0, 0, 2, 0}, true},
        {"a wide triangle", {1, 1, 0, 9, 1, 0, 1, 9, 0}, true},
        {"the same turned the other way", {0, 0, 0, 0, 2, 0, 2, 0, 0}, true},
        {"a sliver between two rows of centres", {0, 0.6F, 0, 5, 0.6F, 0, 0, 0.9F, 0}, false},
        {"a sliver along a row of centres", {0, 0.45F, 0, 5, 0.45F, 0, 0, 0.55F, 0}, true},
        {"a sliver between two columns", {0.6F, 0, 0, 0.9F, 0, 0, 0.6F, 3, 0}, false},
        {"a slanted sliver passing between centres", {0.6F, 0.0F, 0, 3.6F, 3.0F, 0, 3.9F, 3.0F, 0}, false},
        {"a slanted sliver over the centre (2.5, 2.5)", {-0.1F, 0.0F, 0, 2.9F, 3.0F, 0, 3.1F, 3.0F, 0}, true},
        {"a speck a hundredth of a pixel off a centre", {0.51F, 0.5F, 0, 0.6F, 0.5F, 0, 0.51F, 0.6F, 0}, true},
        {"a speck a twentieth of a pixel off", {0.55F, 0.45F, 0, 0.7F, 0.45F, 0, 0.55F, 0.6F, 0}, false},
        {"outside the viewport", {20, 20, 0, 25, 20, 0, 20, 25, 0}, false},
        {"a point behind the eye", {0.6F, 0.6F, -2, 0.9F, 0.6F, 0, 0.6F, 0.9F, 0}, true},
        {"no area, between centres", {0.6F, 0.6F, 0, 3.6F, 0.6F, 0, 1.6F, 0.6F, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kept(c.points).size(), c.bKept ? 3U : 0U) << c.what;
}

TEST(CCellMeshTest, RowsPerPixelFollowTheLongestProjectedRowStep)
{
    const float mvp[16] = {0.2F, 0.0F, 0.0F, 0.0F, 0.0F, 0.2F, 0.0F, 0.0F,
                           0.0F, 0.0F, 1.0F, 1.0F, -1.0F, -1.0F, 0.0F, 1.0F};
    const int viewport[4] = {0, 0, 10, 10};
    struct Case {
        const char* what;
        float box[6];
        float step[3];
        double dRows;
    };
    // The box lists the low and high end of x, y and z. The result is one over the longest
    // projected step: (0.3, 0.4) is 0.5 pixel long, hence 2 rows. With a corner at w = -1 it falls
    // back to 1, where 0.01 pixel a row would give 100.
    const Case cases[] = {
        {"a quarter pixel a row", {0, 1, 0, 1, 0, 0}, {0, 0.25F, 0}, 4.0},
        {"half a pixel, slanted", {0, 1, 0, 1, 0, 0}, {0.3F, 0.4F, 0}, 2.0},
        // w = 1 + z: the near corner (z = -0.5) doubles the step.
        {"nearer corners project longer", {0, 1, 0, 1, -0.5F, 0}, {0, 0.25F, 0}, 2.0},
        {"a corner behind the eye", {0, 1, 0, 1, -2, 0}, {0, 0.01F, 0}, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CCellMesh::RowsPerPixel(mvp, viewport, c.box, c.step), c.dRows, 1e-4) << c.what;
}

TEST(CCellMeshTest, KeptTrianglesKeepTheirOrderAndCorners)
{
    // Three triangles: over a centre, a sliver between rows, over another.
    const std::vector<float> points = {0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0.6F, 0, 5, 0.6F, 0, 0, 0.9F, 0,
                                       4, 4, 0, 4, 6, 0, 6, 4, 0};
    // The sliver's corners 3, 4 and 5 drop out; the others keep their numbers, since they still
    // index the full point array.
    EXPECT_EQ(Kept(points), (std::vector<GLuint>{0, 1, 2, 6, 7, 8}));
}

}  // namespace
