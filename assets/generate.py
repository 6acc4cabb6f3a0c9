#!/usr/bin/python3
"""Draws every picture and the chime in this folder.

Run:  /usr/bin/python3 assets/generate.py
Needs Debian's python3-pil and python3-numpy and the Liberation fonts.
The output is byte-for-byte the same on every run, and each file's
format, size and byte count is checked before it is written, because
the program reads these files as they are.
"""

import io
import math
import os
import struct
import wave

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # supersampling factor for anything with edges

FONT_CANDIDATES = [
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
]
FONT_BOLD = next(p for p in FONT_CANDIDATES if os.path.exists(p))

_font_cache = {}


def font(px):
    px = int(round(px))
    if px not in _font_cache:
        _font_cache[px] = ImageFont.truetype(FONT_BOLD, px)
    return _font_cache[px]


# ---------------------------------------------------------------- writers

def write(path, data, expected_len=None):
    if expected_len is not None:
        assert len(data) == expected_len, (path, len(data), expected_len)
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)
    return full


def bmp_headers(width, height, bpp, pixel_bytes, palette_bytes, colours_used):
    off = 14 + 40 + palette_bytes
    file_header = struct.pack("<2sIHHI", b"BM", off + pixel_bytes, 0, 0, off)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, 0,
                       pixel_bytes, 3780, 3780, colours_used, 0)
    return file_header + info


def bmp24(img):
    """Bottom-up BGR rows padded to four bytes, no palette."""
    img = img.convert("RGB")
    w, h = img.size
    stride = (w * 3 + 3) & ~3
    bgr = np.asarray(img)[::-1, :, ::-1]
    rows = np.zeros((h, stride), np.uint8)
    rows[:, :w * 3] = bgr.reshape(h, w * 3)
    pixels = rows.tobytes()
    return bmp_headers(w, h, 24, len(pixels), 0, 0) + pixels


def bmp8(indexed, palette):
    """indexed: HxW uint8 array; palette: 256 (r, g, b) tuples."""
    assert len(palette) == 256
    h, w = indexed.shape
    stride = (w + 3) & ~3
    rows = np.zeros((h, stride), np.uint8)
    rows[:, :w] = indexed[::-1]
    pixels = rows.tobytes()
    pal = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in palette)
    return bmp_headers(w, h, 8, len(pixels), len(pal), 256) + pal + pixels


def icon_image(indices, transparent, palette, cursor=False, hotspot=(0, 0)):
    """One 32x32 16-colour image as .ico or .cur.

    indices: 32x32 palette indexes; transparent: 32x32 bools (AND mask).
    Transparent pixels get index 0, which must be black, so that
    AND=1/XOR=0 leaves the screen untouched.
    """
    assert len(palette) == 16 and tuple(palette[0]) == (0, 0, 0)
    idx = np.where(transparent, 0, indices).astype(np.uint8)
    xor = b"".join(bytes((int(row[x]) << 4) | int(row[x + 1]) for x in range(0, 32, 2))
                   for row in idx[::-1])
    andm = b"".join(np.packbits(row.astype(np.uint8)).tobytes() for row in transparent[::-1])
    assert len(xor) == 512 and len(andm) == 128
    info = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, len(xor) + len(andm), 0, 0, 0, 0)
    pal = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in palette)
    res = info + pal + xor + andm
    if cursor:
        head = struct.pack("<HHH", 0, 2, 1)
        entry = struct.pack("<BBBBHHII", 32, 32, 16, 0, hotspot[0], hotspot[1], len(res), 22)
    else:
        head = struct.pack("<HHH", 0, 1, 1)
        entry = struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(res), 22)
    return head + entry + res


def jpeg_bytes(img, quality):
    buf = io.BytesIO()
    img.convert("RGB").save(buf, "JPEG", quality=quality, subsampling=0,
                            optimize=False, progressive=False)
    return buf.getvalue()


