#!/usr/bin/env python3
"""Draws the player's skins, icons, hand cursor and program icon into
player/ as <number>_<name>.<bmp|cur|ico> files, which the build embeds.
Run it again only to change them; the files are kept in the repository.
Needs nothing beyond the Python standard library.

The skins carry codes in their channels rather than colours:
  142 button frame: red 255 transparent; blue > 0 a shadow that multiplies
      the background by blue / 255; otherwise green is the shading level of
      the button colour and red > 0 marks an edge pixel mixed half and half
      with the background.
  144 slider knob: red 255 transparent; green the shading level of the knob
      colour; red 1 .. 254 mixes with the background by red / 255.
  137, 138, 135, 136 view frame corners (top-left, top-right, bottom-left,
      bottom-right): red 255 transparent; otherwise blue is a shading level.
Shading levels darken below 128 and brighten above it.
Icons are drawn in their own colours; pure red is transparent."""
import math
import os
import struct

TRANSPARENT = (0, 0, 255)  # blue, green, red
WHITE = (255, 255, 255)
RIM = (89, 89, 89)
GREEN = (0, 255, 0)


def write_bmp(path, width, height, pixel):
    """pixel(x, y) gives (blue, green, red) for column x of row y from the top."""
    stride = (width * 3 + 3) & ~3
    rows = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            row.extend(pixel(x, y))
        rows.extend(row + bytes(stride - len(row)))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(rows), 0, 0, 54) + header + rows)


def icon_image(size, pixel):
    """A 32-bit icon image: pixel(x, y) gives (blue, green, red, alpha)."""
    colours = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(size)):
        bits = bytearray(mask_stride)
        for x in range(size):
            b, g, r, a = pixel(x, y)
            colours.extend((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask.extend(bits)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colours) + len(mask), 0, 0, 0, 0)
    return header + colours + mask


def write_icon_file(path, kind, images, hot_spot=(0, 0)):
    """kind 1 is an icon, 2 a cursor (whose entries carry the hot spot)."""
    directory = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    entries = bytearray()
    for size, data in images:
        first, second = (1, 32) if kind == 1 else hot_spot
        entries.extend(struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, first, second, len(data), offset))
        offset += len(data)
    with open(path, "wb") as f:
        f.write(directory + entries + b"".join(data for _, data in images))


def coverage(inside, x, y, steps=4):
    """Share of pixel (x, y) for which inside(px, py) holds, by supersampling."""
    hits = 0
    for j in range(steps):
        for i in range(steps):
            if inside(x + (i + 0.5) / steps, y + (j + 0.5) / steps):
                hits += 1
    return hits / (steps * steps)


def rounded_box(left, top, right, bottom, radius):
    """inside(px, py) for a box with rounded corners, in pixel-edge coordinates."""
    def inside(px, py):
        if not (left <= px <= right and top <= py <= bottom):
            return False
        dx = max(left + radius - px, 0, px - (right - radius))
        dy = max(top + radius - py, 0, py - (bottom - radius))
        return dx * dx + dy * dy <= radius * radius
    return inside


# Button frame (142): a 25 x 25 face with rounded corners, outlined, lit from
# above, with its shadow three pixels to the right and below.
FACE = rounded_box(0, 0, 25, 25, 4.5)
FACE_SHADOW = rounded_box(3, 3, 28, 28, 4.5)


def face_level(x, y):
    """Lit from the top, darkest a little above the middle, lifted again by
    light thrown back from below; slightly darker toward the sides."""
    t = (y - 1) / 22
    if t < 0.5:
        level = 116 + (209 - 116) * (1 - t / 0.5) ** 1.6
    else:
        level = 116 + (143 - 116) * ((t - 0.5) / 0.5) ** 1.4
    side = abs(x - 12) / 12
    return round(level - 8 * side * side)


