#!/usr/bin/env python3
"""Draws the device tile's bike pictures (res/images/bike_*.png).

Each bike model has one picture per look of the device-type table: normal,
the second look (ready: the console lit green), inactive (grey), assigned
(a rider on the bike) and the last look (fault: the accent in the warning
colour, with a warning mark). The pictures are 320 x 240 on a transparent
ground, the bike standing in the upper part: the tile's caption panel may
cover the lowest tenth.

Needs rsvg-convert (Debian: librsvg2-bin). Run from anywhere:
    python3 tools/pictures/draw_bike_pictures.py
"""

import os
import subprocess
import sys

WIDTH, HEIGHT = 320, 240
HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "images")

# The shipped light scheme.
INK = "#1F2933"
FRAME = "#3E4A59"
STEEL = "#8794A3"
LIGHT = "#C3CAD4"
WARNING = "#C8553D"
READY = "#3A9A5B"
ACCENT_A = "#2F6FB2"
ACCENT_B = "#D9822B"


class Look:
    def __init__(self, accent, console, rider=False, grey=False, warning=False):
        self.accent = accent
        self.console = console
        self.rider = rider
        self.grey = grey
        self.warning = warning


def grey_of(colour):
    """A light grey of the colour's lightness, for the inactive look."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    y = 0.3 * r + 0.59 * g + 0.11 * b
    v = int(150 + (y / 255.0) * 80)
    return "#%02X%02X%02X" % (v, v, min(255, v + 6))


def paint(look, colour):
    return grey_of(colour) if look.grey else colour


def line(x1, y1, x2, y2, width, colour):
    return ('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="%g" '
            'stroke-linecap="round"/>' % (x1, y1, x2, y2, colour, width))


def path(d, width, colour, fill="none"):
    return ('<path d="%s" stroke="%s" stroke-width="%g" fill="%s" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (d, colour, width, fill))


def circle(cx, cy, r, fill, stroke="none", width=0):
    return '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="%g"/>' % (
        cx, cy, r, fill, stroke, width)


def rider(parts, look, hip, shoulder, hands, pedal_front, pedal_back, knee_front, knee_back):
    """A rider in the look's accent: legs, torso, arm and head."""
    body = paint(look, INK)
    jersey = paint(look, look.accent)
    # The far leg first, a shade lighter.
    parts.append(path("M %g %g L %g %g L %g %g" % (hip + knee_back + pedal_back), 13, paint(look, STEEL)))
    parts.append(path("M %g %g L %g %g L %g %g" % (hip + knee_front + pedal_front), 14, body))
    parts.append(path("M %g %g L %g %g" % (hip + shoulder), 18, jersey))
    parts.append(path("M %g %g L %g %g" % (shoulder + hands), 8, jersey))
    parts.append(circle(shoulder[0] + 13, shoulder[1] - 19, 12, body))


def crank(parts, look, centre, arm):
    """Both crank arms through the centre, each with its pedal."""
    cx, cy = centre
    dx, dy = arm
    for sign, shade in ((-1, LIGHT), (1, STEEL)):
        px, py = cx + sign * dx, cy + sign * dy
        parts.append(line(cx, cy, px, py, 7, paint(look, shade)))
        parts.append(line(px - 10, py, px + 10, py, 7, paint(look, INK)))


def warning_mark(parts, x, y):
    parts.append(path("M %g %g L %g %g L %g %g Z" % (x, y - 20, x + 22, y + 18, x - 22, y + 18), 4,
                      WARNING, fill="#FFFFFF"))
    parts.append(line(x, y - 6, x, y + 5, 5, WARNING))
    parts.append(circle(x, y + 12, 2.8, WARNING))


def parts_of(look):
    """An empty drawing and the look's frame, steel and accent colours."""
    return [], paint(look, FRAME), paint(look, STEEL), paint(look, look.accent)


def finish(p, look, saddle, bars, console, crank_centre, pose):
    """What both models share: saddle, bars, console, the rider, the crank, the fault mark."""
    ink = paint(look, INK)
    p.append(path(saddle, 3, ink, fill=ink))
    p.append(path(bars, 8, ink))
    x, y, width, radius = console
    p.append('<rect x="%g" y="%g" width="%g" height="18" rx="%g" fill="%s" stroke="%s" stroke-width="3"/>'
             % (x, y, width, radius, paint(look, look.console), ink))
    if look.rider:
        rider(p, look, **pose)
    # The pedals at the push of the stroke.
    crank(p, look, crank_centre, (22, 16))
    if look.warning:
        warning_mark(p, 60, 120)


