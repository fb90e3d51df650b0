"""The 16-colour palette, ordered dithering onto it, and a 4-bit BMP writer.

Pictures are painted in RGB with PIL and then reduced to the sixteen colours of the
standard Windows VGA palette. The reduction mixes the best pair of palette colours in a
4 x 4 Bayer pattern, which gives the calm, regular dither of 16-colour art instead of the
noise of error diffusion. Flat palette colours stay flat.
"""

import struct

# The standard 16-colour VGA palette in the Windows order (index: (red, green, blue)).
PALETTE = [
    (0, 0, 0),        # 0 black
    (128, 0, 0),      # 1 dark red
    (0, 128, 0),      # 2 dark green
    (128, 128, 0),    # 3 olive
    (0, 0, 128),      # 4 navy
    (128, 0, 128),    # 5 purple
    (0, 128, 128),    # 6 teal
    (192, 192, 192),  # 7 light grey
    (128, 128, 128),  # 8 grey
    (255, 0, 0),      # 9 red
    (0, 255, 0),      # 10 green
    (255, 255, 0),    # 11 yellow
    (0, 0, 255),      # 12 blue
    (255, 0, 255),    # 13 magenta
    (0, 255, 255),    # 14 cyan
    (255, 255, 255),  # 15 white
]

BLACK, DARK_RED, DARK_GREEN, OLIVE, NAVY, PURPLE, TEAL, LIGHT_GREY = range(8)
GREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)

BAYER4 = [
    [0, 8, 2, 10],
    [12, 4, 14, 6],
    [3, 11, 1, 9],
    [15, 7, 13, 5],
]


def _distance(a, b):
    dr, dg, db = a[0] - b[0], a[1] - b[1], a[2] - b[2]
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db


_mix_cache = {}


def best_mix(rgb):
    """The palette pair and the share (0..16) of the second colour that best give rgb."""
    key = (rgb[0] >> 2, rgb[1] >> 2, rgb[2] >> 2)
    hit = _mix_cache.get(key)
    if hit is not None:
        return hit
    target = (key[0] * 4 + 2, key[1] * 4 + 2, key[2] * 4 + 2)
    best = None
    for a in range(16):
        pa = PALETTE[a]
        for b in range(a, 16):
            pb = PALETTE[b]
            # Pairs of very different colours make a harsh pattern: they pay for it.
            spread = _distance(pa, pb) * 0.07
            for k in range(0, 17) if a != b else (0,):
                mix = (
                    (pa[0] * (16 - k) + pb[0] * k) / 16,
                    (pa[1] * (16 - k) + pb[1] * k) / 16,
                    (pa[2] * (16 - k) + pb[2] * k) / 16,
                )
                err = _distance(target, mix) + (spread if 0 < k < 16 else 0)
                if best is None or err < best[0]:
                    best = (err, a, b, k)
    hit = (best[1], best[2], best[3])
    _mix_cache[key] = hit
    return hit


def dither(image):
    """Rows of palette indices for an RGB PIL image; palette colours stay flat."""
    width, height = image.size
    pixels = image.load()
    rows = []
    for y in range(height):
        row = []
        bayer = BAYER4[y & 3]
        for x in range(width):
            rgb = pixels[x, y][:3]
            exact_colour = _palette_index(rgb)
            if exact_colour is not None:
                row.append(exact_colour)
                continue
            a, b, k = best_mix(rgb)
            row.append(b if bayer[x & 3] < k else a)
        rows.append(row)
    return rows


_exact = {c: i for i, c in enumerate(PALETTE)}


def _palette_index(rgb):
    return _exact.get(tuple(rgb))


def write_bmp4(path, rows):
    """Writes rows of palette indices (top row first) as an uncompressed 4-bit BMP."""
    height = len(rows)
    width = len(rows[0])
    pixel_bytes = _pixel_rows4(rows)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    offset = 14 + 40 + len(palette)
    info = struct.pack(
        "<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixel_bytes), 2835, 2835, 16, 16
    )
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixel_bytes), 0, 0, offset)
    with open(path, "wb") as out:
        out.write(header + info + palette + pixel_bytes)


def _pixel_rows4(rows):
    """The 4-bit pixel rows of a DIB, bottom row first, each padded to 32 bits."""
    width = len(rows[0])
    stride = ((width * 4 + 31) // 32) * 4
    pixel_bytes = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, index in enumerate(row):
            if not 0 <= index < 16:
                raise ValueError("palette index out of range")
            if x & 1:
                line[x >> 1] |= index
            else:
                line[x >> 1] = index << 4
        pixel_bytes += line
    return pixel_bytes


def write_ico4(path, rows, transparent):
    """Writes a Windows icon file of one 16-colour image: rows of palette indices (top row first)
    and, of the same size, `transparent` rows of booleans, the AND mask (true: the desktop shows
    through). Transparent pixels are stored as colour 0, as icon editors of the time stored them."""
    height = len(rows)
    width = len(rows[0])
    if width > 255 or height > 255:
        raise ValueError("icon too large")
    rows = [[0 if transparent[y][x] else index for x, index in enumerate(row)]
            for y, row in enumerate(rows)]
    colour = _pixel_rows4(rows)
    mask_stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(transparent):
        line = bytearray(mask_stride)
        for x, see_through in enumerate(row):
            if see_through:
                line[x >> 3] |= 0x80 >> (x & 7)
        mask += line
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    # The image's header counts the colour and the mask rows together: twice the height.
    info = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 4, 0, len(colour) + len(mask),
                       0, 0, 0, 0)
    image = info + palette + colour + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(directory + entry + image)


def rows_to_image(rows):
    """A PIL RGB image of palette rows, for previews."""
    from PIL import Image

    height, width = len(rows), len(rows[0])
    img = Image.new("RGB", (width, height))
    img.putdata([PALETTE[i] for row in rows for i in row])
    return img