def button_frame(x, y):
    share = coverage(FACE, x, y)
    if share >= 0.9:
        outline = any(coverage(FACE, x + dx, y + dy) < 0.9 for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        return (0, 77, 0) if outline else (0, face_level(x, y), 0)
    if share >= 0.3:
        return (0, 77, 128)  # corner pixel of the outline, mixed with the background
    if FACE_SHADOW(x + 0.5, y + 0.5):
        band = min(max(x - 25, y - 25, 0), 2)
        return ((127, 174, 220)[band], 0, 0)
    return TRANSPARENT


# Slider knob (144): a 20 x 10 pill, outline darker toward the bottom, face
# lightest in the upper rows, its rounded ends mixed into the background.
KNOB = rounded_box(0, 0, 20, 10, 4.5)


def knob(x, y):
    share = coverage(KNOB, x, y)
    if share == 0:
        return TRANSPARENT
    outline = x in (0, 19) or y in (0, 9) or any(
        coverage(KNOB, x + dx, y + dy) < 0.5 for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
    level = round(110 - 46 * y / 9) if outline else round(173 - 38 * (y - 1) / 7)
    mix = 0 if share == 1 else min(max(round(255 * (1 - share)), 1), 254)
    return (0, level, mix)


# View frame corners (137, 138, 135, 136): quarter rings five pixels wide
# that continue the frame's straight edges. The edges shade by 125 - 25 n
# (top, left) and 125 + 25 n (right, bottom) for the n-th pixel from outside.
def corner(centre, dark_direction, light_direction):
    """centre: the ring's centre in tile coordinates; the directions point
    from it to where the ring meets a darkening and a lightening edge
    (None when both edges are of one kind)."""
    def pixel(x, y):
        total = 0
        samples = 0
        for j in range(4):
            for i in range(4):
                px, py = x + (i + 0.5) / 4, y + (j + 0.5) / 4
                dx, dy = px - centre[0], py - centre[1]
                distance = math.hypot(dx, dy)
                samples += 1
                if not 5 <= distance <= 10:
                    total += 128
                    continue
                n = min(int(10 - distance), 4)
                if light_direction is None:
                    sign = -1
                elif dark_direction is None:
                    sign = 1
                else:
                    # Blend from the darkening edge to the lightening one.
                    toward_dark = math.atan2(abs(dx * dark_direction[1] - dy * dark_direction[0]),
                                             dx * dark_direction[0] + dy * dark_direction[1])
                    sign = 2 * toward_dark / (math.pi / 2) - 1
                total += 125 + 25 * n * sign
        if coverage(lambda px, py: 5 <= math.hypot(px - centre[0], py - centre[1]) <= 10, x, y) == 0:
            return TRANSPARENT
        return (round(total / samples), 0, 0)
    return pixel


# Icons, 21 x 21: white shapes, the transport icons with a grey rim.
def shape_icon(inside, colour, rim):
    cells = [[coverage(inside, x, y) >= 0.5 for x in range(21)] for y in range(21)]

    def pixel(x, y):
        if cells[y][x]:
            return colour
        if rim and any(0 <= x + dx < 21 and 0 <= y + dy < 21 and cells[y + dy][x + dx]
                       for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
            return RIM
        return TRANSPARENT
    return pixel


def triangle(ax, ay, bx, by, cx, cy):
    def inside(px, py):
        d1 = (px - bx) * (ay - by) - (ax - bx) * (py - by)
        d2 = (px - cx) * (by - cy) - (bx - cx) * (py - cy)
        d3 = (px - ax) * (cy - ay) - (cx - ax) * (py - ay)
        negative = d1 < 0 or d2 < 0 or d3 < 0
        positive = d1 > 0 or d2 > 0 or d3 > 0
        return not (negative and positive)
    return inside


def box(left, top, right, bottom):
    return lambda px, py: left <= px <= right and top <= py <= bottom


def union(*shapes):
    return lambda px, py: any(shape(px, py) for shape in shapes)


def stroke(points, width):
    """A polyline of the given width with round joints."""
    def inside(px, py):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            vx, vy = bx - ax, by - ay
            t = max(0, min(1, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
            if math.hypot(px - ax - t * vx, py - ay - t * vy) <= width / 2:
                return True
        return False
    return inside


def disc(cx, cy, radius):
    return lambda px, py: math.hypot(px - cx, py - cy) <= radius


def arc(cx, cy, radius, width, start, end):
    """A ring segment from angle start to end (degrees, clockwise from the right, y down)."""
    def inside(px, py):
        if abs(math.hypot(px - cx, py - cy) - radius) > width / 2:
            return False
        angle = math.degrees(math.atan2(py - cy, px - cx)) % 360
        return (angle - start) % 360 <= (end - start) % 360
    return inside


def arrow_head(tip_x, tip_y, direction, length, half_width):
    """A triangle pointing along direction (degrees, y down) with its tip at (tip_x, tip_y)."""
    a = math.radians(direction)
    ux, uy = math.cos(a), math.sin(a)
    bx, by = tip_x - ux * length, tip_y - uy * length
    return triangle(tip_x, tip_y, bx - uy * half_width, by + ux * half_width, bx + uy * half_width,
                    by - ux * half_width)


PLAY = triangle(6.5, 4, 6.5, 17, 16.5, 10.5)
PAUSE = union(box(5.5, 4.5, 9, 16.5), box(12, 4.5, 15.5, 16.5))
FORWARD = union(triangle(4.5, 4.5, 4.5, 16.5, 12.5, 10.5), box(13.5, 4.5, 16.5, 16.5))
BACK = union(box(4.5, 4.5, 7.5, 16.5), triangle(16.5, 4.5, 16.5, 16.5, 8.5, 10.5))
LOOP = union(stroke([(3.5, 12.5), (3.5, 8.5), (6, 6), (12.5, 6)], 2.3), arrow_head(18.5, 6, 0, 6, 4.2),
             stroke([(17.5, 8.5), (17.5, 12.5), (15, 15), (8.5, 15)], 2.3), arrow_head(2.5, 15, 180, 6, 4.2))
PING_PONG = union(box(3, 5.5, 13, 7.5), arrow_head(18.5, 6.5, 0, 5.5, 4),
                  box(8, 13.5, 18, 15.5), arrow_head(2.5, 14.5, 180, 5.5, 4))
RUNNER = union(
    disc(13.6, 3.6, 2.1),
    stroke([(12.4, 6.6), (9.6, 11.6)], 2.6),                          # body, leaning forward
    stroke([(12.0, 7.4), (14.8, 9.6), (17.6, 8.0)], 1.9),             # front arm
    stroke([(11.4, 7.6), (8.2, 8.6), (6.0, 6.6)], 1.9),               # back arm
    stroke([(9.6, 11.6), (13.2, 13.8), (12.4, 18.0), (14.6, 18.2)], 2.0),  # front leg
    stroke([(9.4, 12.0), (7.6, 15.4), (3.4, 16.2)], 2.0),             # back leg
)


# Hand cursor (130), 32 x 32: a pointing hand, black outline and white
# fill; the hot spot is the tip of the index finger at (12, 4).
HAND = [
    "............XX..................",
    "...........XooX.................",
    "...........XooX.................",
    "...........XooX.................",
    "...........XooX.................",
    "...........XooXXX...............",
    "...........XooXooXXX............",
    "...........XooXooXooXX..........",
    "........XX.XooXooXooXoX.........",
    "........XoXXooooooooXoX.........",
    "........XooXooooooooooX.........",
    ".........XoXoooooooooX..........",
    ".........XooooooooooooX.........",
    "..........XoooooooooooX.........",
    "..........XooooooooooX..........",
    "...........XoooooooooX..........",
    "...........XooooooooX...........",
    "............XoooooooX...........",
    "............XXXXXXXXX...........",
]


def hand(x, y):
    row = y - 4
    if 0 <= row < len(HAND):
        cell = HAND[row][x]
        if cell == "X":
            return (0, 0, 0, 255)
        if cell == "o":
            return (255, 255, 255, 255)
    return (0, 0, 0, 0)


# Program icon (128): a dusk-coloured tile on which a circle turns into a
# rounded square and then a square, the shows' photographs carried into
# one another.
def program_icon(size):
    s = size / 64

    def tile(px, py):
        return rounded_box(2 * s, 2 * s, 62 * s, 62 * s, 12 * s)(px, py)

    shapes = [
        (disc(14 * s, 38 * s, 7.5 * s), (60, 160, 255)),
        (rounded_box(24.5 * s, 30.5 * s, 39.5 * s, 45.5 * s, 4.5 * s), (120, 110, 245)),
        (rounded_box(43 * s, 30.5 * s, 58 * s, 45.5 * s, 1 * s), (210, 90, 200)),
    ]
    swoosh = arc(32 * s, 37 * s, 18 * s, 2.2 * s, 205, 335)

    def pixel(x, y):
        steps = 4
        acc = [0.0, 0.0, 0.0, 0.0]
        for j in range(steps):
            for i in range(steps):
                px, py = x + (i + 0.5) / steps, y + (j + 0.5) / steps
                if not tile(px, py):
                    continue
                t = py / size
                colour = (150 - 70 * t, 90 - 55 * t, 25 + 55 * t)  # blue, green, red: deep teal to violet
                for inside, shape_colour in shapes:
                    if inside(px, py):
                        colour = shape_colour
                if swoosh(px, py):
                    colour = (235, 240, 250)
                for c in range(3):
                    acc[c] += colour[c]
                acc[3] += 1
        n = acc[3]
        if n == 0:
            return (0, 0, 0, 0)
        return (round(acc[0] / n), round(acc[1] / n), round(acc[2] / n), round(255 * n / (steps * steps)))
    return pixel


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "player")
    os.makedirs(folder, exist_ok=True)

    def bmp(name, width, height, pixel):
        write_bmp(os.path.join(folder, name), width, height, pixel)

    bmp("142_button_frame.bmp", 28, 28, button_frame)
    bmp("144_slider_knob.bmp", 20, 10, knob)
    bmp("137_view_frame_top_left.bmp", 10, 10, corner((10, 10), None, None))
    bmp("138_view_frame_top_right.bmp", 10, 10, corner((0, 10), (0, -1), (1, 0)))
    bmp("135_view_frame_bottom_left.bmp", 10, 10, corner((10, 0), (-1, 0), (0, 1)))
    bmp("136_view_frame_bottom_right.bmp", 10, 10, corner((0, 0), None, (1, 0)))
    icons = [
        ("132_play.bmp", PLAY, WHITE, True),
        ("145_pause.bmp", PAUSE, WHITE, True),
        ("133_one_forward.bmp", FORWARD, WHITE, True),
        ("134_one_back.bmp", BACK, WHITE, True),
        ("140_loop.bmp", LOOP, WHITE, False),
        ("141_ping_pong.bmp", PING_PONG, WHITE, False),
        ("147_software.bmp", RUNNER, WHITE, False),
        ("148_hardware.bmp", RUNNER, GREEN, False),
    ]
    for name, inside, colour, rim in icons:
        bmp(name, 21, 21, shape_icon(inside, colour, rim))
    write_icon_file(os.path.join(folder, "130_hand.cur"), 2, [(32, icon_image(32, hand))], (12, 4))
    write_icon_file(os.path.join(folder, "128_program.ico"), 1,
                    [(size, icon_image(size, program_icon(size))) for size in (16, 32, 48, 64)])


if __name__ == "__main__":
    main()