def model_a(look):
    """Model A: a front flywheel under a cover, an upright frame on two feet."""
    p, frame, steel, accent = parts_of(look)
    # Feet and the beam between them.
    p.append(line(48, 204, 118, 204, 12, frame))
    p.append(line(206, 204, 286, 204, 12, frame))
    p.append(line(84, 202, 246, 202, 10, frame))
    # Seat tube, leaning back, and the tube up to the bars.
    p.append(line(96, 200, 124, 120, 16, frame))
    p.append(line(120, 128, 112, 78, 9, steel))
    p.append(line(186, 188, 230, 96, 16, frame))
    p.append(line(228, 100, 238, 60, 9, steel))
    # Flywheel under its cover.
    p.append(circle(238, 160, 42, paint(look, LIGHT), accent, 9))
    p.append(circle(238, 160, 12, steel))
    # Crank housing between the tubes.
    p.append(line(110, 170, 190, 170, 14, frame))
    p.append(circle(150, 170, 17, accent))
    finish(p, look, saddle="M 84 76 Q 110 66 140 76 L 132 84 Q 108 80 88 84 Z",
           bars="M 214 56 Q 238 46 268 58 L 274 70", console=(226, 30, 30, 4), crank_centre=(150, 170),
           pose=dict(hip=(112, 72), shoulder=(176, 36), hands=(220, 58), pedal_front=(172, 186),
                     pedal_back=(128, 154), knee_front=(154, 124), knee_back=(160, 100)))
    return p


def model_b(look):
    """Model B: one curved beam from the rear foot to the bars, the brake disc at the crank."""
    p, frame, steel, accent = parts_of(look)
    # Feet.
    p.append(line(40, 204, 120, 204, 12, frame))
    p.append(line(220, 204, 290, 204, 12, frame))
    # The beam: up from the rear foot, under the crank, up to the bars.
    p.append(path("M 80 200 C 110 196 150 200 176 186 C 206 170 222 120 236 84", 18, frame))
    p.append(path("M 236 84 L 244 58", 9, steel))
    p.append(line(254, 200, 208, 160, 12, frame))
    # Seat post from the beam.
    p.append(line(130, 196, 118, 110, 14, frame))
    p.append(line(118, 112, 112, 76, 9, steel))
    # The disc around the crank.
    p.append(circle(160, 150, 46, paint(look, LIGHT), accent, 8))
    p.append(circle(160, 150, 30, "none", paint(look, STEEL), 3))
    p.append(circle(160, 150, 11, accent))
    # The bars flat, with horns.
    finish(p, look, saddle="M 86 74 Q 112 64 142 74 L 134 83 Q 110 78 90 83 Z",
           bars="M 222 56 L 276 56 Q 288 56 288 44", console=(236, 28, 28, 9), crank_centre=(160, 150),
           pose=dict(hip=(114, 70), shoulder=(180, 34), hands=(228, 56), pedal_front=(182, 166),
                     pedal_back=(138, 134), knee_front=(162, 110), knee_back=(160, 92)))
    return p


def svg(parts):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (WIDTH, HEIGHT, WIDTH, HEIGHT, "\n".join(parts)))


def looks(accent):
    return {
        "normal": Look(accent, "#E3E8EF"),
        "ready": Look(accent, READY),
        "inactive": Look(accent, "#E3E8EF", grey=True),
        "assigned": Look(accent, "#E3E8EF", rider=True),
        "fault": Look(WARNING, "#E3E8EF", warning=True),
    }


def main():
    for model, draw, accent in (("a", model_a, ACCENT_A), ("b", model_b, ACCENT_B)):
        for name, look in looks(accent).items():
            target = os.path.join(HERE, "bike_%s_%s.png" % (model, name))
            subprocess.run(["rsvg-convert", "-w", str(WIDTH), "-h", str(HEIGHT), "-o", target],
                           input=svg(draw(look)).encode(), check=True)
            print(target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
