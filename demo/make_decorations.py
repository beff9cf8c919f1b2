#!/usr/bin/env python3
"""Draws the demo show's frame picture, its mask and the panel image as PNG
files in pictures/. Run it again only to change them; the PNGs are kept in
the repository. Needs nothing beyond the Python standard library."""
import math
import os
import struct
import zlib


def write_png(path, width, height, pixel):
    """pixel(x, y) gives (red, green, blue) for column x of row y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


WIDTH, HEIGHT = 640, 480
BORDER, RADIUS, SOFTNESS = 26, 48, 10


def inside_distance(x, y):
    """Distance from (x, y) into the rounded window of the frame; negative outside."""
    left, top = BORDER + RADIUS, BORDER + RADIUS
    right, bottom = WIDTH - 1 - BORDER - RADIUS, HEIGHT - 1 - BORDER - RADIUS
    dx = max(left - x, 0, x - right)
    dy = max(top - y, 0, y - bottom)
    if dx > 0 and dy > 0:
        return RADIUS - math.hypot(dx, dy)
    return min(x - BORDER, WIDTH - 1 - BORDER - x, y - BORDER, HEIGHT - 1 - BORDER - y)


def frame_pixel(x, y):
    # Gold with a soft bevel towards the window and fine diagonal grain.
    edge = min(x, y, WIDTH - 1 - x, HEIGHT - 1 - y)
    bevel = 0.75 + 0.25 * math.cos(min(edge, BORDER) / BORDER * math.pi)
    grain = 0.92 + 0.08 * math.sin((x + y) * 0.9)
    shade = bevel * grain
    return (int(212 * shade), int(170 * shade), int(70 * shade))


def mask_pixel(x, y):
    # Black shows the frame, white the animation, grey blends at the window's edge.
    d = inside_distance(x, y)
    level = 0 if d <= 0 else 255 if d >= SOFTNESS else int(255 * d / SOFTNESS)
    return (level, level, level)


def panel_pixel(x, y):
    # Brushed metal: faint horizontal streaks on an even level. The panel
    # lightens the gradient by how far a pixel lies above the image's
    # average less 30, so a bright image with small streaks leaves the panel
    # dark and calm: the groove and the counter's light text stand out on
    # it, and no streak looks like the groove.
    streak = 6 * math.sin(y * 1.7 + math.sin(x * 0.05) * 2) + 3 * math.sin(x * 0.31 + y * 0.07)
    level = max(0, min(255, int(215 + streak)))
    return (level, level, min(255, level + 10))


if __name__ == "__main__":
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures")
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, "frame-picture.png"), WIDTH, HEIGHT, frame_pixel)
    write_png(os.path.join(folder, "frame-mask.png"), WIDTH, HEIGHT, mask_pixel)
    write_png(os.path.join(folder, "panel-image.png"), 96, 40, panel_pixel)