def check_jpeg(data, width, height):
    """Baseline, JFIF first, three components, the right size."""
    assert data[:2] == b"\xff\xd8"
    assert data[2:4] == b"\xff\xe0" and data[6:11] == b"JFIF\0", "APP0 JFIF must come first"
    i, sof = 2, None
    while True:
        assert data[i] == 0xFF
        marker = data[i + 1]
        if marker == 0xDA:
            break
        seg_len = struct.unpack(">H", data[i + 2:i + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            assert sof is None
            sof = marker
            h, w, comps = struct.unpack(">HHB", data[i + 5:i + 10])
            assert (w, h, comps) == (width, height, 3), (w, h, comps)
        i += 2 + seg_len
    assert sof == 0xC0, "must be baseline"
    assert data[-2:] == b"\xff\xd9"


def pad_jpeg(data, total, comment):
    """Insert a COM segment right after APP0 so the file is exactly `total` bytes."""
    app0_end = 4 + struct.unpack(">H", data[4:6])[0]
    body_len = total - len(data) - 4
    assert 0 <= body_len <= 65533, body_len
    body = (comment + b" " * body_len)[:body_len]
    seg = b"\xff\xfe" + struct.pack(">H", body_len + 2) + body
    out = data[:app0_end] + seg + data[app0_end:]
    assert len(out) == total
    return out


# ---------------------------------------------------------------- drawing helpers

def vgradient(w, h, stops):
    """Vertical gradient as float HxWx3; stops: [(y_fraction, rgb), ...]."""
    ys = np.linspace(0.0, 1.0, h, dtype=np.float64)
    col = np.zeros((h, 3))
    pos = [s[0] for s in stops]
    for c in range(3):
        col[:, c] = np.interp(ys, pos, [s[1][c] for s in stops])
    return np.repeat(col[:, None, :], w, axis=1)


def radial(w, h, cx, cy, rx, ry):
    """Smooth 1 -> 0 falloff, as HxW float."""
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float64)
    d = np.sqrt(((xx - cx) / rx) ** 2 + ((yy - cy) / ry) ** 2)
    t = np.clip(1.0 - d, 0.0, 1.0)
    return t * t * (3 - 2 * t)


def mask_hi(w, h):
    """An empty supersampled mask and its Draw, for shapes at 1x coordinates."""
    m = Image.new("L", (w * SS, h * SS), 0)
    return m, ImageDraw.Draw(m)


def down(mask):
    """Supersampled mask -> 1x float coverage in 0..1."""
    return np.asarray(mask.reduce(SS), dtype=np.float64) / 255.0


def blend(base, colour, alpha):
    """base HxWx3 float; alpha HxW float (or scalar) coverage."""
    a = alpha[..., None] if isinstance(alpha, np.ndarray) else alpha
    return base * (1 - a) + np.asarray(colour, dtype=np.float64) * a


def shifted(a, dx, dy):
    """Move a 2-D array right/down, filling with zeros (no wrap-around)."""
    out = np.zeros_like(a)
    h, w = a.shape
    out[dy:, dx:] = a[:h - dy, :w - dx]
    return out


def to_image(arr):
    return Image.fromarray(np.clip(np.rint(arr), 0, 255).astype(np.uint8), "RGB")


def S(*v):
    """1x coordinates -> supersampled ones."""
    return [x * SS for x in v]


def round_line(d, p0, p1, width, fill):
    """A stroke with round caps, in supersampled units."""
    d.line([p0, p1], fill=fill, width=int(round(width)))
    r = width / 2
    for x, y in (p0, p1):
        d.ellipse([x - r, y - r, x + r, y + r], fill=fill)


def text_mask(text, px, tracking=0.0):
    """Text rendered into an L image cropped to its ink, at the size given."""
    f = font(px)
    width = int(sum(f.getlength(ch) for ch in text) + tracking * len(text) + px * 2)
    img = Image.new("L", (width, int(px * 2)), 0)
    d = ImageDraw.Draw(img)
    x = px * 0.5
    for ch in text:
        d.text((x, px * 0.4), ch, font=f, fill=255)
        x += f.getlength(ch) + tracking
    return img.crop(img.getbbox())


def paste_colour(canvas, colour, mask, x, y):
    canvas.paste(tuple(int(round(c)) for c in colour), (int(round(x)), int(round(y))), mask)


def shadow(canvas, mask, x, y, blur, opacity, colour=(0, 0, 0)):
    pad = int(blur * 3)
    m = Image.new("L", (mask.width + 2 * pad, mask.height + 2 * pad), 0)
    m.paste(mask, (pad, pad))
    m = m.filter(ImageFilter.GaussianBlur(blur)).point(lambda v: int(v * opacity))
    paste_colour(canvas, colour, m, x - pad, y - pad)


# ---------------------------------------------------------------- main window

def main_background():
    W, H = 640, 480
    # Stays within a few levels of the window colour (128,128,255) where the
    # labels sit, and deepens towards the bottom.
    img = vgradient(W, H, [(0.0, (134, 134, 255)), (0.35, (127, 127, 253)),
                           (1.0, (98, 102, 226))])
    # Faint diagonal pinstripes give the surface some texture.
    yy, xx = np.mgrid[0:H, 0:W]
    stripe = ((xx + yy) % 7 == 0).astype(np.float64)
    img = blend(img, (255, 255, 255), stripe * 0.035)

    # Soft shadow under the black logo button.
    m, d = mask_hi(W, H)
    d.rounded_rectangle(S(8 + 3, 8 + 4, 137 + 3, 177 + 4), radius=4 * SS, fill=255)
    sh = np.asarray(m.reduce(SS).filter(ImageFilter.GaussianBlur(4)), np.float64) / 255
    m, d = mask_hi(W, H)
    d.rectangle(S(8, 8, 137, 177), fill=255)
    img = blend(img, (20, 20, 80), sh * 0.45 * (1 - down(m)))

    # One lighter tray under the status buttons and the time grid.
    m, d = mask_hi(W, H)
    r = 12
    d.rounded_rectangle(S(440, 56, 660, 206), radius=r * SS, fill=255)
    d.rounded_rectangle(S(24, 184, 660, 342), radius=r * SS, fill=255)
    # fill the inside corner where the two meet with a curve
    d.rectangle(S(440 - r, 184 - r, 440, 184), fill=255)
    d.ellipse(S(440 - 2 * r, 184 - 2 * r, 440, 184), fill=0)
    tray = down(m)
    tray_sh = np.asarray(m.reduce(SS).filter(ImageFilter.GaussianBlur(5)), np.float64) / 255
    tray_sh = shifted(tray_sh, 2, 3)
    img = blend(img, (30, 30, 110), tray_sh * 0.30 * (1 - tray))
    inner = vgradient(W, H, [(0.0, (170, 172, 255)), (1.0, (142, 146, 248))])
    img = img * (1 - tray[..., None]) + inner * tray[..., None]
    # a thin light rim along the tray's edge
    edge = np.asarray(m.filter(ImageFilter.MaxFilter(5)), np.float64)
    m2 = Image.fromarray(np.clip(edge, 0, 255).astype(np.uint8))
    rim = down(m2) - tray
    img = blend(img, (215, 220, 255), np.clip(rim, 0, 1) * 0.9)

    # A shallow well for the note field.
    m, d = mask_hi(W, H)
    d.rounded_rectangle(S(30, 368, 619, 455), radius=10 * SS, fill=255)
    well = down(m)
    img = blend(img, (78, 82, 200), well * 0.32)
    m, d = mask_hi(W, H)
    d.rounded_rectangle(S(30, 368, 619, 455), radius=10 * SS, outline=255, width=SS)
    img = blend(img, (190, 196, 255), down(m) * 0.6)

    out = to_image(img)
    data = bmp24(out)
    write("main/background.bmp", data, 921654)
    return out


def main_logo():
    W, H = 125, 167
    img = Image.new("RGB", (W * SS, H * SS), (0, 0, 0))
    d = ImageDraw.Draw(img)
    cx, cy, R = 62.5, 57.0, 53.0
    gold, gold_dk = (255, 200, 40), (214, 140, 20)
    navy = (24, 34, 100)
    face = (255, 252, 240)

    # Hanging plate first so the clock's rim sits over its hooks.
    for hx in (38, 87):
        d.rounded_rectangle(S(hx - 2.5, cy + R - 8, hx + 2.5, 128), radius=2 * SS, fill=(190, 200, 220))
    d.rounded_rectangle(S(10, 118, 115, 164), radius=10 * SS, fill=(255, 255, 255))
    d.rounded_rectangle(S(13, 121, 112, 161), radius=8 * SS, fill=(40, 120, 255))
    d.rounded_rectangle(S(13, 121, 112, 132), radius=8 * SS, fill=(80, 150, 255))
    d.rectangle(S(13, 127, 112, 132), fill=(40, 120, 255))

    # Clock.
    d.ellipse(S(cx - R, cy - R, cx + R, cy + R), fill=gold_dk)
    d.ellipse(S(cx - R + 2, cy - R + 1, cx + R - 2, cy + R - 3), fill=gold)
    fr = R - 8
    d.ellipse(S(cx - fr, cy - fr, cx + fr, cy + fr), fill=face)
    for i in range(12):
        a = math.radians(i * 30)
        long = i % 3 == 0
        r0, r1 = fr - (10 if long else 6), fr - 3
        w = 4.0 if long else 2.2
        p0 = (SS * (cx + r0 * math.sin(a)), SS * (cy - r0 * math.cos(a)))
        p1 = (SS * (cx + r1 * math.sin(a)), SS * (cy - r1 * math.cos(a)))
        round_line(d, p0, p1, w * SS, navy)
    # hands at ten past ten
    for ang, length, w in ((10 * 30 + 5, 24, 6.5), (10 * 6, 35, 4.5)):
        a = math.radians(ang)
        p0 = (SS * (cx - 6 * math.sin(a)), SS * (cy + 6 * math.cos(a)))
        p1 = (SS * (cx + length * math.sin(a)), SS * (cy - length * math.cos(a)))
        round_line(d, p0, p1, w * SS, navy)
    d.ellipse(S(cx - 5, cy - 5, cx + 5, cy + 5), fill=(230, 50, 60))
    d.ellipse(S(cx - 2, cy - 2, cx + 2, cy + 2), fill=face)

    # The Z on the plate.
    z = text_mask("Z", 40 * SS)
    zx, zy = SS * 62.5 - z.width / 2, SS * 141.5 - z.height / 2
    shadow(img, z, zx + 2 * SS, zy + 2 * SS, 1.2 * SS, 0.5, (10, 30, 90))
    paste_colour(img, (255, 230, 90), z, zx, zy)

    out = img.resize((W, H), Image.LANCZOS)
    # Pure black is the transparent colour: it must only appear off the mark.
    covered = np.asarray(img.convert("L").point(lambda v: 255 if v else 0).reduce(SS)) >= 128
    assert not (covered & (np.asarray(out).max(axis=2) == 0)).any()
    write("main/logo.bmp", bmp24(out), 62846)
    return out


# ---------------------------------------------------------------- icons

def quantize_icon(rgba, colours=None):
    """RGBA 32x32 -> (indices, transparent mask, 16-colour palette).

    With `colours` (up to 15) the opaque pixels snap to those; otherwise a
    palette is made from the picture itself. Entry 0 stays black for the
    transparent pixels.
    """
    arr = np.asarray(rgba)
    transparent = arr[:, :, 3] < 128
    if colours is None:
        opaque_px = arr[~transparent][:, :3]
        strip = Image.fromarray(opaque_px.reshape(1, -1, 3).astype(np.uint8), "RGB")
        q = strip.quantize(colors=15, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
        pal = q.getpalette()[:15 * 3]
        colours = [tuple(pal[i:i + 3]) for i in range(0, len(pal), 3)]
    colours = list(colours) + [colours[0]] * (15 - len(colours))
    palette = [(0, 0, 0)] + [tuple(c) for c in colours]
    rgb = arr[:, :, :3].astype(np.int32)
    dist = ((rgb[:, :, None, :] - np.asarray(palette[1:])[None, None]) ** 2).sum(axis=3)
    indices = dist.argmin(axis=2) + 1
    return indices, transparent, palette


def draw_icon_hi(draw_fn):
    """Let draw_fn draw on a 256x256 RGBA canvas (8 units per pixel), return 32x32."""
    k = 8
    img = Image.new("RGBA", (32 * k, 32 * k), (0, 0, 0, 0))
    draw_fn(ImageDraw.Draw(img), k, img)
    return img.convert("RGBa").reduce(k).convert("RGBA")


def main_icon():
    navy, gold, gold_dk, white, red = (16, 26, 80), (255, 196, 36), (196, 128, 16), (255, 255, 255), (224, 36, 44)

    def draw(d, k, img):
        c = 16 * k
        d.ellipse([0, 0, 32 * k - 1, 32 * k - 1], fill=navy)
        d.ellipse([1 * k, 1 * k, 31 * k, 31 * k], fill=gold_dk)
        d.ellipse([1.5 * k, 1.2 * k, 30.5 * k, 30.0 * k], fill=gold)
        d.ellipse([4.5 * k, 4.5 * k, 27.5 * k, 27.5 * k], fill=white)
        for i in range(4):
            a = math.radians(i * 90)
            p0 = (c + 8.6 * k * math.sin(a), c - 8.6 * k * math.cos(a))
            p1 = (c + 10.6 * k * math.sin(a), c - 10.6 * k * math.cos(a))
            round_line(d, p0, p1, 2.0 * k, navy)
        for ang, length, w in ((10 * 30 + 5, 6.5, 3.0), (60, 9.2, 2.4)):
            a = math.radians(ang)
            round_line(d, (c, c), (c + length * k * math.sin(a), c - length * k * math.cos(a)), w * k, navy)
        d.ellipse([c - 1.6 * k, c - 1.6 * k, c + 1.6 * k, c + 1.6 * k], fill=red)

    img = draw_icon_hi(draw)
    # the drawing's own colours plus a few blends between neighbours for soft edges
    colours = [navy, gold_dk, gold, white, red,
               (150, 156, 190), (78, 86, 136), (204, 208, 226),
               (255, 226, 150), (110, 90, 60), (112, 118, 156), (180, 186, 212)]
    data = icon_image(*quantize_icon(img, colours))
    write("main/main.ico", data, 766)
    return img, data


def about_icon():
    def draw(d, k, img):
        d.ellipse([0, 0, 32 * k - 1, 32 * k - 1], fill=(30, 12, 60))
        d.ellipse([1 * k, 1 * k, 31 * k, 31 * k], fill=(255, 200, 60))
        d.ellipse([3.2 * k, 3.2 * k, 28.8 * k, 28.8 * k], fill=(120, 60, 210))
        d.ellipse([3.2 * k, 3.2 * k, 28.8 * k, 24 * k], fill=(146, 90, 230))
        d.ellipse([4.5 * k, 7 * k, 27.5 * k, 28.8 * k], fill=(120, 60, 210))
        d.ellipse([13.6 * k, 6.6 * k, 18.4 * k, 11.4 * k], fill=(255, 255, 255))
        d.rounded_rectangle([13.8 * k, 13.2 * k, 18.2 * k, 24.6 * k], radius=1.0 * k, fill=(255, 255, 255))
        d.rectangle([11.8 * k, 13.2 * k, 18.2 * k, 15.0 * k], fill=(255, 255, 255))
        d.rectangle([11.8 * k, 22.8 * k, 20.2 * k, 24.6 * k], fill=(255, 255, 255))

    img = draw_icon_hi(draw)
    data = icon_image(*quantize_icon(img))
    write("about/about.ico", data, 766)
    return img, data


CURSOR_ART = [
    "X",
    "XX",
    "XWX",
    "XWWX",
    "XWWWX",
    "XWWWWX",
    "XWWWWWX",
    "XWWWWWWX",
    "XWWWWWWWX",
    "XWWWWWWWWX",
    "XWWWWWWWWWX",
    "XWWWWWWWWWWX",
    "XWWWWWWXXXXXX",
    "XWWWXWWX",
    "XWWXXWWX",
    "XWX  XWWX",
    "XX   XWWX",
    "X     XWWX",
    "      XWWX",
    "       XX",
]


def main_cursor():
    idx = np.zeros((32, 32), np.int32)
    transparent = np.ones((32, 32), bool)
    for y, row in enumerate(CURSOR_ART):
        for x, ch in enumerate(row):
            if ch == "X":
                idx[y, x], transparent[y, x] = 0, False
            elif ch == "W":
                idx[y, x], transparent[y, x] = 15, False
    assert not transparent[0, 0], "the tip must be the hot spot"
    palette = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
               (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
               (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
    data = icon_image(idx, transparent, palette, cursor=True, hotspot=(0, 0))
    write("main/main.cur", data, 766)
    rgba = np.zeros((32, 32, 4), np.uint8)
    rgba[..., 3] = np.where(transparent, 0, 255)
    rgba[idx == 15, :3] = 255
    return Image.fromarray(rgba, "RGBA"), data


# ---------------------------------------------------------------- about window

def about_background():
    W, H = 750, 300
    img = vgradient(W, H, [(0.0, (56, 30, 124)), (0.45, (32, 20, 86)), (0.84, (16, 12, 50)),
                           (1.0, (12, 10, 40))])
    # warm glow behind the title
    g = radial(W, H, 300, 24, 230, 120)
    img = img + np.asarray([60, 18, 70], np.float64) * g[..., None]
    # cool glow low on the left behind the credits text
    g = radial(W, H, 120, 210, 340, 130)
    img = img + np.asarray([0, 12, 26], np.float64) * g[..., None]

    # faint rings spreading from the bottom-right corner of the visible area
    m, d = mask_hi(W, H)
    for r in range(60, 260, 34):
        d.ellipse(S(377 - r, 251 - r, 377 + r, 251 + r), outline=255, width=int(1.2 * SS))
    img = blend(img, (170, 160, 255), down(m) * 0.07)

    # light panel for the black version text
    box = (232, 90, 372, 126)
    m, d = mask_hi(W, H)
    d.rounded_rectangle(S(*box), radius=8 * SS, fill=255)
    sh = np.asarray(m.reduce(SS).filter(ImageFilter.GaussianBlur(4)), np.float64) / 255
    sh = shifted(sh, 0, 3)
    img = blend(img, (6, 4, 20), sh * 0.55)
    panel = down(m)
    fill = vgradient(W, H, [(0.0, (248, 248, 255)), (box[1] / H, (248, 248, 255)),
                            (box[3] / H, (218, 220, 242)), (1.0, (218, 220, 242))])
    img = img * (1 - panel[..., None]) + fill * panel[..., None]
    m, d = mask_hi(W, H)
    d.rounded_rectangle(S(*box), radius=8 * SS, outline=255, width=2 * SS)
    img = blend(img, (232, 184, 72), down(m))

    rgb = to_image(img)
    # The small panel would get too few palette entries from the picture as a
    # whole (its gold rim turned brown), so it gets its own share.
    around = (box[0] - 6, box[1] - 6, box[2] + 7, box[3] + 9)
    palette = (median_palette(rgb.crop(around), 64) + median_palette(rgb, 192))
    palette += [palette[0]] * (256 - len(palette))
    pimg = Image.new("P", (1, 1))
    pimg.putpalette([c for p in palette for c in p])
    q = rgb.quantize(palette=pimg, dither=Image.Dither.FLOYDSTEINBERG)
    write("about/background.bmp", bmp8(np.asarray(q), palette), 226678)
    return q.convert("RGB")


def median_palette(img, n):
    q = img.quantize(colors=n, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    used = len(q.getcolors(n))
    pal = q.getpalette()[:used * 3]
    return [tuple(pal[i:i + 3]) for i in range(0, len(pal), 3)]


def maker_logo(about_bg):
    """Quellary Software's logo, drawn over the about background it sits on."""
    W, H, X0, Y0 = 200, 140, 8, 8
    base = about_bg.crop((X0, Y0, X0 + W, Y0 + H)).resize((W * SS, H * SS), Image.BICUBIC)
    img = base.copy()
    d = ImageDraw.Draw(img)

    # The window's rule and credits overlap the bottom of this picture
    # (from y 128 down), so the card stops short of it and the strip below
    # is plain background.
    card_box = S(2, 2, 198, 122)
    card = Image.new("L", img.size, 0)
    ImageDraw.Draw(card).rounded_rectangle(card_box, radius=14 * SS, fill=255)
    shadow(img, card, 0, 2 * SS, 3 * SS, 0.6, (4, 2, 16))
    grad = Image.fromarray(np.clip(vgradient(W * SS, H * SS, [(0.0, (80, 52, 164)), (0.5, (46, 30, 114)),
                                                                (1.0, (30, 22, 84))]), 0, 255).astype(np.uint8))
    img.paste(grad, (0, 0), card)
    ImageDraw.Draw(img).rounded_rectangle(card_box, radius=14 * SS, outline=(214, 168, 70), width=int(1.5 * SS))

    # the mark: a Q whose bowl holds a quarter of an hour
    cx, cy, ro, ri = 100, 42, 29, 20
    d = ImageDraw.Draw(img)
    rq = ri - 4
    d.pieslice(S(cx - rq, cy - rq, cx + rq, cy + rq), -90, 0, fill=(86, 222, 232))
    d.ellipse(S(cx - rq, cy - rq, cx + rq, cy + rq), outline=(150, 130, 230), width=int(1.2 * SS))
    d.ellipse(S(cx - 2.2, cy - 2.2, cx + 2.2, cy + 2.2), fill=(255, 255, 255))
    ring = Image.new("L", img.size, 0)
    rd = ImageDraw.Draw(ring)
    rd.ellipse(S(cx - ro, cy - ro, cx + ro, cy + ro), fill=255)
    rd.ellipse(S(cx - ri, cy - ri, cx + ri, cy + ri), fill=0)
    a = math.radians(140)
    p0 = (SS * (cx + (ri - 5) * math.sin(a)), SS * (cy - (ri - 5) * math.cos(a)))
    p1 = (SS * (cx + (ro + 7) * math.sin(a)), SS * (cy - (ro + 7) * math.cos(a)))
    round_line(rd, p0, p1, 9 * SS, 255)
    shadow(img, ring, 0, 2 * SS, 2.5 * SS, 0.7, (10, 6, 30))
    gold = Image.fromarray(np.clip(vgradient(W * SS, H * SS, [(0.0, (255, 236, 130)), (0.30, (255, 198, 52)),
                                                               (0.55, (228, 136, 30)), (1.0, (228, 136, 30))]),
                                   0, 255).astype(np.uint8))
    img.paste(gold, (0, 0), ring)
    d = ImageDraw.Draw(img)

    # wordmark
    word = text_mask("Quellary", 28 * SS, tracking=0.5 * SS)
    wx, wy = SS * 100 - word.width / 2, SS * 78
    shadow(img, word, wx, wy + 2 * SS, 2 * SS, 0.7, (8, 4, 24))
    paste_colour(img, (255, 255, 255), word, wx, wy)
    sub = text_mask("SOFTWARE", 10 * SS, tracking=4.0 * SS)
    sx, sy = SS * 100 - sub.width / 2, SS * 108
    paste_colour(img, (120, 226, 236), sub, sx, sy)
    lw = 24
    mid = sy / SS + sub.height / SS / 2
    for x0 in (sx / SS - 8 - lw, sx / SS + sub.width / SS + 8):
        d.line(S(x0, mid, x0 + lw, mid), fill=(214, 168, 70), width=SS)

    out = img.resize((W, H), Image.LANCZOS)
    target = 25527
    room = target - 4 - len(b"Quellary Software")
    for quality in range(95, 40, -1):
        data = jpeg_bytes(out, quality)
        if len(data) <= room:
            break
    else:
        raise AssertionError("logo does not fit")
    data = pad_jpeg(data, target, b"Quellary Software")
    check_jpeg(data, W, H)
    write("about/logo.jpg", data, target)
    return out, quality


# ---------------------------------------------------------------- slots

SLOT_W, SLOT_H = 641, 481
TIMES = ["815", "830", "845", "900", "915", "930", "945", "1000", "1015", "1030", "1045",
         "1100", "1115", "1130", "1145", "1200", "1215", "1230", "1245", "100", "115", "130",
         "145", "200", "215", "230", "245", "300", "315", "330", "345", "400", "415", "430",
         "445", "500", "515", "530", "545", "600", "615", "630", "645", "700", "715", "730",
         "745", "800"]
NAVY = (20, 30, 72)
GOLD = (255, 204, 64)

STATUSES = {
    # name: (caption, lines, accent)
    "Lunch": ("OUT FOR", ["LUNCH"], (255, 154, 60)),
    "Meeting": ("BACK SOON", ["IN A", "MEETING"], (80, 214, 226)),
    "OffToday": ("SORRY, I'M", ["OFF", "TODAY"], (120, 222, 120)),
    "Restroom": ("BACK SOON", ["RESTROOM"], (110, 176, 255)),
    "Client": ("BACK SOON", ["WITH A", "CLIENT"], (196, 150, 255)),
}


def slot_background():
    W, H = SLOT_W, SLOT_H
    img = vgradient(W, H, [(0.0, (24, 40, 98)), (0.55, (14, 26, 70)), (1.0, (8, 14, 44))])
    g = radial(W, H, 320, 262, 420, 190)
    img = img + np.asarray([14, 22, 40], np.float64) * g[..., None]
    return to_image(img).resize((W * SS, H * SS), Image.BICUBIC)


def clock_face(d, cx, cy, R, accent, hours, minutes):
    """Clock in supersampled units; R is the outer radius."""
    d.ellipse([cx - R, cy - R, cx + R, cy + R], fill=accent)
    F = R * 0.86
    d.ellipse([cx - F, cy - F, cx + F, cy + F], fill=(252, 252, 255))
    for i in range(60):
        a = math.radians(i * 6)
        hour = i % 5 == 0
        r0 = F * (0.80 if hour else 0.89)
        r1 = F * 0.95
        w = F * (0.075 if hour else 0.025)
        if i % 15 == 0:
            r0, w = F * 0.74, F * 0.09
        p0 = (cx + r0 * math.sin(a), cy - r0 * math.cos(a))
        p1 = (cx + r1 * math.sin(a), cy - r1 * math.cos(a))
        round_line(d, p0, p1, w, NAVY if hour else (150, 158, 190))
    hour_angle = ((hours % 12) + minutes / 60.0) * 30.0
    minute_angle = minutes * 6.0
    for ang, length, w in ((hour_angle, 0.50, 0.13), (minute_angle, 0.76, 0.085)):
        a = math.radians(ang)
        p0 = (cx - F * 0.12 * math.sin(a), cy + F * 0.12 * math.cos(a))
        p1 = (cx + F * length * math.sin(a), cy - F * length * math.cos(a))
        round_line(d, p0, p1, F * w, NAVY)
    r = F * 0.09
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(226, 54, 64))


def face_disc(d, cx, cy, R, accent):
    d.ellipse([cx - R, cy - R, cx + R, cy + R], fill=accent)
    F = R * 0.86
    d.ellipse([cx - F, cy - F, cx + F, cy + F], fill=(252, 252, 255))
    return F


def picto_lunch(d, cx, cy, F, accent):
    # plate
    pr = F * 0.40
    d.ellipse([cx - pr, cy - pr, cx + pr, cy + pr], fill=accent)
    pr2 = F * 0.30
    d.ellipse([cx - pr2, cy - pr2, cx + pr2, cy + pr2], fill=(255, 236, 214))
    # fork
    fx = cx - F * 0.64
    w = F * 0.055
    for dx in (-0.09, -0.03, 0.03, 0.09):
        round_line(d, (fx + dx * F, cy - F * 0.58), (fx + dx * F, cy - F * 0.25), w * 0.9, NAVY)
    d.rounded_rectangle([fx - F * 0.12, cy - F * 0.30, fx + F * 0.12, cy - F * 0.16], radius=F * 0.07, fill=NAVY)
    round_line(d, (fx, cy - F * 0.2), (fx, cy + F * 0.58), F * 0.10, NAVY)
    # knife
    kx = cx + F * 0.64
    d.pieslice([kx - F * 0.13, cy - F * 0.60, kx + F * 0.13, cy + F * 0.04], -90, 90, fill=NAVY)
    d.rectangle([kx - F * 0.045, cy - F * 0.60, kx + F * 0.0, cy + 0.0], fill=NAVY)
    round_line(d, (kx + F * 0.02, cy - F * 0.05), (kx + F * 0.02, cy + F * 0.58), F * 0.10, NAVY)


def picto_meeting(d, cx, cy, F, accent):
    people = [(-0.47, -0.22, 0.88), (0.47, -0.22, 0.88), (0.0, -0.30, 1.0)]
    for px, py, s in people:
        x, y = cx + px * F, cy + py * F
        hr = F * 0.13 * s
        # a white halo keeps the one in front apart from its neighbours
        for grow, colour in ((F * 0.035, (252, 252, 255)), (0, NAVY)):
            d.pieslice([x - F * 0.24 * s - grow, y + hr * 0.9 - grow,
                        x + F * 0.24 * s + grow, y + hr * 0.9 + F * 0.50 * s + grow], 180, 360, fill=colour)
            d.ellipse([x - hr - grow, y - hr * 1.1 - grow, x + hr + grow, y + hr * 0.9 + grow], fill=colour)
    # table top and legs
    d.rounded_rectangle([cx - F * 0.72, cy + F * 0.10, cx + F * 0.72, cy + F * 0.25],
                        radius=F * 0.06, fill=accent)
    for lx in (-0.50, 0.50):
        d.rectangle([cx + (lx - 0.045) * F, cy + F * 0.24, cx + (lx + 0.045) * F, cy + F * 0.54], fill=NAVY)
    d.rectangle([cx - F * 0.50, cy + F * 0.34, cx + F * 0.50, cy + F * 0.40], fill=NAVY)


def picto_offtoday(d, cx, cy, F, accent):
    x0, x1, y0, y1 = cx - F * 0.60, cx + F * 0.60, cy - F * 0.46, cy + F * 0.56
    d.rounded_rectangle([x0, y0, x1, y1], radius=F * 0.12, fill=NAVY)
    d.rounded_rectangle([x0 + F * 0.07, y0 + F * 0.30, x1 - F * 0.07, y1 - F * 0.07],
                        radius=F * 0.06, fill=(252, 252, 255))
    for rx in (-0.30, 0.30):
        d.rounded_rectangle([cx + (rx - 0.065) * F, cy - F * 0.64, cx + (rx + 0.065) * F, cy - F * 0.32],
                            radius=F * 0.065, fill=(186, 192, 216))
    cols, rows = 3, 2
    gx0, gy0 = x0 + F * 0.12, y0 + F * 0.36
    cw, ch = (x1 - x0 - F * 0.24) / cols, (y1 - y0 - F * 0.48) / rows
    crossed = (1, 1)
    for r in range(rows):
        for c in range(cols):
            bx, by = gx0 + c * cw, gy0 + r * ch
            fill = accent if (r, c) == crossed else (204, 210, 230)
            d.rounded_rectangle([bx + cw * 0.10, by + ch * 0.10, bx + cw * 0.90, by + ch * 0.90],
                                radius=F * 0.04, fill=fill)
    bx, by = gx0 + crossed[1] * cw, gy0 + crossed[0] * ch
    for (ax, ay), (bx2, by2) in (((0.28, 0.26), (0.72, 0.74)), ((0.72, 0.26), (0.28, 0.74))):
        round_line(d, (bx + cw * ax, by + ch * ay), (bx + cw * bx2, by + ch * by2), F * 0.07, NAVY)


def picto_restroom(d, cx, cy, F, accent):
    round_line(d, (cx, cy - F * 0.62), (cx, cy + F * 0.62), F * 0.05, accent)
    # man
    mx = cx - F * 0.36
    hr = F * 0.11
    d.ellipse([mx - hr, cy - F * 0.62, mx + hr, cy - F * 0.62 + 2 * hr], fill=NAVY)
    d.rounded_rectangle([mx - F * 0.16, cy - F * 0.34, mx + F * 0.16, cy + F * 0.14], radius=F * 0.07, fill=NAVY)
    for lx in (-0.085, 0.085):
        round_line(d, (mx + lx * F, cy + F * 0.05), (mx + lx * F, cy + F * 0.58), F * 0.12, NAVY)
    for ax in (-0.22, 0.22):
        round_line(d, (mx + ax * F, cy - F * 0.27), (mx + ax * F * 1.05, cy + F * 0.08), F * 0.08, NAVY)
    # woman
    wx = cx + F * 0.36
    d.ellipse([wx - hr, cy - F * 0.62, wx + hr, cy - F * 0.62 + 2 * hr], fill=NAVY)
    d.polygon([(wx - F * 0.10, cy - F * 0.34), (wx + F * 0.10, cy - F * 0.34),
               (wx + F * 0.24, cy + F * 0.22), (wx - F * 0.24, cy + F * 0.22)], fill=NAVY)
    d.ellipse([wx - F * 0.12, cy - F * 0.37, wx + F * 0.12, cy - F * 0.25], fill=NAVY)
    for lx in (-0.07, 0.07):
        round_line(d, (wx + lx * F, cy + F * 0.15), (wx + lx * F, cy + F * 0.58), F * 0.09, NAVY)
    for ax in (-1, 1):
        round_line(d, (wx + ax * F * 0.10, cy - F * 0.30), (wx + ax * F * 0.25, cy + F * 0.04), F * 0.075, NAVY)


def picto_client(d, cx, cy, F, accent):
    # handle
    d.rounded_rectangle([cx - F * 0.24, cy - F * 0.50, cx + F * 0.24, cy - F * 0.16],
                        radius=F * 0.10, fill=NAVY)
    d.rounded_rectangle([cx - F * 0.15, cy - F * 0.41, cx + F * 0.15, cy - F * 0.20],
                        radius=F * 0.05, fill=(252, 252, 255))
    # case
    d.rounded_rectangle([cx - F * 0.66, cy - F * 0.28, cx + F * 0.66, cy + F * 0.50],
                        radius=F * 0.12, fill=NAVY)
    d.rectangle([cx - F * 0.66, cy + F * 0.02, cx + F * 0.66, cy + F * 0.07], fill=(70, 84, 140))
    d.rounded_rectangle([cx - F * 0.11, cy - F * 0.04, cx + F * 0.11, cy + F * 0.14],
                        radius=F * 0.03, fill=accent)


# how much of the face each pictogram may use; they differ in how much
# empty space their outlines leave
PICTO_SCALE = {"Lunch": 1.04, "Meeting": 1.16, "OffToday": 1.04, "Restroom": 1.08, "Client": 1.10}
PICTOS = {"Lunch": picto_lunch, "Meeting": picto_meeting, "OffToday": picto_offtoday,
          "Restroom": picto_restroom, "Client": picto_client}


def fit_lines(lines, max_w, max_h, start_px, gap_ratio=0.30):
    """Largest text size at which the lines fit the box; returns (px, masks)."""
    px = start_px
    while True:
        masks = [text_mask(t, px * SS) for t in lines]
        cap = masks[0].height
        total_h = sum(m.height for m in masks) + cap * gap_ratio * (len(masks) - 1)
        if max(m.width for m in masks) <= max_w * SS and total_h <= max_h * SS:
            return px, masks
        px -= 2


def draw_slot(caption, accent, circle_fn, lines, main_size):
    img = slot_background()
    d = ImageDraw.Draw(img)

    # header: round badge plus caption, centred as a group
    R = 64
    cap = text_mask(caption, 70 * SS, tracking=3 * SS)
    if cap.width > 420 * SS:
        cap = cap.resize((420 * SS, int(cap.height * 420 * SS / cap.width)), Image.LANCZOS)
    gap = 30
    group_w = 2 * R + gap + cap.width / SS
    gx = (SLOT_W - group_w) / 2
    cx, cy = gx + R, 28 + R
    disc = Image.new("L", img.size, 0)
    ImageDraw.Draw(disc).ellipse(S(cx - R, cy - R, cx + R, cy + R), fill=255)
    shadow(img, disc, 0, 4 * SS, 5 * SS, 0.55)
    circle_fn(d, cx * SS, cy * SS, R * SS)
    tx = (gx + 2 * R + gap) * SS
    ty = cy * SS - cap.height / 2
    shadow(img, cap, tx, ty + 3 * SS, 3 * SS, 0.6)
    paste_colour(img, accent, cap, tx, ty)

    # a thin rule between header and message
    ry = 176
    rule = Image.new("L", img.size, 0)
    rd = ImageDraw.Draw(rule)
    rd.rounded_rectangle(S(70, ry - 1.5, SLOT_W - 70, ry + 1.5), radius=1.5 * SS, fill=255)
    paste_colour(img, accent, rule.point(lambda v: v * 45 // 100), 0, 0)

    # the message, big and white
    top, bottom = 194, 364
    px, masks = main_size
    cap_h = masks[0].height
    total = sum(m.height for m in masks) + cap_h * 0.30 * (len(masks) - 1)
    y = (top + bottom) / 2 * SS - total / 2
    for m in masks:
        x = SLOT_W / 2 * SS - m.width / 2
        shadow(img, m, x, y + 6 * SS, 7 * SS, 0.7, (0, 4, 20))
        paste_colour(img, (255, 255, 255), m, x, y)
        y += m.height + cap_h * 0.30

    return img.resize((SLOT_W, SLOT_H), Image.LANCZOS)


def slot_time_label(name):
    h, m = int(name[:-2]), int(name[-2:])
    return h, m, "%d:%02d" % (h, m)


def slots():
    # every time slot uses the same text size: the one that fits the widest time
    widest = max((slot_time_label(n)[2] for n in TIMES), key=lambda t: text_mask(t, 100).width)
    time_px, _ = fit_lines([widest], 590, 170, 300)
    out = {}
    for name in TIMES:
        h, m, label = slot_time_label(name)
        assert 1 <= h <= 12 and m in (0, 15, 30, 45)
        img = draw_slot("BACK AT", GOLD,
                        lambda d, cx, cy, R, h=h, m=m: clock_face(d, cx, cy, R, GOLD, h, m),
                        [label], (time_px, [text_mask(label, time_px * SS)]))
        out[name] = img
    for name, (caption, lines, accent) in STATUSES.items():
        def circle(d, cx, cy, R, name=name, accent=accent):
            F = face_disc(d, cx, cy, R, accent)
            PICTOS[name](d, cx, cy, F * PICTO_SCALE[name], accent)
        size = fit_lines(lines, 590, 170, 240)
        out[name] = draw_slot(caption, accent, circle, lines, size)
    for name, img in out.items():
        data = jpeg_bytes(img, 90)
        check_jpeg(data, SLOT_W, SLOT_H)
        write("slots/%s.jpg" % name, data)
    return out


# ---------------------------------------------------------------- sound

def chime():
    """A soft two-note bell, a major third apart, rising."""
    rate, seconds = 22050, 0.8
    n = int(rate * seconds)
    notes = [(0.00, 783.99, 1.0), (0.13, 987.77, 0.85)]  # G5 then B5
    partials = [(1.0, 1.0, 0.34), (2.0, 0.30, 0.16), (3.01, 0.10, 0.09), (4.17, 0.04, 0.05)]
    attack, release = 0.006, 0.06
    samples = []
    for i in range(n):
        t = i / rate
        v = 0.0
        for start, freq, amp in notes:
            u = t - start
            if u < 0:
                continue
            env = 0.5 - 0.5 * math.cos(math.pi * u / attack) if u < attack else 1.0
            for mul, a, tau in partials:
                v += amp * a * env * math.exp(-u / tau) * math.sin(2 * math.pi * freq * mul * u)
        if t > seconds - release:
            v *= (seconds - t) / release
        samples.append(v)
    peak = max(abs(s) for s in samples)
    scale = 0.5 * 32767 / peak
    pcm = struct.pack("<%dh" % n, *(int(round(s * scale)) for s in samples))
    path = os.path.join(HERE, "open.wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm)
    assert os.path.getsize(path) == 44 + 2 * n
    return path


# ---------------------------------------------------------------- run

def main():
    main_background()
    main_logo()
    main_icon()
    main_cursor()
    bg = about_background()
    maker_logo(bg)
    about_icon()
    made = slots()
    assert len(made) == 53
    chime()

    # read everything back as a last check of what the program will load
    for path, size, mode_bits in [("main/background.bmp", (640, 480), 24), ("main/logo.bmp", (125, 167), 24),
                                  ("about/background.bmp", (750, 300), 8)]:
        with open(os.path.join(HERE, path), "rb") as f:
            raw = f.read(54)
        w, h, bpp = struct.unpack("<ii", raw[18:26]) + (struct.unpack("<H", raw[28:30])[0],)
        assert (w, h) == size and h > 0 and bpp == mode_bits, path
    for name in TIMES + list(STATUSES):
        with Image.open(os.path.join(HERE, "slots", name + ".jpg")) as im:
            assert im.size == (SLOT_W, SLOT_H) and im.mode == "RGB"
    print("assets written to", HERE)


if __name__ == "__main__":
    main()
