#pragma once
// Shapes stamped pixel by pixel, without blending, for the pictures whose
// colours must stay exact (a key colour, a colour the program replaces).

#include "tools/icongen/IconImage.h"

namespace icongen {

struct Pt {
    double x;
    double y;
};

// Pixels whose centre lies within r of the point.
void Disc(Image& image, Pt c, double r, Rgb colour);
void Ring(Image& image, Pt c, double outer, double inner, Rgb colour);
// A round-ended stroke of the width: discs stamped a quarter pixel apart.
void Stroke(Image& image, Pt a, Pt b, double width, Rgb colour);

}  // namespace icongen
