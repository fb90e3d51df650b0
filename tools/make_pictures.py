#!/usr/bin/python3
"""Paints the game's pictures and icon and writes them, in 16 colours, into resources/.

  BACKGROUND_1.bmp  640 x 480  sky and clouds over a grey plain with woods, a lake with boats
  KIDNAME_1.bmp     640 x 480  the name-entry picture: "Enter your name" on a framed board
  GRAY_RECT_1.bmp   260 x 20   the grey scratch bitmap
  ICON_1.ico        32 x 32    the program icon: a few coloured blocks, with its transparency mask

Run from the source tree: /usr/bin/python3 tools/make_pictures.py [--preview DIR]
The drawing is seeded, so every run writes the same files.
"""

import math
import os
import random
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vga16  # noqa: E402
from vga16 import PALETTE  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources")


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


# ----------------------------------------------------------------------------------------
# The landscape behind every screen. The board and the hall-of-fame panel cover the middle
# (x 176 to 464), so the middle is sky, a calm cloud and bare plain; the woods stand on the
# left and the lake with its boats lies on the right.

HORIZON = 236


def paint_sky(draw):
    # deep blue at the top, through blue and cyan, to a pale haze on the horizon: each
    # stretch mixes only two neighbouring palette colours, so the dither stays smooth
    stops = [(0.0, (0, 0, 170)), (0.18, (0, 0, 255)), (0.75, (0, 200, 255)), (1.0, (190, 255, 255))]
    for y in range(HORIZON):
        t = y / HORIZON
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                colour = lerp(c0, c1, (t - t0) / (t1 - t0))
        draw.line([(0, y), (639, y)], fill=colour)


