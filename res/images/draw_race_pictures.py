#!/usr/bin/env python3
"""Draws the computer-race bar's three 46 x 40 bitmaps: the lane's
background tile, the computer racer and the rider. Pixel (0, 0) of each is
the colour the bar replaces with the button face, so it is kept free.
Run from this folder: python3 draw_race_pictures.py"""
import struct

W, H = 46, 40
KEY = (255, 0, 255)


def write_bmp(name, pixels):
    row = W * 3
    pad = (4 - row % 4) % 4
    data = b''
    for y in range(H - 1, -1, -1):
        for x in range(W):
            r, g, b = pixels[y][x]
            data += bytes((b, g, r))
        data += b'\0' * pad
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(name, 'wb') as f:
        f.write(header + info + data)


def canvas():
    return [[KEY for _ in range(W)] for _ in range(H)]


def disc(p, cx, cy, r, colour, inner=0):
    for y in range(H):
        for x in range(W):
            d = (x - cx) ** 2 + (y - cy) ** 2
            if inner * inner <= d <= r * r:
                p[y][x] = colour


def line(p, x0, y0, x1, y1, colour, width=1):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        x = round(x0 + (x1 - x0) * i / steps)
        y = round(y0 + (y1 - y0) * i / steps)
        for dx in range(-(width // 2), width - width // 2):
            for dy in range(-(width // 2), width - width // 2):
                if 0 <= x + dx < W and 0 <= y + dy < H:
                    p[y + dy][x + dx] = colour


def bike(p, frame, rider):
    black = (20, 20, 20)
    disc(p, 11, 30, 8, black, 6)
    disc(p, 34, 30, 8, black, 6)
    line(p, 11, 30, 20, 19, frame, 2)
    line(p, 20, 19, 32, 19, frame, 2)
    line(p, 32, 19, 34, 30, frame, 2)
    line(p, 20, 19, 23, 30, frame, 2)
    line(p, 11, 30, 23, 30, frame, 2)
    line(p, 32, 19, 33, 15, frame, 2)
    # The rider bent over the bars.
    disc(p, 30, 6, 3, rider)
    line(p, 19, 17, 28, 9, rider, 3)
    line(p, 28, 9, 33, 15, rider, 2)
    line(p, 19, 17, 23, 24, rider, 2)
    line(p, 23, 24, 23, 30, rider, 2)


tile = canvas()
write_bmp('race_tile.bmp', tile)

computer = canvas()
bike(computer, (200, 30, 30), (90, 90, 90))
write_bmp('race_computer.bmp', computer)

rider = canvas()
bike(rider, (30, 80, 200), (230, 140, 20))
write_bmp('race_rider.bmp', rider)
