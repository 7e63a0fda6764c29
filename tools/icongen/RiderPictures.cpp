/*
 * Paints a cyclist from discs, rings and strokes and delivers four poses, a hit mask made from
 * them, and race pictures in four sizes. Rider does the drawing from fixed points of the bike;
 * only the pedal angle and the raised arm change the pose. Pedal turns the angle into a point,
 * Knee finds the bend that reaches it, and Leg strokes the limb. RiderMask relies on the ground
 * colour being left exact wherever nothing was drawn.
 */
#include "tools/icongen/RiderPictures.h"

#include "tools/icongen/PixelShapes.h"

#include <algorithm>
#include <cmath>

namespace icongen {

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 32;
constexpr double kPi = 3.14159265358979323846;

constexpr Rgb kJersey{255, 0, 0};  // becomes the rider's colour
constexpr Rgb kTyre{40, 40, 40};
constexpr Rgb kFrame{120, 124, 132};
constexpr Rgb kBlack{20, 20, 20};
constexpr Rgb kShorts{35, 35, 45};
constexpr Rgb kFarLeg{90, 70, 60};
constexpr Rgb kSkin{232, 190, 152};

// The knee of a leg from hip to pedal, bent forward.
Pt Knee(Pt hip, Pt pedal, double thigh, double shin)
{
    const double dx = pedal.x - hip.x;
    const double dy = pedal.y - hip.y;
    // Keeps the triangle from going flat when the pedal is out of reach. At 90 degrees it is 17.76
    // from the hip but the leg is only 17 long, so d becomes 16.99 and the leg is almost straight.
    // Hip and pedal must not coincide, as d divides below.
    const double d = std::min(std::hypot(dx, dy), thigh + shin - 0.01);
    // The law of cosines gives the knee's foot point on the line from hip to pedal, and `across`
    // its distance from that line. For the pedal at 0 degrees, d is 15.01, `along` 7.50 and
    // `across` 3.99.
    const double along = (thigh * thigh - shin * shin + d * d) / (2 * d);
    const double across = std::sqrt(std::max(thigh * thigh - along * along, 0.0));
    const double ux = dx / d, uy = dy / d;
    const Pt mid{hip.x + ux * along, hip.y + uy * along};
    const Pt k1{mid.x - uy * across, mid.y + ux * across};
    const Pt k2{mid.x + uy * across, mid.y - ux * across};
    // Both sides of the line fit the lengths; the bike faces right, so the larger x is the forward
    // knee. At 0 degrees that is about (25.7, 15.0) rather than (18.8, 19.0).
    return k1.x > k2.x ? k1 : k2;
}

constexpr Pt kRearHub{10.5, 23.5};
constexpr Pt kFrontHub{37.5, 23.5};
constexpr Pt kCrank{21.5, 23.5};
constexpr Pt kSeat{18.0, 13.0};
constexpr Pt kHeadTube{33.0, 12.5};
constexpr Pt kHip{18.5, 10.5};
constexpr double kCrankLength = 4.5;
constexpr double kThigh = 8.5;
constexpr double kShin = 8.5;

// y grows downwards, so a rising angle turns clockwise: 0 is straight ahead and 90 the lowest
// point.
Pt Pedal(double degrees)
{
    const double a = degrees * kPi / 180;
    return {kCrank.x + kCrankLength * std::cos(a), kCrank.y + kCrankLength * std::sin(a)};
}

void Leg(Image& image, Pt pedal, Rgb thighColour, Rgb shinColour)
{
    const Pt knee = Knee(kHip, pedal, kThigh, kShin);
    Stroke(image, kCrank, pedal, 1.5, kBlack);
    Stroke(image, kHip, knee, 3.2, thighColour);
    Stroke(image, knee, pedal, 2.2, shinColour);
    Stroke(image, {pedal.x - 1.5, pedal.y}, {pedal.x + 1.5, pedal.y}, 1.2, kBlack);
}

// The helmeted head: the upper half of the head is the helmet.
void Head(Image& image, Pt centre, Rgb helmet)
{
    Disc(image, centre, 2.7, kSkin);
    // The radius of 3.1 exceeds the head's 2.7, so no skin shows round the helmet. The helmet
    // takes the jersey's colour and is recoloured with it.
    for (int y = static_cast<int>(centre.y - 4); y < static_cast<int>(centre.y); ++y) {
        for (int x = static_cast<int>(centre.x - 4); x <= static_cast<int>(centre.x + 4); ++x) {
            const double dx = x + 0.5 - centre.x;
            const double dy = y + 0.5 - centre.y;
            if (dx * dx + dy * dy <= 3.1 * 3.1 && dy < -0.4)
                image.Set(x, y, helmet);
        }
    }
}

// Wheels, the far leg, the frame, the near leg: the back-to-front order.
Image Rider(double pedalDegrees, bool armRaised, Rgb jersey = kJersey, Rgb ground = kRiderKey)
{
    Image image(kWidth, kHeight, ground);
    for (Pt hub : {kRearHub, kFrontHub}) {
        // The ring leaves the ground colour inside the wheel, so the wheel is see-through.
        Ring(image, hub, 7.5, 5.6, kTyre);
        Disc(image, hub, 1.0, kFrame);
    }
    // The far pedal is always half a turn from the near one.
    Leg(image, Pedal(pedalDegrees + 180), kFarLeg, kFarLeg);

    Stroke(image, kRearHub, kCrank, 1.6, kFrame);
    Stroke(image, kCrank, kSeat, 1.6, kFrame);
    Stroke(image, kSeat, kRearHub, 1.4, kFrame);
    Stroke(image, kSeat, kHeadTube, 1.6, kFrame);
    Stroke(image, kCrank, kHeadTube, 1.8, kFrame);
    Stroke(image, kHeadTube, kFrontHub, 1.6, kFrame);
    Disc(image, kCrank, 1.6, kBlack);
    Stroke(image, {16.0, 11.8}, {20.0, 11.8}, 1.5, kBlack);           // saddle
    Stroke(image, kHeadTube, {35.0, 11.0}, 1.4, kBlack);               // stem
    Stroke(image, {35.0, 11.0}, {36.0, 14.0}, 1.4, kBlack);            // bar

    const Pt shoulder = armRaised ? Pt{23.5, 7.0} : Pt{28.5, 6.5};
    Stroke(image, kHip, shoulder, 4.6, jersey);
    // After the torso, so that the near thigh covers the jersey at the hip.
    Leg(image, Pedal(pedalDegrees), kShorts, kSkin);
    if (armRaised) {
        Stroke(image, shoulder, {27.0, 3.8}, 1.8, kSkin);
        Stroke(image, {27.0, 3.8}, {28.5, 1.0}, 1.8, kSkin);
        Stroke(image, shoulder, {29.5, 9.0}, 1.8, kSkin);
        Stroke(image, {29.5, 9.0}, {35.0, 11.0}, 1.8, kSkin);
        Head(image, {shoulder.x + 0.8, shoulder.y - 3.0}, jersey);
    } else {
        Stroke(image, shoulder, {32.0, 8.5}, 1.8, kSkin);
        Stroke(image, {32.0, 8.5}, {35.0, 11.0}, 1.8, kSkin);
        Head(image, {shoulder.x + 3.2, shoulder.y - 2.4}, jersey);
    }
    return image;
}

// The race track's hit-test mask: every pixel that any of the four frames
// covers, stretched over 80 x 76, opaque black on the key colour. A point
// between the spokes of one frame may lie on a leg of the next.
Image RiderMask(const std::vector<Image>& frames)
{
    constexpr int kMaskWidth = 80;
    constexpr int kMaskHeight = 76;
    constexpr Rgb kCovered{0, 0, 0};
    Image mask(kMaskWidth, kMaskHeight, kRiderKey);
    for (int y = 0; y < kMaskHeight; ++y) {
        for (int x = 0; x < kMaskWidth; ++x) {
            // Multiplying before dividing keeps the fraction. The last column, 79, maps to 47 and
            // the last row, 75, to 31, so the frames must be 48 x 32.
            const int sx = x * kWidth / kMaskWidth;
            const int sy = y * kHeight / kMaskHeight;
            for (const Image& frame : frames) {
                if (frame.At(sx, sy) != kRiderKey) {
                    mask.Set(x, y, kCovered);
                    break;
                }
            }
        }
    }
    return mask;
}

// The picture at another size, pixel by nearest pixel: its colours stay
// exact, so the program can still find the jersey and the ground.
Image Resized(const Image& source, int width, int height)
{
    // Samples at pixel centres, which never reach the source's far edge: from 48 to 21 columns,
    // column 0 reads 1 and column 20 reads 46. At equal size each pixel reads itself.
    Image image(width, height, source.At(0, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(x, y, source.At((2 * x + 1) * source.Width() / (2 * width),
                                      (2 * y + 1) * source.Height() / (2 * height)));
    return image;
}

}  // namespace

std::vector<NamedImage> RaceBikePictures()
{
    // Drawn once with its own jersey and ground colours; every size is taken from this image.
    const Image rider = Rider(0, false, kRaceJersey, kRaceGround);
    return {
        {7113, "racebike40", Resized(rider, 48, 32)},
        {7288, "racebike28", Resized(rider, 33, 22)},
        {7420, "racebike18", Resized(rider, 21, 14)},
        {7421, "racebike12", Resized(rider, 14, 9)},
    };
}

std::vector<NamedImage> RiderPictures()
{
    std::vector<NamedImage> pictures = {
        {723, "rider1", Rider(0, false)},
        {724, "rider2", Rider(120, false)},
        {725, "rider3", Rider(240, false)},
        {767, "rider4", Rider(90, true)},
    };
    // The mask is built from the four poses before it joins the list itself. A new pose belongs in
    // the list above, so that its pixels count as hits too.
    std::vector<Image> frames;
    for (const NamedImage& picture : pictures)
        frames.push_back(picture.image);
    pictures.push_back({768, "ridermask", RiderMask(frames)});
    return pictures;
}

}  // namespace icongen