def paint_cloud(draw, rng, cx, cy, width, height):
    puffs = []
    count = max(4, width // 18)
    for i in range(count):
        t = i / (count - 1)
        x = cx - width / 2 + t * width
        bulge = math.sin(t * math.pi)
        r = height * (0.35 + 0.65 * bulge) * rng.uniform(0.8, 1.1)
        puffs.append((x, cy - r * 0.35, r))
    for x, y, r in puffs:  # grey underside
        draw.ellipse([x - r * 1.1, y - r * 0.55 + 4, x + r * 1.1, y + r * 0.55 + 4],
                     fill=(196, 204, 220))
    for x, y, r in puffs:  # white body
        draw.ellipse([x - r * 1.05, y - r * 0.6, x + r * 1.05, y + r * 0.5],
                     fill=(255, 255, 255))
    draw.rectangle([cx - width / 2, cy - 1, cx + width / 2, cy + height * 0.18],
                   fill=(232, 236, 245))


def paint_tree_line(draw, rng, x0, x1, base, lo, hi, colour):
    x = x0
    while x < x1:
        w = rng.randint(5, 11)
        h = rng.randint(lo, hi)
        draw.ellipse([x - w, base - h, x + w, base + 4], fill=colour)
        x += rng.randint(4, 8)


def paint_tree(draw, rng, x, base, size):
    trunk = max(2, size // 8)
    draw.ellipse([x - size * 0.6, base - size * 0.08, x + size * 0.7, base + size * 0.1],
                 fill=(110, 110, 110))  # shadow on the plain
    draw.rectangle([x - trunk, base - size, x + trunk, base], fill=(90, 40, 10))
    dark, mid, light = (0, 70, 10), (0, 110, 20), (40, 170, 40)
    for colour, shrink, dy in ((dark, 1.0, 0), (mid, 0.75, -size * 0.12), (light, 0.4, -size * 0.3)):
        for _ in range(6):
            r = size * 0.42 * shrink * rng.uniform(0.7, 1.0)
            ox = rng.uniform(-0.45, 0.45) * size * shrink
            oy = rng.uniform(-1.45, -0.85) * size + dy
            draw.ellipse([x + ox - r, base + oy - r, x + ox + r, base + oy + r], fill=colour)


def paint_fir(draw, x, base, size):
    draw.rectangle([x - 1, base - size // 5, x + 1, base], fill=(80, 40, 10))
    for i in range(4):
        w = size * (0.42 - i * 0.08)
        top = base - size * (0.25 + i * 0.2) - size * 0.3
        bottom = base - size * (0.12 + i * 0.2)
        draw.polygon([(x, top), (x - w, bottom), (x + w, bottom)], fill=(0, 85 + i * 10, 20))


LAKE = [(452, 262), (500, 250), (560, 246), (639, 244), (639, 404), (600, 398),
        (556, 384), (520, 366), (486, 340), (466, 312), (454, 288)]


def paint_lake(image, draw, rng):
    mask = Image.new("L", image.size, 0)
    ImageDraw.Draw(mask).polygon(LAKE, fill=255)
    water = Image.new("RGB", image.size)
    wd = ImageDraw.Draw(water)
    for y in range(240, 410):
        t = (y - 244) / 160
        wd.line([(440, y), (639, y)], fill=lerp((150, 205, 235), (20, 80, 190), max(0, t)))
    image.paste(water, (0, 0), mask)
    # a pale beach along the shore
    draw.line(LAKE + [LAKE[0]], fill=(200, 190, 150), width=3)
    for _ in range(70):
        x = rng.randint(470, 636)
        y = rng.randint(252, 400)
        if mask.getpixel((x, y)) and mask.getpixel((min(639, x + 12), y)):
            draw.line([(x, y), (x + rng.randint(4, 12), y)], fill=(220, 240, 255))


def paint_boat(draw, x, water, size, sail_colour):
    hull = [(x - size * 0.9, water - size * 0.18), (x + size * 0.9, water - size * 0.18),
            (x + size * 0.6, water + size * 0.08), (x - size * 0.6, water + size * 0.08)]
    draw.polygon(hull, fill=(128, 0, 0))
    mast_top = water - size * 1.9
    draw.line([(x, water - size * 0.18), (x, mast_top)], fill=(0, 0, 0), width=max(1, size // 14))
    draw.polygon([(x + 2, mast_top + 2), (x + 2, water - size * 0.3),
                  (x + size * 0.85, water - size * 0.3)], fill=sail_colour)
    draw.polygon([(x - 2, mast_top + size * 0.3), (x - 2, water - size * 0.3),
                  (x - size * 0.7, water - size * 0.3)], fill=(255, 255, 255))
    draw.polygon([(x, mast_top), (x + size * 0.4, mast_top + 2), (x, mast_top + 4)],
                 fill=(255, 0, 0))  # pennant
    for i in range(3):  # reflection
        y = water + size * 0.2 + i * size * 0.18
        draw.line([(x - size * 0.5 + i * 2, y), (x + size * 0.5 - i * 3, y)], fill=(235, 245, 255))


def background():
    rng = random.Random(1991)
    image = Image.new("RGB", (640, 480))
    draw = ImageDraw.Draw(image)
    paint_sky(draw)
    # clouds: big ones left and right, a thin calm one in the middle
    for cx, cy, w, h in ((80, 60, 150, 34), (560, 46, 160, 36), (250, 118, 110, 22),
                         (420, 150, 90, 16), (600, 170, 80, 18), (40, 175, 70, 16),
                         (330, 40, 120, 14)):
        paint_cloud(draw, rng, cx, cy, w, h)
    # distant blue hills and the far woods on the horizon
    for x in range(640):
        h = 10 + 7 * math.sin(x / 53.0) + 5 * math.sin(x / 19.0 + 1.3)
        draw.line([(x, HORIZON - h), (x, HORIZON)], fill=(120, 150, 185))
    paint_tree_line(draw, rng, 0, 640, HORIZON + 2, 5, 14, (20, 90, 40))
    # the grey plain, lighter in the distance
    for y in range(HORIZON + 2, 480):
        t = (y - HORIZON) / (480 - HORIZON)
        draw.line([(0, y), (639, y)], fill=lerp((190, 190, 190), (142, 142, 142), t))
    # a few long furrows of the plain, converging on the horizon
    for i in range(-6, 7):
        x_far = 320 + i * 28
        x_near = 320 + i * 150
        draw.line([(x_far, HORIZON + 6), (x_near, 479)], fill=(128, 128, 128))
    paint_lake(image, draw, rng)
    paint_boat(draw, 505, 278, 11, (255, 255, 255))
    paint_boat(draw, 590, 316, 17, (255, 255, 0))
    paint_boat(draw, 548, 362, 24, (255, 255, 255))
    # woods on the left: a stand of firs behind broad trees, and a copse on the right shore
    for x in range(4, 168, 13):
        paint_fir(draw, x + rng.randint(-3, 3), HORIZON + 20 + rng.randint(0, 8), rng.randint(38, 56))
    for x, base, size in ((30, 330, 70), (95, 300, 58), (150, 280, 40), (10, 430, 90),
                          (80, 410, 76), (140, 365, 54), (175, 310, 30)):
        paint_tree(draw, rng, x, base, size)
    for x in range(448, 470, 7):
        paint_fir(draw, x, HORIZON + 16, 24)
    for x, base, size in ((620, 455, 44), (590, 470, 30)):
        paint_tree(draw, rng, x, base, size)
    # tufts of grass scattered on the plain, kept out of the middle
    for _ in range(70):
        x = rng.choice([rng.randint(60, 200), rng.randint(440, 560)])
        y = rng.randint(300, 478)
        if x > 440 and y < 0.9 * x - 40:  # not in the lake
            continue
        draw.line([(x, y), (x - 2, y - 4)], fill=(40, 120, 40))
        draw.line([(x, y), (x + 2, y - 4)], fill=(40, 120, 40))
    return image


# ----------------------------------------------------------------------------------------
# The name-entry picture: black, a blue board framed in red with "Enter your name" in large
# hand-drawn letters, an underline leading into the name box, and small figures around.

# Where the name dialog sits on the picture, its frame included: 94 x 38 pixels from (420, 276),
# left and top edge included, right and bottom edge not. The place is drawn exactly under the
# dialog, so that while it is open only the dialog's own outline shows.
BOX = (420, 276, 514, 314)

# Letter strokes on a grid 0..10 wide, 0..14 high (baseline at 12, x-height 5): polylines.
GLYPHS = {
    "E": ([[(9, 1), (1, 1), (1, 12), (9, 12)], [(1, 6.5), (7, 6.5)]], 10),
    "n": ([[(1, 5), (1, 12)], [(1, 7.5), (3, 5.3), (6, 5), (8, 6.5), (8, 12)]], 9.5),
    "t": ([[(3.5, 1.5), (3.5, 10.5), (4.5, 12), (7, 11.5)], [(1, 5), (6.5, 5)]], 7.5),
    "e": ([[(1.2, 8.5), (8, 8.5), (7.5, 6), (5, 5), (2.5, 5.5), (1, 8), (1.5, 11), (4.5, 12.2),
            (8, 11)]], 9.5),
    "r": ([[(1, 5), (1, 12)], [(1, 8), (3, 5.5), (5.5, 5), (7, 5.6)]], 7.5),
    "y": ([[(1, 5), (4.5, 12)], [(8, 5), (4.5, 12), (3, 15.5), (1, 16)]], 9),
    "o": ([[(4.5, 5), (7.5, 6), (8.5, 8.5), (7.5, 11.3), (4.5, 12.2), (1.5, 11.3), (0.8, 8.5),
            (1.8, 6), (4.5, 5)]], 9.5),
    "u": ([[(1, 5), (1, 10.5), (3, 12.2), (6, 12), (8, 9.5)], [(8, 5), (8, 12)]], 9.5),
    "a": ([[(1.5, 6), (4, 5), (7, 5.5), (7.8, 7.5), (7.8, 12)],
           [(7.8, 8.5), (3.5, 8.5), (1, 10), (2, 12), (5, 12), (7.8, 10.5)]], 9.5),
    "m": ([[(1, 5), (1, 12)], [(1, 7), (3, 5.2), (5.5, 5.5), (6, 7.5), (6, 12)],
           [(6, 7.5), (8, 5.2), (10.5, 5.5), (11, 7.5), (11, 12)]], 12.5),
    " ": ([], 5),
}


def wobble(rng, points, amount):
    return [(x + rng.uniform(-amount, amount), y + rng.uniform(-amount, amount)) for x, y in points]


def hand_line(draw, rng, points, colour, width, amount=0.7):
    """A stroke that looks drawn by hand: subdivided, jittered, in round-capped segments."""
    dense = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        steps = max(1, int(math.hypot(x1 - x0, y1 - y0) / 6))
        for s in range(steps):
            t = s / steps
            dense.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
    dense.append(points[-1])
    dense = wobble(rng, dense, amount)
    r = width / 2
    for (x0, y0), (x1, y1) in zip(dense, dense[1:]):
        draw.line([(x0, y0), (x1, y1)], fill=colour, width=width)
        draw.ellipse([x1 - r, y1 - r, x1 + r, y1 + r], fill=colour)
    x0, y0 = dense[0]
    draw.ellipse([x0 - r, y0 - r, x0 + r, y0 + r], fill=colour)


def hand_text(draw, rng, text, x, y, scale, colour, shadow, width):
    for ch in text:
        strokes, advance = GLYPHS[ch]
        for stroke in strokes:
            pts = [(x + px * scale, y + py * scale) for px, py in stroke]
            hand_line(draw, random.Random(rng.random()), [(px + 3, py + 3) for px, py in pts],
                      shadow, width)
        for stroke in strokes:
            pts = [(x + px * scale, y + py * scale) for px, py in stroke]
            hand_line(draw, rng, pts, colour, width)
        x += advance * scale
    return x


def stick_figure(draw, rng, x, y, size, colour, pose):
    head = size * 0.18
    draw.ellipse([x - head, y - head, x + head, y + head], outline=colour, width=2)
    draw.point([(x - head * 0.4, y - head * 0.2), (x + head * 0.4, y - head * 0.2)], fill=colour)
    draw.arc([x - head * 0.5, y - head * 0.3, x + head * 0.5, y + head * 0.55], 20, 160, fill=colour)
    neck, hip = y + head, y + size * 0.62
    hand_line(draw, rng, [(x, neck), (x, hip)], colour, 2, 0.4)
    arm_y = y + size * 0.35
    if pose == "wave":
        arms = [[(x - size * 0.3, arm_y + size * 0.12), (x, arm_y)],
                [(x, arm_y), (x + size * 0.25, arm_y - size * 0.15), (x + size * 0.32, arm_y - size * 0.4)]]
    elif pose == "cheer":
        arms = [[(x - size * 0.3, arm_y - size * 0.35), (x, arm_y)],
                [(x, arm_y), (x + size * 0.3, arm_y - size * 0.35)]]
    else:
        arms = [[(x - size * 0.3, arm_y + size * 0.2), (x, arm_y)],
                [(x, arm_y), (x + size * 0.3, arm_y + size * 0.2)]]
    for arm in arms:
        hand_line(draw, rng, arm, colour, 2, 0.4)
    hand_line(draw, rng, [(x - size * 0.22, y + size), (x, hip), (x + size * 0.22, y + size)], colour, 2, 0.4)


def block(draw, x, y, size, colour):
    draw.rectangle([x, y, x + size - 1, y + size - 1], fill=PALETTE[colour], outline=PALETTE[0])
    draw.line([(x + 1, y + 1), (x + size - 2, y + 1)], fill=PALETTE[vga16.WHITE])
    draw.line([(x + 1, y + 1), (x + 1, y + size - 2)], fill=PALETTE[vga16.WHITE])


def star(draw, x, y, r, colour):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    draw.polygon(pts, fill=colour)


def kidname():
    rng = random.Random(2024)
    image = Image.new("RGB", (640, 480), PALETTE[0])
    draw = ImageDraw.Draw(image)
    board = (56, 110, 584, 370)
    draw.rectangle(board, fill=PALETTE[vga16.RED])
    draw.rectangle([board[0] + 4, board[1] + 4, board[2] - 4, board[3] - 4], fill=PALETTE[vga16.DARK_RED])
    draw.rectangle([board[0] + 10, board[1] + 10, board[2] - 10, board[3] - 10], fill=PALETTE[vga16.RED])
    inner = (board[0] + 14, board[1] + 14, board[2] - 14, board[3] - 14)
    draw.rectangle(inner, fill=PALETTE[vga16.BLUE])
    # nail heads at the corners of the frame
    for cx, cy in ((board[0] + 7, board[1] + 7), (board[2] - 7, board[1] + 7),
                   (board[0] + 7, board[3] - 7), (board[2] - 7, board[3] - 7)):
        draw.ellipse([cx - 3, cy - 3, cx + 3, cy + 3], fill=PALETTE[vga16.YELLOW])
    # "Enter" on the first line, "your name" on the second, hand drawn in yellow
    yellow, shadow = PALETTE[vga16.YELLOW], PALETTE[vga16.NAVY]
    hand_text(draw, rng, "Enter", 190, 132, 6.2, yellow, shadow, 7)
    end = hand_text(draw, rng, "your name", 102, 200, 5.6, yellow, shadow, 7)
    del end
    # the underline: from under the words, a drawn line that runs into the name box
    line = [(104, 302), (200, 300), (300, 303), (380, 300), (414, 301)]
    hand_line(draw, rng, [(x + 2, y + 3) for x, y in line], shadow, 5, 1.0)
    hand_line(draw, rng, line, PALETTE[vga16.WHITE], 5, 1.0)
    hand_line(draw, rng, [(400, 292), (414, 301), (400, 310)], PALETTE[vga16.WHITE], 4, 0.5)
    # the name box's place stays plain: a dark field with a thin white rim on its edge
    x0, y0, x1, y1 = BOX
    draw.rectangle([x0, y0, x1 - 1, y1 - 1], fill=PALETTE[vga16.WHITE])
    draw.rectangle([x0 + 2, y0 + 2, x1 - 3, y1 - 3], fill=PALETTE[vga16.NAVY])
    # small figures around the board
    stick_figure(draw, rng, 40, 396, 54, PALETTE[vga16.CYAN], "wave")
    stick_figure(draw, rng, 606, 392, 58, PALETTE[vga16.GREEN], "cheer")
    stick_figure(draw, rng, 120, 28, 50, PALETTE[vga16.MAGENTA], "stand")
    stick_figure(draw, rng, 530, 24, 52, PALETTE[vga16.WHITE], "wave")
    stick_figure(draw, rng, 320, 394, 56, PALETTE[vga16.YELLOW], "cheer")
    for x, y, c in ((200, 420, vga16.BLUE), (222, 420, vga16.GREEN), (244, 420, vga16.RED),
                    (211, 398, vga16.CYAN), (233, 398, vga16.MAGENTA), (222, 376, vga16.YELLOW),
                    (400, 430, vga16.RED), (422, 430, vga16.RED), (444, 430, vga16.RED),
                    (466, 430, vga16.GREEN), (466, 408, vga16.BLUE),
                    (250, 40, vga16.YELLOW), (272, 40, vga16.CYAN), (294, 40, vga16.MAGENTA),
                    (380, 52, vga16.GREEN), (402, 52, vga16.BLUE)):
        block(draw, x, y, 20, c)
    for x, y, r, c in ((30, 140, 9, vga16.YELLOW), (612, 150, 8, vga16.CYAN), (24, 300, 7, vga16.WHITE),
                       (618, 290, 9, vga16.YELLOW), (190, 60, 6, vga16.WHITE), (460, 70, 7, vga16.YELLOW),
                       (150, 452, 6, vga16.MAGENTA), (520, 455, 7, vga16.WHITE)):
        star(draw, x, y, r, PALETTE[c])
    return image


# ----------------------------------------------------------------------------------------


def gray_rect():
    return [[vga16.LIGHT_GREY] * 260 for _ in range(20)]


def icon():
    """The program's icon: 32 x 32 in 16 colours, and its mask (true where the desktop shows
    through: everywhere outside the blocks)."""
    rows = [[vga16.BLACK] * 32 for _ in range(32)]
    transparent = [[True] * 32 for _ in range(32)]
    # a small stack of blocks: three in a row about to vanish, and others around them
    layout = [
        (0, 3, vga16.BLUE), (1, 3, vga16.GREEN), (2, 3, vga16.RED), (3, 3, vga16.YELLOW),
        (0, 2, vga16.MAGENTA), (1, 2, vga16.CYAN), (2, 2, vga16.GREEN), (3, 2, vga16.BLUE),
        (1, 1, vga16.RED), (2, 1, vga16.RED), (3, 1, vga16.RED),
        (2, 0, vga16.YELLOW),
    ]
    for col, row, colour in layout:
        x0, y0 = col * 8, row * 8
        for y in range(y0, y0 + 8):
            for x in range(x0, x0 + 8):
                edge = x in (x0, x0 + 7) or y in (y0, y0 + 7)
                light = (x == x0 + 1 or y == y0 + 1) and not edge
                rows[y][x] = vga16.BLACK if edge else (vga16.WHITE if light else colour)
                transparent[y][x] = False
    return rows, transparent


def main():
    preview = None
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        preview = sys.argv[2]
        os.makedirs(preview, exist_ok=True)
    pictures = {
        "BACKGROUND_1": vga16.dither(background()),
        "KIDNAME_1": vga16.dither(kidname()),
        "GRAY_RECT_1": gray_rect(),
    }
    icon_rows, icon_mask = icon()
    vga16.write_ico4(os.path.join(OUT, "ICON_1.ico"), icon_rows, icon_mask)
    print("ICON_1", len(icon_rows[0]), "x", len(icon_rows), "with its mask")
    if preview:
        img = vga16.rows_to_image(icon_rows).convert("RGBA")
        img.putdata([(0, 0, 0, 0) if icon_mask[i // 32][i % 32] else p
                     for i, p in enumerate(img.getdata())])
        img.resize((256, 256), Image.NEAREST).save(os.path.join(preview, "ICON_1.png"))
    for name, rows in pictures.items():
        vga16.write_bmp4(os.path.join(OUT, name + ".bmp"), rows)
        if preview:
            img = vga16.rows_to_image(rows)
            if img.size[0] < 100:
                img = img.resize((img.size[0] * 8, img.size[1] * 8), Image.NEAREST)
            img.save(os.path.join(preview, name + ".png"))
        print(name, len(rows[0]), "x", len(rows))


if __name__ == "__main__":
    main()
