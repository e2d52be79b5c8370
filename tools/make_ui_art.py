#!/usr/bin/python3
"""Draws the UI art kit: assets/ui/kit/UiKit.png (one atlas, straight alpha) and
assets/ui/kit/UiKit.json (the SpriteSheet listing every sprite's rect and 9-slice border).

It needs Debian's python3-pil (run it with /usr/bin/python3). Every sprite is drawn at 4x and
box-filtered down, so edges come out anti-aliased. Nothing here is random and the PNG carries
no timestamp: the same script always writes the same bytes.

    /usr/bin/python3 tools/make_ui_art.py [--assets DIR] [--preview [PNG]] [--mock [PNG]]

--preview writes a contact sheet (each sprite on a checker and on a dark ground, the 9-slice
frames stretched to three sizes); --mock writes a phone screen built from the kit.
"""

import argparse
import json
import math
import os
from functools import reduce

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

S = 4  # supersampling factor
PAD = 2  # transparent texels around each sprite in the atlas
HERE = os.path.dirname(os.path.abspath(__file__))
DISPLAY_FONT = os.path.join(HERE, "..", "assets", "fonts", "Comfortaa-Bold.ttf")
LABEL_FONT = os.path.join(HERE, "..", "assets", "fonts", "DejaVuSans.ttf")

SHADOW = (16, 22, 52)  # the one shadow tint, a deep navy rather than black


# ---------------------------------------------------------------- colour helpers

def hexc(s, a=255):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


def mix(c0, c1, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))


def at_stops(stops, t):
    t = min(1.0, max(0.0, t))
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, 0.0 if t1 == t0 else (t - t0) / (t1 - t0))
    return stops[-1][1]


def stops_of(colors):
    """Evenly spread colour stops, or pass (t, colour) pairs through."""
    if isinstance(colors[0][0], (int, float)) and len(colors[0]) == 2:
        return [(t, c if len(c) == 4 else c + (255,)) for t, c in colors]
    n = len(colors) - 1
    return [(i / n, c if len(c) == 4 else c + (255,)) for i, c in enumerate(colors)]


# ---------------------------------------------------------------- masks (sprite units, drawn at S)

def P(v):
    return int(round(v * S))


class Art:
    """One sprite being drawn at S times its size."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.size = (w * S, h * S)
        self.img = Image.new("RGBA", self.size, (0, 0, 0, 0))

    def mask(self, v=0):
        return Image.new("L", self.size, v)

    def done(self):
        # Pillow resizes RGBA premultiplied, so edges keep their own colour.
        return self.img.resize((self.w, self.h), Image.BOX)


def _draw(m):
    return ImageDraw.Draw(m)


def rrect(m, box, r, v=255):
    x0, y0, x1, y1 = box
    _draw(m).rounded_rectangle([P(x0), P(y0), P(x1) - 1, P(y1) - 1], radius=P(r), fill=v)
    return m


def rect(m, box, v=255):
    x0, y0, x1, y1 = box
    _draw(m).rectangle([P(x0), P(y0), P(x1) - 1, P(y1) - 1], fill=v)
    return m


def oval(m, box, v=255):
    x0, y0, x1, y1 = box
    _draw(m).ellipse([P(x0), P(y0), P(x1) - 1, P(y1) - 1], fill=v)
    return m


def disc(m, cx, cy, r, v=255):
    return oval(m, (cx - r, cy - r, cx + r, cy + r), v)


def poly(m, pts, v=255):
    _draw(m).polygon([(P(x), P(y)) for x, y in pts], fill=v)
    return m


def stroke(m, pts, w, v=255, closed=False):
    """A polyline with round caps and joints."""
    d = _draw(m)
    seq = list(pts) + ([pts[0]] if closed else [])
    for (x0, y0), (x1, y1) in zip(seq, seq[1:]):
        d.line([(P(x0), P(y0)), (P(x1), P(y1))], fill=v, width=P(w))
    for x, y in pts:
        disc(m, x, y, w / 2, v)
    return m


def rpoly(m, pts, r, v=255):
    """The polygon grown by r with round corners (pts is the skeleton)."""
    poly(m, pts, v)
    return stroke(m, pts, 2 * r, v, closed=True)


def arc(m, cx, cy, r, a0, a1, w, v=255, caps=True):
    """A stroke along the circle of centre-line radius r, angles in degrees clockwise from +x."""
    h = w / 2
    _draw(m).arc([P(cx - r - h), P(cy - r - h), P(cx + r + h) - 1, P(cy + r + h) - 1],
                 a0, a1, fill=v, width=P(w))
    if caps:
        for a in (a0, a1):
            disc(m, cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)), h, v)
    return m


def ellipse_pts(cx, cy, rx, ry, angle=0.0, n=72):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x, y = rx * math.cos(t), ry * math.sin(t)
        out.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return out


def star_pts(cx, cy, ro, ri, n=5, rot=-90.0):
    out = []
    for i in range(2 * n):
        a = math.radians(rot + 180.0 * i / n)
        r = ro if i % 2 == 0 else ri
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def union(*ms):
    return reduce(ImageChops.lighter, ms)


def minus(a, b):
    return ImageChops.subtract(a, b)


def inter(a, b):
    return ImageChops.multiply(a, b)


def invert(m):
    return ImageChops.invert(m)


def shift(m, dx, dy, fillv=0):
    out = Image.new("L", m.size, fillv)
    out.paste(m, (P(dx), P(dy)))
    return out


def blur(m, r):
    return m.filter(ImageFilter.GaussianBlur(r * S)) if r > 0 else m


def grow(m, d):
    """Round dilation by about d sprite pixels (blur, then threshold)."""
    if d <= 0:
        return m
    return blur(m, d / 1.7).point(lambda v: 255 if v >= 12 else 0)


def shrink(m, d):
    return invert(grow(invert(m), d))


def centred(m, cx, cy):
    """Moves the drawn part of m so its box is centred on (cx, cy)."""
    x0, y0, x1, y1 = m.getbbox()
    return shift(m, cx - (x0 + x1) / 2.0 / S, cy - (y0 + y1) / 2.0 / S)


def scale_mask(m, k):
    return m.point(lambda v: v * k // 255) if k < 255 else m


def rotate(m, angle, cx, cy):
    """Turns a mask counter-clockwise by angle degrees about (cx, cy)."""
    return m.rotate(angle, resample=Image.BICUBIC, center=(P(cx), P(cy)))


# ---------------------------------------------------------------- paint

def fill(art, m, color):
    c = color if len(color) == 4 else color + (255,)
    layer = Image.new("RGBA", art.size, c[:3] + (255,))
    layer.putalpha(scale_mask(m, c[3]))
    art.img.alpha_composite(layer)


def _paint_t(art, m, t, stops):
    stops = stops_of(stops)
    lut = [at_stops(stops, i / 255.0) for i in range(256)]
    bands = [t.point([lut[i][ch] for i in range(256)]) for ch in range(4)]
    layer = Image.merge("RGBA", bands)
    layer.putalpha(inter(bands[3], m))
    art.img.alpha_composite(layer)


def vgrad(art, m, y0, y1, colors):
    """Vertical gradient from y0 (first colour) to y1 (last colour), clipped to m."""
    h = art.size[1]
    col = Image.new("L", (1, h))
    col.putdata([int(round(255 * min(1.0, max(0.0, ((y + 0.5) / S - y0) / (y1 - y0)))))
                 for y in range(h)])
    _paint_t(art, m, col.resize(art.size, Image.NEAREST), colors)


_RADIAL = None


def radial_t(size, cx, cy, r):
    global _RADIAL
    if _RADIAL is None:
        _RADIAL = Image.new("L", (256, 256))
        _RADIAL.putdata([min(255, int(round(math.hypot(x - 127.5, y - 127.5) / 128.0 * 255)))
                         for y in range(256) for x in range(256)])
    t = Image.new("L", size, 255)
    d = max(2, P(2 * r))
    t.paste(_RADIAL.resize((d, d), Image.BILINEAR), (P(cx - r), P(cy - r)))
    return t


def rgrad(art, m, cx, cy, r, colors):
    """Radial gradient from the centre (first colour) out to radius r (last colour)."""
    _paint_t(art, m, radial_t(art.size, cx, cy, r), colors)


def drop_shadow(art, m, dx=0.0, dy=4.0, r=4.0, alpha=90, color=SHADOW):
    fill(art, blur(shift(m, dx, dy), r), color + (alpha,))


def inner_shadow(art, m, dx, dy, r, color, alpha):
    """Darkens (or lights) the inside of m along the edge facing away from (dx, dy)."""
    sh = blur(shift(invert(m), dx, dy, 255), r)
    fill(art, inter(sh, m), color[:3] + (alpha,))


def gloss(art, m, y0, y1, alpha=150, inset=0.0):
    """A soft white highlight over the top of m, fading out downwards."""
    hm = shrink(m, inset) if inset else m
    hm = inter(hm, rect(art.mask(), (0, y0, art.w, y1)))
    vgrad(art, hm, y0, y1, [(255, 255, 255, alpha), (255, 255, 255, 0)])


# ---------------------------------------------------------------- button-icon look

ICON = 128


def white_icon(m):
    """White glyph with a soft dark shadow: reads on any button colour."""
    art = Art(ICON, ICON)
    drop_shadow(art, grow(m, 1.0), 0, 4.5, 3.0, 110)
    vgrad(art, m, 20, 110, [(255, 255, 255), (255, 255, 255), (226, 234, 246)])
    return art.done()


def glyph():
    return Image.new("L", (ICON * S, ICON * S), 0)


def g_pause():
    m = glyph()
    rrect(m, (34, 28, 56, 100), 9)
    rrect(m, (72, 28, 94, 100), 9)
    return m


def g_play():
    return rpoly(glyph(), [(48, 36), (48, 92), (94, 64)], 9)


def g_continue():
    m = glyph()
    rpoly(m, [(30, 40), (30, 88), (62, 64)], 8)
    rpoly(m, [(64, 40), (64, 88), (96, 64)], 8)
    return m


def g_back():
    m = glyph()
    w = 17
    arc(m, 66, 68, 24, -90, 90, w, caps=False)
    stroke(m, [(50, 44), (66, 44)], w)
    stroke(m, [(66, 92), (46, 92)], w)
    rpoly(m, [(22, 44), (48, 22), (48, 66)], 5)
    return m


def g_home():
    m = glyph()
    rpoly(m, [(64, 24), (104, 60), (24, 60)], 6)
    rrect(m, (34, 52, 94, 104), 8)
    rrect(m, (80, 28, 94, 54), 3)
    rpoly(m, [(64, 24), (104, 60), (24, 60)], 6)
    door = rrect(glyph(), (55, 72, 73, 110), 6)
    return minus(m, door)


def g_settings():
    m = glyph()
    cx = cy = 64
    disc(m, cx, cy, 32)
    for i in range(8):
        a = math.radians(i * 45)
        ux, uy = math.cos(a), math.sin(a)
        vx, vy = -uy, ux
        pts = []
        for r, hw in ((24, 10), (40, 7), (40, -7), (24, -10)):
            pts.append((cx + ux * r + vx * hw, cy + uy * r + vy * hw))
        rpoly(m, pts, 3)
    return minus(m, disc(glyph(), cx, cy, 13))


def g_music():
    m = glyph()
    poly(m, ellipse_pts(40, 90, 15, 11, -22))
    poly(m, ellipse_pts(88, 80, 15, 11, -22))
    rect(m, (47, 30, 56, 90))
    rect(m, (95, 22, 104, 80))
    rpoly(m, [(50, 28), (100, 18), (100, 34), (50, 44)], 3)
    return m


def g_sound():
    m = glyph()
    rrect(m, (20, 48, 44, 80), 5)
    rpoly(m, [(40, 52), (64, 32), (64, 96), (40, 76)], 5)
    arc(m, 66, 64, 20, -42, 42, 9)
    arc(m, 66, 64, 36, -46, 46, 9)
    return m


def g_haptics():
    m = glyph()
    body = rrect(glyph(), (44, 22, 84, 106), 11)
    screen = rrect(glyph(), (51, 32, 77, 88), 4)
    m = union(m, minus(body, screen))
    disc(m, 64, 97, 4, 0)
    stroke(m, [(32, 46), (32, 82)], 7)
    stroke(m, [(19, 54), (19, 74)], 7)
    stroke(m, [(96, 46), (96, 82)], 7)
    stroke(m, [(109, 54), (109, 74)], 7)
    return m


def g_shop_balls():
    m = disc(glyph(), 64, 64, 40)
    seams = glyph()
    arc(seams, 64 - 58, 64, 46, -60, 60, 7, caps=False)
    arc(seams, 64 + 58, 64, 46, 120, 240, 7, caps=False)
    return minus(m, seams)


def g_shop_worlds():
    cx, cy, r = 64, 64, 40
    m = disc(glyph(), cx, cy, r)
    lines = glyph()
    w = 5
    poly(lines, ellipse_pts(cx, cy, 17 + w / 2, r + 1))
    poly(lines, ellipse_pts(cx, cy, 17 - w / 2, r - 2), 0)
    rect(lines, (cx - w / 2, cy - r, cx + w / 2, cy + r))
    rect(lines, (cx - r, cy - w / 2, cx + r, cy + w / 2))
    for dy in (-21, 21):
        half = math.sqrt(r * r - dy * dy)
        rect(lines, (cx - half, cy + dy - w / 2, cx + half, cy + dy + w / 2))
    return minus(m, lines)


def g_arrow(right):
    m = glyph()
    pts = [(76, 28), (42, 64), (76, 100)]
    if right:
        pts = [(128 - x, y) for x, y in pts]
    return stroke(m, pts, 24)


def g_lock():
    m = glyph()
    arc(m, 64, 50, 20, 180, 360, 11, caps=False)
    rect(m, (38.5, 50, 49.5, 64))
    rect(m, (78.5, 50, 89.5, 64))
    rrect(m, (28, 56, 100, 108), 13)
    hole = disc(glyph(), 64, 76, 8)
    rpoly(hole, [(61, 78), (67, 78), (68, 92), (60, 92)], 2)
    return minus(m, hole)


def g_buy():
    m = glyph()
    stroke(m, [(14, 30), (28, 30), (40, 82), (98, 82)], 9)
    rpoly(m, [(34, 42), (106, 42), (98, 70), (42, 70)], 5)
    disc(m, 48, 98, 9)
    disc(m, 90, 98, 9)
    return m


def g_select():
    return stroke(glyph(), [(30, 66), (54, 90), (100, 40)], 21)


def g_close():
    m = glyph()
    stroke(m, [(36, 36), (92, 92)], 22)
    stroke(m, [(92, 36), (36, 92)], 22)
    return m


# ---------------------------------------------------------------- full-colour icons

GOLD = [hexc("#FFF1A6"), hexc("#FFD23A"), hexc("#F5A312")]
GOLD_EDGE = hexc("#A4560A")


def outlined(art, m, w, color, shadow_alpha=90, shadow_dy=4.0):
    om = grow(m, w)
    drop_shadow(art, om, 0, shadow_dy, 3.5, shadow_alpha)
    fill(art, om, color)
    return om


def coin_on(art, cx, cy, r):
    rim = disc(art.mask(), cx, cy, r)
    outlined(art, rim, 3.5, GOLD_EDGE)
    vgrad(art, rim, cy - r, cy + r, [hexc("#FFE680"), hexc("#FFC21F"), hexc("#E8900C")])
    face_r = r * 0.74
    face = disc(art.mask(), cx, cy, face_r)
    fill(art, minus(grow(face, 2.5), face), hexc("#C7730A", 200))
    vgrad(art, face, cy - face_r, cy + face_r, [hexc("#F5A312"), hexc("#FFC52E"), hexc("#FFD85A")])
    inner_shadow(art, face, 0, 3, 2, hexc("#B06008"), 150)
    st = rpoly(art.mask(), star_pts(cx, cy + r * 0.02, r * 0.40, r * 0.17), r * 0.05)
    fill(art, shift(st, 0, r * 0.05), hexc("#C26A08", 170))
    vgrad(art, st, cy - r * 0.4, cy + r * 0.4, [hexc("#FFF6C2"), hexc("#FFD23A")])
    # shine: a crescent along the upper-left of the rim and a small spark
    sh = minus(disc(art.mask(), cx, cy, r - r * 0.06), disc(art.mask(), cx + r * 0.10, cy + r * 0.12, r - r * 0.06))
    fill(art, blur(sh, 0.6), (255, 255, 255, 190))
    sp = rpoly(art.mask(), star_pts(cx - r * 0.52, cy - r * 0.50, r * 0.20, r * 0.05, 4, -90), 0.3)
    fill(art, sp, (255, 255, 255, 230))


def i_coin():
    art = Art(ICON, ICON)
    coin_on(art, 64, 62, 50)
    return art.done()


def key_mask(art):
    """The key, drawn flat then laid on a diagonal."""
    m = art.mask()
    disc(m, 30, 64, 25)
    rrect(m, (46, 55.5, 120, 72.5), 5)
    rrect(m, (89, 66, 101, 90), 3.5)
    rrect(m, (106, 66, 118, 84), 3.5)
    m = minus(m, disc(art.mask(), 30, 64, 10))
    return centred(rotate(m, 42, 72, 68), 64, 62)


def i_key():
    art = Art(ICON, ICON)
    m = key_mask(art)
    outlined(art, m, 3.5, GOLD_EDGE)
    vgrad(art, m, 20, 108, GOLD)
    inner_shadow(art, m, -2, -3, 2, hexc("#C06A08"), 170)
    inner_shadow(art, m, 2, 3, 1.5, (255, 255, 255), 200)
    return art.done()


def i_key_empty():
    art = Art(ICON, ICON)
    m = key_mask(art)
    om = grow(m, 3.5)
    fill(art, om, hexc("#141A33", 140))
    inner_shadow(art, om, 0, 3, 2.5, hexc("#05081A"), 140)
    fill(art, minus(om, shrink(om, 2.5)), (255, 255, 255, 90))
    return art.done()


def ball_on(art, cx, cy, r, colors, edge, spec=230):
    m = disc(art.mask(), cx, cy, r)
    outlined(art, m, 3.0, edge)
    rgrad(art, m, cx - r * 0.35, cy - r * 0.4, r * 1.55, colors)
    inner_shadow(art, m, 0, -3, 4, edge, 120)
    hl = poly(art.mask(), ellipse_pts(cx - r * 0.33, cy - r * 0.45, r * 0.40, r * 0.24, -30))
    fill(art, blur(hl, 1.2), (255, 255, 255, spec))
    rim = minus(disc(art.mask(), cx, cy, r - 2), disc(art.mask(), cx - r * 0.12, cy - r * 0.14, r - 2))
    fill(art, blur(rim, 1.5), (255, 255, 255, 60))
    return m


BLUE_BALL = [hexc("#B8E8FF"), hexc("#4FB0FF"), hexc("#1F6FE0"), hexc("#0F3F9C")]


def i_ball():
    art = Art(ICON, ICON)
    ball_on(art, 64, 62, 48, BLUE_BALL, hexc("#0B2E70"))
    return art.done()


def i_ball_missed():
    art = Art(ICON, ICON)
    ball_on(art, 64, 62, 48, [hexc("#F2F4F7"), hexc("#C3C9D3"), hexc("#959DAB"), hexc("#6E7684")],
            hexc("#4A5160"), spec=160)
    x = art.mask()
    stroke(x, [(38, 36), (90, 88)], 16)
    stroke(x, [(90, 36), (38, 88)], 16)
    x = shift(x, 0, 2)
    fill(art, grow(x, 4), (255, 255, 255, 255))
    drop_shadow(art, x, 0, 2, 1.5, 80)
    vgrad(art, x, 30, 96, [hexc("#FF6B5E"), hexc("#E0262B")])
    return art.done()


def i_star():
    art = Art(ICON, ICON)
    m = rpoly(art.mask(), star_pts(64, 66, 48, 22), 7)
    outlined(art, m, 3.5, GOLD_EDGE)
    vgrad(art, m, 14, 112, [hexc("#FFF08A"), hexc("#FFCE2E"), hexc("#F59A10")])
    inner_shadow(art, m, 0, -3, 3, hexc("#D07808"), 150)
    inner = rpoly(art.mask(), star_pts(64, 66, 28, 12), 4)
    fill(art, blur(inner, 1.5), hexc("#FFF3A8", 120))
    hl = inter(m, poly(art.mask(), ellipse_pts(50, 42, 22, 10, -35)))
    fill(art, blur(hl, 1.0), (255, 255, 255, 170))
    return art.done()


def i_trophy():
    art = Art(ICON, ICON)
    cup = art.mask()
    # bowl: flat rim on top, round bottom
    poly(cup, [(32, 18), (96, 18), (96, 40)] + [
        (64 + 32 * math.cos(math.radians(a)), 40 + 34 * math.sin(math.radians(a)))
        for a in range(0, 181, 6)] + [(32, 40)])
    arc(cup, 30, 42, 14, 90, 270, 8)
    arc(cup, 98, 42, 14, -90, 90, 8)
    rpoly(cup, [(58, 70), (70, 70), (72, 88), (56, 88)], 2)
    rrect(cup, (44, 84, 84, 96), 5)
    base = rrect(art.mask(), (34, 94, 94, 114), 6)
    whole = union(cup, base)
    outlined(art, whole, 3.5, GOLD_EDGE)
    vgrad(art, cup, 16, 96, [hexc("#FFF08A"), hexc("#FFC82A"), hexc("#EE9410")])
    inner_shadow(art, cup, 0, -3, 2.5, hexc("#C0700A"), 140)
    vgrad(art, base, 94, 114, [hexc("#A0552A"), hexc("#6E3414")])
    plate = rrect(art.mask(), (52, 99, 76, 109), 3)
    fill(art, plate, hexc("#FFD23A"))
    st = rpoly(art.mask(), star_pts(64, 44, 15, 6.5), 2)
    fill(art, shift(st, 0, 1.5), hexc("#C0700A", 180))
    fill(art, st, hexc("#FFF6C8"))
    hl = inter(cup, rrect(art.mask(), (38, 24, 47, 58), 4.5))
    fill(art, blur(hl, 1.8), (255, 255, 255, 140))
    return art.done()


def i_football():
    art = Art(ICON, ICON)
    cx, cy, r = 64, 62, 48
    m = disc(art.mask(), cx, cy, r)
    outlined(art, m, 3.0, hexc("#1E2433"))
    rgrad(art, m, cx - 16, cy - 18, r * 1.6, [hexc("#FFFFFF"), hexc("#F4F6FA"), hexc("#C6CCD8"), hexc("#8E96A8")])
    dark = art.mask()
    poly(dark, [(cx + 15 * math.cos(math.radians(-90 + 72 * i)),
                 cy + 15 * math.sin(math.radians(-90 + 72 * i))) for i in range(5)])
    seams = art.mask()
    outer = []
    for i in range(5):
        a = math.radians(-90 + 72 * i)
        ux, uy = math.cos(a), math.sin(a)
        # outer pentagons point a corner at the middle one; the ball's edge cuts them
        px, py = cx + 46 * ux, cy + 46 * uy
        outer.append([(px + 14 * math.cos(a + math.radians(180 + 72 * k)),
                       py + 14 * math.sin(a + math.radians(180 + 72 * k))) for k in range(5)])
        poly(dark, outer[-1])
        stroke(seams, [(cx + 15 * ux, cy + 15 * uy), outer[-1][0]], 3)
    for i in range(5):
        p, q = outer[i], outer[(i + 1) % 5]
        pair = min(((u, v) for u in p[1:] for v in q[1:]),
                   key=lambda uv: math.hypot(uv[0][0] - uv[1][0], uv[0][1] - uv[1][1]))
        stroke(seams, list(pair), 3)
    dark = inter(dark, m)
    fill(art, inter(seams, m), hexc("#3A4152", 200))
    vgrad(art, dark, cy - r, cy + r, [hexc("#3A4256"), hexc("#161A26")])
    inner_shadow(art, m, 0, -3, 4, hexc("#4A5266"), 110)
    hl = poly(art.mask(), ellipse_pts(cx - 17, cy - 22, 17, 9, -30))
    fill(art, blur(hl, 1.2), (255, 255, 255, 200))
    return art.done()


def i_ad_badge():
    art = Art(ICON, ICON)
    body = rrect(art.mask(), (14, 26, 114, 104), 24)
    face = rrect(art.mask(), (14, 26, 114, 98), 24)
    outlined(art, body, 3.5, hexc("#9C3F05"))
    fill(art, body, hexc("#D55A0A"))
    vgrad(art, face, 26, 98, [hexc("#FFE066"), hexc("#FFB52E"), hexc("#FF8A1A")])
    gloss(art, face, 28, 60, 120, inset=5)
    tri = rpoly(art.mask(), [(54, 44), (54, 80), (82, 62)], 5)
    drop_shadow(art, tri, 0, 3, 2, 110, hexc("#8C3A04")[:3])
    fill(art, tri, (255, 255, 255))
    return art.done()


def i_no_internet():
    art = Art(ICON, ICON)
    cx, cy = 64, 96
    arcs = art.mask()
    for r in (24, 46, 68):
        arc(arcs, cx, cy, r, 225, 315, 12)
    disc(arcs, cx, cy - 2, 9)
    arcs = shift(arcs, 0, -6)
    slash = stroke(art.mask(), [(30, 24), (98, 100)], 12)
    outlined(art, union(arcs, slash), 4.0, (255, 255, 255), 90)
    vgrad(art, arcs, 20, 100, [hexc("#8A9AB5"), hexc("#5B6A85")])
    fill(art, grow(slash, 4.0), (255, 255, 255))
    vgrad(art, slash, 20, 104, [hexc("#FF5E57"), hexc("#D81F2A")])
    return art.done()


# ---------------------------------------------------------------- chests and gift (256)

WOOD = [hexc("#D98A4A"), hexc("#B5652E"), hexc("#8A4520")]
WOOD_EDGE = hexc("#4A210C")


def planks(art, m, ys):
    for y in ys:
        fill(art, inter(m, rect(art.mask(), (0, y - 1.5, art.w, y + 1.5))), hexc("#6E3416", 170))
        fill(art, inter(m, rect(art.mask(), (0, y + 1.5, art.w, y + 3.0))), hexc("#E9A366", 110))


def gold_band(art, m, y0, y1, clip=None):
    edge = grow(m, 2.5)
    if clip is not None:
        edge, m = inter(edge, clip), inter(m, clip)
    fill(art, edge, WOOD_EDGE)
    vgrad(art, m, y0, y1, [hexc("#FFF0A0"), hexc("#FFCC33"), hexc("#E08A0C")])
    inner_shadow(art, m, 0, -2, 1.5, hexc("#B86A08"), 160)


def chest_body(art, x0, x1, y0, y1):
    body = rrect(art.mask(), (x0, y0, x1, y1), 14)
    vgrad(art, body, y0, y1, WOOD)
    planks(art, body, [y0 + (y1 - y0) * 0.5])
    inner_shadow(art, body, 0, -4, 3, hexc("#5A2810"), 140)
    return body


def chest_straps(art, x0, x1, y0, y1, clip=None):
    for bx in (x0 + 22, x1 - 44):
        band = rrect(art.mask(), (bx, y0, bx + 22, y1), 4)
        gold_band(art, band, y0, y1, clip)


def i_chest(open_):
    art = Art(256, 256)
    x0, x1 = 26, 230
    shadow = oval(art.mask(), (20, 206, 236, 244))
    fill(art, blur(shadow, 5), SHADOW + (80,))
    body_box = (x0, 124, x1, 226)
    if open_:
        lid_back = rpoly(art.mask(), [(x0 + 18, 30), (x1 - 18, 30), (x1 - 4, 116), (x0 + 4, 116)], 12)
        body = rrect(art.mask(), body_box, 14)
        outlined(art, union(lid_back, body), 4.0, WOOD_EDGE, 0)
        # the lid's inside: dark wood in a wooden frame with a gold rim
        vgrad(art, lid_back, 30, 116, [hexc("#C97A3E"), hexc("#9A4E22")])
        rim_top = inter(lid_back, rect(art.mask(), (0, 0, 256, 40)))
        gold_band(art, rim_top, 28, 40)
        inside = rpoly(art.mask(), [(x0 + 34, 50), (x1 - 34, 50), (x1 - 22, 116), (x0 + 22, 116)], 6)
        fill(art, grow(inside, 2), WOOD_EDGE)
        vgrad(art, inside, 44, 116, [hexc("#7A3A18"), hexc("#55260E")])
        planks(art, inside, [68, 92])
        # light and coins rising out of the chest
        glow = oval(art.mask(), (30, 60, 226, 190))
        fill(art, blur(glow, 16), hexc("#FFE680", 200))
        for (cx, cy, r) in ((96, 112, 20), (160, 110, 20), (128, 102, 22), (110, 122, 18), (150, 124, 18)):
            coin_small(art, cx, cy, r)
        vgrad(art, oval(art.mask(), (x0 + 10, 112, x1 - 10, 134)), 112, 134,
              [hexc("#3A1606"), hexc("#2A0F04")])
        # front lip of the open body
        rim = rrect(art.mask(), (x0 - 2, 118, x1 + 2, 140), 8)
        body = chest_body(art, x0, x1, 124, 226)
        chest_straps(art, x0, x1, 124, 226)
        gold_band(art, rim, 118, 140)
        plate = rrect(art.mask(), (110, 132, 146, 170), 8)
        gold_band(art, plate, 132, 170)
        fill(art, rrect(art.mask(), (124, 142, 132, 160), 4), hexc("#5A2A08"))
        sparkle(art, 74, 62, 12)
        sparkle(art, 186, 52, 9)
        sparkle(art, 150, 36, 7)
    else:
        lid = rrect(art.mask(), (x0, 54, x1, 132), 38)
        lid = union(inter(lid, rect(art.mask(), (0, 0, 256, 120))), rect(art.mask(), (x0, 100, x1, 132)))
        body = rrect(art.mask(), body_box, 14)
        outlined(art, union(lid, body), 4.0, WOOD_EDGE, 0)
        vgrad(art, lid, 54, 132, [hexc("#E3985A"), hexc("#C06E34"), hexc("#9A4E22")])
        planks(art, lid, [82])
        inner_shadow(art, lid, 0, -3, 3, hexc("#5A2810"), 130)
        gloss(art, lid, 56, 84, 90, inset=6)
        chest_body(art, x0, x1, 124, 226)
        chest_straps(art, x0, x1, 40, 226, union(lid, body))
        rim = rrect(art.mask(), (x0 - 2, 116, x1 + 2, 136), 8)
        gold_band(art, rim, 116, 136)
        plate = rrect(art.mask(), (106, 104, 150, 162), 10)
        gold_band(art, plate, 104, 162)
        hole = disc(art.mask(), 128, 126, 7)
        rpoly(hole, [(125, 128), (131, 128), (133, 148), (123, 148)], 1.5)
        fill(art, hole, hexc("#4A2006"))
        hl = inter(lid, rrect(art.mask(), (44, 64, 110, 76), 6))
        fill(art, blur(hl, 1.5), (255, 255, 255, 60))
    return art.done()


def coin_small(art, cx, cy, r):
    m = disc(art.mask(), cx, cy, r)
    fill(art, grow(m, 2), GOLD_EDGE)
    vgrad(art, m, cy - r, cy + r, [hexc("#FFEE99"), hexc("#FFC52E"), hexc("#E8900C")])
    face = disc(art.mask(), cx, cy, r * 0.65)
    fill(art, minus(grow(face, 1.5), face), hexc("#C7730A", 200))
    hl = minus(disc(art.mask(), cx, cy, r - 2), disc(art.mask(), cx + 3, cy + 3, r - 2))
    fill(art, hl, (255, 255, 255, 170))


def sparkle(art, cx, cy, r):
    sp = rpoly(art.mask(), star_pts(cx, cy, r, r * 0.22, 4, -90), 0.5)
    fill(art, blur(grow(sp, 2), 2), (255, 240, 170, 150))
    fill(art, sp, (255, 255, 255, 240))


def i_gift():
    art = Art(256, 256)
    shadow = oval(art.mask(), (30, 210, 226, 246))
    fill(art, blur(shadow, 5), SHADOW + (80,))
    edge = hexc("#7A1238")
    body = rrect(art.mask(), (44, 128, 212, 230), 12)
    lid = rrect(art.mask(), (30, 96, 226, 140), 14)
    loop_l = poly(art.mask(), ellipse_pts(94, 72, 38, 22, 24))
    loop_r = poly(art.mask(), ellipse_pts(162, 72, 38, 22, -24))
    loops = union(loop_l, loop_r)
    tails = art.mask()
    rpoly(tails, [(120, 92), (98, 118), (86, 112), (110, 90)], 3)
    rpoly(tails, [(136, 92), (158, 118), (170, 112), (146, 90)], 3)
    knot = rrect(art.mask(), (110, 74, 146, 104), 12)
    outlined(art, union(body, lid, loops, tails, knot), 4.0, edge, 0)
    fill(art, body, hexc("#B81E55"))
    vgrad(art, body, 128, 230, [hexc("#FF5C93"), hexc("#E83574"), hexc("#C01E5A")])
    inner_shadow(art, body, 0, -4, 3, hexc("#8C1440"), 140)
    # shade under the lid
    fill(art, inter(body, rect(art.mask(), (0, 140, 256, 150))), hexc("#8C1440", 110))
    vgrad(art, lid, 96, 140, [hexc("#FF85AE"), hexc("#FF4F8B"), hexc("#D42A6A")])
    gloss(art, lid, 98, 118, 120, inset=5)
    rib_stops = [hexc("#FFF3A0"), hexc("#FFD23F"), hexc("#F2A516")]
    band_b = rect(art.mask(), (112, 140, 144, 230))
    band_l = rect(art.mask(), (112, 96, 144, 140))
    for b, y0, y1 in ((band_b, 140, 230), (band_l, 96, 140)):
        vgrad(art, b, y0, y1, rib_stops)
        fill(art, minus(b, shrink(b, 2.5)), hexc("#D0860A", 160))
    for lp in (loop_l, loop_r):
        vgrad(art, lp, 48, 96, rib_stops)
        inner_shadow(art, lp, 0, -3, 3, hexc("#C07A08"), 150)
    hole_l = poly(art.mask(), ellipse_pts(98, 74, 18, 8, 24))
    hole_r = poly(art.mask(), ellipse_pts(158, 74, 18, 8, -24))
    fill(art, union(hole_l, hole_r), hexc("#C8800C", 220))
    vgrad(art, tails, 90, 120, rib_stops)
    vgrad(art, knot, 74, 104, [hexc("#FFE680"), hexc("#F2B020")])
    inner_shadow(art, knot, 0, -2, 2, hexc("#B87008"), 150)
    fill(art, blur(inter(lid, rrect(art.mask(), (40, 100, 100, 108), 4)), 1), (255, 255, 255, 120))
    sparkle(art, 214, 70, 11)
    sparkle(art, 40, 60, 8)
    return art.done()


# ---------------------------------------------------------------- 9-slice frames

def f_panel():
    art = Art(128, 128)
    base = rrect(art.mask(), (12, 8, 116, 110), 30)
    top = rrect(art.mask(), (12, 8, 116, 104), 30)
    drop_shadow(art, base, 0, 4, 3.6, 95)
    fill(art, base, hexc("#C9D4E6"))
    vgrad(art, top, 8, 104, [hexc("#FFFFFF"), hexc("#FFFFFF"), hexc("#F1F5FB")])
    return art.done(), [44, 48, 44, 42]


def f_panel_inner():
    art = Art(128, 128)
    m = rrect(art.mask(), (6, 6, 122, 122), 26)
    fill(art, m, hexc("#E6EDF7"))
    inner_shadow(art, m, 0, 4, 2.5, hexc("#9FB0CB"), 150)
    fill(art, minus(m, shift(m, 0, -1.5)), (255, 255, 255, 200))
    return art.done(), [36, 36, 36, 36]


def f_ribbon():
    W = 160
    art = Art(W, 128)
    edge = hexc("#8E1230")
    tail = [(9, 34), (50, 34), (50, 106), (9, 106), (26, 70)]
    tail_l = poly(art.mask(), tail)
    tail_r = poly(art.mask(), [(W - x, y) for x, y in tail])
    fold_l = poly(art.mask(), [(28, 80), (50, 80), (50, 106)])
    fold_r = poly(art.mask(), [(W - 28, 80), (W - 50, 80), (W - 50, 106)])
    band = rrect(art.mask(), (28, 12, W - 28, 82), 8)
    tails = union(tail_l, tail_r)
    whole = union(tails, band)
    drop_shadow(art, grow(whole, 3), 0, 4, 3.5, 90)
    fill(art, grow(whole, 3), edge)
    vgrad(art, tails, 34, 106, [hexc("#E8445F"), hexc("#B01A38")])
    fill(art, inter(tails, rect(art.mask(), (0, 34, W, 38))), hexc("#FF8FA3", 90))
    fill(art, union(fold_l, fold_r), hexc("#6E0C22"))
    vgrad(art, band, 12, 82, [hexc("#FF8A9E"), hexc("#FF4A68"), hexc("#E02A4C")])
    gloss(art, band, 14, 46, 110, inset=3)
    fill(art, inter(band, rect(art.mask(), (0, 75, W, 82))), hexc("#A81634", 150))
    fill(art, inter(band, rect(art.mask(), (0, 18, W, 20))), (255, 255, 255, 90))
    fill(art, inter(band, rect(art.mask(), (0, 69, W, 71))), hexc("#FFB0BE", 110))
    return art.done(), [60, 54, 60, 40]


BUTTONS = {
    "green": ("#A6F26A", "#4CC92E", "#2F9A1E", "#1C6A12"),
    "blue": ("#8ADCFF", "#2E9BF0", "#1A62C0", "#0F3F8A"),
    "orange": ("#FFD070", "#FF9A1F", "#D0620C", "#8E3C05"),
    "red": ("#FF8C84", "#F23B3B", "#B81C2A", "#7A0E1A"),
    "purple": ("#D4AEFF", "#9A5CF0", "#6832BA", "#43207E"),
    "grey": ("#E4E9F0", "#A7B2C3", "#748095", "#4C566A"),
}


def f_button(colour):
    top, main, lip, edge = (hexc(c) for c in BUTTONS[colour])
    art = Art(128, 128)
    whole = rrect(art.mask(), (10, 8, 118, 110), 34)
    face = rrect(art.mask(), (10, 8, 118, 100), 34)
    outer = grow(whole, 3)
    drop_shadow(art, outer, 0, 3, 3, 80)
    fill(art, outer, edge)
    fill(art, whole, lip)
    vgrad(art, face, 8, 100, [top, main, main])
    inner_shadow(art, face, 0, -3, 3, lip, 110)
    gloss(art, face, 11, 54, 150, inset=5)
    fill(art, poly(art.mask(), ellipse_pts(28, 27, 7, 4.5, -30)), (255, 255, 255, 200))
    return art.done(), [44, 50, 44, 42]


def f_pill():
    art = Art(128, 112)
    m = rrect(art.mask(), (4, 4, 124, 108), 48)
    fill(art, m, hexc("#0E1533", 150))
    inner_shadow(art, m, 0, 3, 2.5, hexc("#000010"), 110)
    fill(art, minus(m, shift(m, 0, -1.5)), (255, 255, 255, 50))
    return art.done(), [54, 54, 54, 54]


def f_bar_track():
    art = Art(128, 64)
    m = rrect(art.mask(), (4, 4, 124, 60), 24)
    fill(art, m, hexc("#0E1533", 140))
    inner_shadow(art, m, 0, 3, 2, hexc("#000010"), 120)
    fill(art, minus(m, shift(m, 0, -1.5)), (255, 255, 255, 60))
    return art.done(), [32, 30, 32, 30]


def f_bar_fill():
    art = Art(128, 64)
    m = rrect(art.mask(), (7, 7, 121, 57), 21)
    fill(art, grow(m, 1.0), hexc("#2F8A18"))
    vgrad(art, m, 7, 57, [hexc("#B8F57A"), hexc("#6BD83A"), hexc("#3FAF24")])
    gloss(art, m, 9, 30, 170, inset=4)
    return art.done(), [32, 30, 32, 30]


def f_badge():
    art = Art(128, 80)
    m = rrect(art.mask(), (12, 10, 116, 64), 24)
    drop_shadow(art, grow(m, 3), 0, 2.5, 2, 80)
    fill(art, grow(m, 3.5), (255, 255, 255))
    vgrad(art, m, 10, 64, [hexc("#FF8A6A"), hexc("#FF4B3A"), hexc("#E0282E")])
    gloss(art, m, 12, 38, 120, inset=3)
    return art.done(), [38, 40, 38, 36]


def f_hud_progress_fill():
    """The HUD's level progress, drawn at its own size: a Filled image crops it from the left,
    so the rounded start keeps its shape at every fill."""
    art = Art(600, 48)
    m = rrect(art.mask(), (3, 3, 597, 45), 21)
    fill(art, grow(m, 1.0), hexc("#2F8A18"))
    vgrad(art, m, 3, 45, [hexc("#B8F57A"), hexc("#6BD83A"), hexc("#3FAF24")])
    gloss(art, m, 5, 22, 170, inset=6)
    return art.done()


# ---------------------------------------------------------------- backgrounds and toggle

def b_dim(color, a_mid, a_edge):
    art = Art(64, 64)
    rgrad(art, art.mask(255), 32, 32, 46, [color + (a_mid,), color + (a_mid,), color + (a_edge,)])
    return art.done()


def b_white():
    art = Art(16, 16)
    fill(art, art.mask(255), (255, 255, 255))
    return art.done()


def b_circle():
    art = Art(128, 128)
    fill(art, blur(disc(art.mask(), 64, 64, 60), 0.8), (255, 255, 255))
    return art.done()


def b_glow():
    art = Art(256, 256)
    fall = [(math.exp(-5.0 * (i / 32.0) ** 2) - math.exp(-5.0)) / (1 - math.exp(-5.0)) for i in range(33)]
    stops = [(i / 32.0, (255, 255, 255, int(round(255 * a)))) for i, a in enumerate(fall)]
    rgrad(art, art.mask(255), 128, 128, 124, stops)
    return art.done()


def t_track(on):
    art = Art(176, 96)
    m = rrect(art.mask(), (8, 8, 168, 88), 36)
    if on:
        main, dark, edge = hexc("#5BD63A"), hexc("#3FB024"), hexc("#257A14")
    else:
        main, dark, edge = hexc("#C9D0DB"), hexc("#AEB7C5"), hexc("#7C8696")
    fill(art, grow(m, 3), edge)
    vgrad(art, m, 8, 88, [dark, main, main])
    inner_shadow(art, m, 0, 5, 3, edge, 150)
    fill(art, minus(m, shift(m, 0, -2)), (255, 255, 255, 110))
    return art.done(), [48, 44, 48, 44]


def t_knob():
    art = Art(96, 96)
    m = disc(art.mask(), 48, 46, 36)
    drop_shadow(art, m, 0, 4, 3.5, 110)
    fill(art, grow(m, 1.5), hexc("#AEB8C8"))
    vgrad(art, m, 10, 82, [hexc("#FFFFFF"), hexc("#FFFFFF"), hexc("#E3E9F2")])
    fill(art, blur(poly(art.mask(), ellipse_pts(40, 30, 16, 9, -25)), 1.5), (255, 255, 255, 255))
    return art.done()


# ---------------------------------------------------------------- the sheet

def sprites():
    """(name, image, border) in the order of the kit; the order is the JSON's order."""
    out = []

    def add(name, img, border=(0, 0, 0, 0)):
        out.append((name, img, list(border)))

    add("panel", *f_panel())
    add("panel_inner", *f_panel_inner())
    add("ribbon", *f_ribbon())
    for c in ("green", "blue", "orange", "red", "purple", "grey"):
        add("button_" + c, *f_button(c))
    add("pill", *f_pill())
    add("bar_track", *f_bar_track())
    add("bar_fill", *f_bar_fill())
    add("badge", *f_badge())
    add("dim_main", b_dim((10, 14, 36), 150, 215))
    add("dim_second", b_dim((36, 22, 72), 110, 170))
    add("white", b_white())
    add("circle", b_circle())
    add("glow", b_glow())
    add("coin", i_coin())
    add("key", i_key())
    add("key_empty", i_key_empty())
    add("ball", i_ball())
    add("ball_missed", i_ball_missed())
    glyphs = [
        ("pause", g_pause), ("play", g_play), ("continue", g_continue), ("back", g_back),
        ("home", g_home), ("settings", g_settings), ("music", g_music), ("sound", g_sound),
        ("haptics", g_haptics), ("shop_balls", g_shop_balls), ("shop_worlds", g_shop_worlds),
        ("arrow_left", lambda: g_arrow(False)), ("arrow_right", lambda: g_arrow(True)),
        ("lock", g_lock)]
    for name, fn in glyphs:
        add(name, white_icon(fn()))
    add("ad_badge", i_ad_badge())
    add("buy", white_icon(g_buy()))
    add("select", white_icon(g_select()))
    add("chest_closed", i_chest(False))
    add("chest_open", i_chest(True))
    add("gift", i_gift())
    add("close", white_icon(g_close()))
    add("star", i_star())
    add("no_internet", i_no_internet())
    add("trophy", i_trophy())
    add("football", i_football())
    t_on, b_on = t_track(True)
    t_off, b_off = t_track(False)
    add("toggle_on", t_on, b_on)
    add("toggle_off", t_off, b_off)
    add("toggle_knob", t_knob())
    start_menu_sprites(add)
    add("hud_progress_fill", f_hud_progress_fill())
    end_panel_sprites(add)
    return out


# ---------------------------------------------------------------- start menu: the level strip

def n_level_node(kind):
    """A node of the level-progress strip: "empty" ahead, "done" behind, "current" the level to
    play (a larger gold disc with a white ring). Numbers are drawn over it as text."""
    art = Art(128, 128)
    if kind == "current":
        glow = blur(disc(art.mask(), 64, 62, 58), 4.0)
        fill(art, glow, hexc("#FFE36B", 150))
        ring = disc(art.mask(), 64, 62, 52)
        outlined(art, ring, 3.0, hexc("#1B2A4C"), 110)
        fill(art, ring, (255, 255, 255))
        m = disc(art.mask(), 64, 62, 42)
        vgrad(art, m, 20, 104, [hexc("#FFE066"), hexc("#FFB21F"), hexc("#F07A0C")])
        inner_shadow(art, m, 0, -3, 3, hexc("#B5500A"), 150)
        gloss(art, m, 22, 60, 140, inset=4)
        return art.done()
    m = disc(art.mask(), 64, 62, 40)
    if kind == "done":
        top, main, edge = hexc("#8BEA5E"), hexc("#3FBF24"), hexc("#1E6B12")
    else:
        top, main, edge = hexc("#FFFFFF"), hexc("#D5DCE8"), hexc("#5C6A88")
    outlined(art, m, 3.5, edge, 100)
    vgrad(art, m, 22, 102, [top, main, main])
    inner_shadow(art, m, 0, -3, 3, edge, 110)
    gloss(art, m, 24, 58, 120, inset=4)
    return art.done()


def start_menu_sprites(add):
    add("level_node", n_level_node("empty"))
    add("level_node_done", n_level_node("done"))
    add("level_node_current", n_level_node("current"))


# ---------------------------------------------------------------- after a level: multiplier, gift

def e_pointer():
    """The multiplier bar's pivot: a fat downward arrow, white with a navy rim."""
    art = Art(112, 128)
    m = art.mask()
    rpoly(m, [(30, 30), (82, 30), (56, 88)], 12)
    outlined(art, m, 5.0, hexc("#1B2A4C"), 110, 5.0)
    vgrad(art, m, 18, 100, [hexc("#FFFFFF"), hexc("#FFF3B0"), hexc("#FFD23F")])
    inner_shadow(art, m, 0, -3, 3, hexc("#C07A08"), 130)
    gloss(art, m, 20, 50, 130, inset=6)
    return art.done()


def e_zone():
    """One multiplier zone: a light rounded block, tinted per zone in the scene."""
    art = Art(96, 96)
    m = rrect(art.mask(), (6, 6, 90, 90), 22)
    vgrad(art, m, 6, 90, [hexc("#FFFFFF"), hexc("#EDEFF5"), hexc("#C9CFDD")])
    inner_shadow(art, m, 0, -4, 3, hexc("#8C96AC"), 120)
    gloss(art, m, 10, 40, 110, inset=6)
    return art.done(), (32, 32, 32, 32)


def e_zone_frame():
    """The highlight of the zone under the pivot: a thick glowing ring."""
    art = Art(96, 96)
    outer = rrect(art.mask(), (9, 9, 87, 87), 24)
    ring = minus(outer, rrect(art.mask(), (20, 20, 76, 76), 14))
    fill(art, blur(ring, 3), hexc("#FFF6B0", 200))
    fill(art, ring, hexc("#FFFFFF"))
    fill(art, minus(ring, shrink(ring, 2)), hexc("#FFB21F", 220))
    return art.done(), (36, 36, 36, 36)


def e_caption(text, colour, edge, w=420, h=96):
    """A word drawn as an image, for a button whose caption is a sprite."""
    art = Art(w, h)
    d = ImageDraw.Draw(art.img)
    f = ImageFont.truetype(DISPLAY_FONT, P(h * 0.52))
    d.text((art.size[0] / 2, art.size[1] / 2), text, font=f, fill=colour, anchor="mm",
           stroke_width=P(4), stroke_fill=edge)
    return art.done()


def e_gift_fill():
    """The gift box's fill, drawn at the bar's own aspect so a horizontal fill keeps its ends."""
    art = Art(352, 40)
    m = rrect(art.mask(), (2, 2, 350, 38), 17)
    vgrad(art, m, 2, 38, [hexc("#FF9CC0"), hexc("#FF4F8B"), hexc("#D42A6A")])
    inner_shadow(art, m, 0, -2, 2, hexc("#8C1440"), 120)
    gloss(art, m, 4, 16, 130, inset=6)
    return art.done()


def end_panel_sprites(add):
    add("pointer", e_pointer())
    add("zone", *e_zone())
    add("zone_frame", *e_zone_frame())
    add("caption_no_thanks", e_caption("No thanks", hexc("#FFFFFF"), hexc("#3A4A70")))
    add("gift_fill", e_gift_fill())
    add("caption_lose_gift", e_caption("Lose the gift", hexc("#FFE1E1"), hexc("#9A1830")))


def write_gift_skeleton(assets):
    """The gift box skeleton's picture: the kit's gift, drawn alone at twice the size."""
    img = i_gift().resize((512, 512), Image.BICUBIC)
    img.save(os.path.join(assets, "ui", "kit", "GiftBox.png"), format="PNG", optimize=False,
             compress_level=9)


FULL_BLEED = {"dim_main", "dim_second", "white", "glow"}


def check_edges(name, img):
    """A sprite's outermost texels stay clear, else something is cut by its cell."""
    if name in FULL_BLEED:
        return
    a = img.getchannel("A")
    w, h = img.size
    worst = max(max(a.crop((0, 0, w, 1)).getdata()), max(a.crop((0, h - 1, w, h)).getdata()),
                max(a.crop((0, 0, 1, h)).getdata()), max(a.crop((w - 1, 0, w, h)).getdata()))
    if worst > 8:
        print("warning: %s touches its cell edge (alpha %d)" % (name, worst))


def bleed(img, steps=4):
    """Gives transparent texels the colour of their nearest drawn neighbours, so straight-alpha
    bilinear filtering does not pull a dark fringe in from the padding."""
    alpha = img.getchannel("A")
    have = alpha.point(lambda v: 255 if v > 0 else 0)
    work = img.copy()
    work.putalpha(have)
    for _ in range(steps):
        b = work.convert("RGBa").filter(ImageFilter.BoxBlur(1)).convert("RGBA")
        got = b.getchannel("A").point(lambda v: 255 if v > 0 else 0)
        new = minus(got, work.getchannel("A"))
        b.putalpha(255)
        work = Image.composite(b, work, new)
        work.putalpha(union(work.getchannel("A"), new))
    work.putalpha(alpha)
    return work


def pack(items):
    """Shelf packing, tallest first; ties keep the kit's order. Of the widths tried, the one
    whose atlas has the fewest texels wins: the game holds every texel of it while it runs."""
    order = sorted(range(len(items)), key=lambda i: (-items[i][1].size[1], -items[i][1].size[0], i))
    best = None
    for W in range(1024, 2049, 64):
        x = y = shelf = 0
        spots = {}
        for i in order:
            w, h = (v + 2 * PAD for v in items[i][1].size)
            if w > W:
                break
            if x + w > W:
                x, y, shelf = 0, y + shelf, 0
            spots[i] = (x + PAD, y + PAD)
            x += w
            shelf = max(shelf, h)
        if len(spots) < len(items):
            continue
        H = (y + shelf + 3) // 4 * 4
        if H <= 2048 and (best is None or W * H < best[0][0] * best[0][1]):
            best = ((W, H), spots)
    if best is None:
        raise SystemExit("the kit does not fit a 2048x2048 atlas")
    return best


def build_atlas(items):
    size, spots = pack(items)
    atlas = Image.new("RGBA", size, (0, 0, 0, 0))
    entries = []
    for i, (name, img, border) in enumerate(items):
        check_edges(name, img)
        x, y = spots[i]
        cell = Image.new("RGBA", (img.size[0] + 2 * PAD, img.size[1] + 2 * PAD), (0, 0, 0, 0))
        cell.paste(img, (PAD, PAD))
        atlas.paste(bleed(cell), (x - PAD, y - PAD))
        entries.append({"name": name, "rect": [x, y, img.size[0], img.size[1]], "border": border})
    return atlas, entries


def write_sheet(assets, atlas, entries):
    folder = os.path.join(assets, "ui", "kit")
    os.makedirs(folder, exist_ok=True)
    atlas.save(os.path.join(folder, "UiKit.png"), format="PNG", optimize=False, compress_level=9)
    lines = ['{"type": "SpriteSheet", "fields": {"texture": "ui/kit/UiKit.png", "sprites": [']
    for k, e in enumerate(entries):
        lines.append("  " + json.dumps(e) + ("," if k + 1 < len(entries) else ""))
    lines.append("]}}")
    with open(os.path.join(folder, "UiKit.json"), "w") as f:
        f.write("\n".join(lines) + "\n")


# ---------------------------------------------------------------- preview and mock

def nine(img, border, w, h):
    """Draws a 9-slice sprite at w x h the way the game does (corners kept, edges stretched)."""
    l, b, r, t = border
    sw, sh = img.size
    k = min(1.0, w / float(l + r), h / float(t + b))
    dl, dr, dt, db = (int(round(v * k)) for v in (l, r, t, b))
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    xs = [(0, l, 0, dl), (l, sw - r, dl, w - dr), (sw - r, sw, w - dr, w)]
    ys = [(0, t, 0, dt), (t, sh - b, dt, h - db), (sh - b, sh, h - db, h)]
    for sx0, sx1, dx0, dx1 in xs:
        for sy0, sy1, dy0, dy1 in ys:
            if dx1 > dx0 and dy1 > dy0 and sx1 > sx0 and sy1 > sy0:
                part = img.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0), Image.BILINEAR)
                out.paste(part, (dx0, dy0))
    return out


def checker(w, h, n=12):
    im = Image.new("RGB", (w, h), (255, 255, 255))
    d = ImageDraw.Draw(im)
    for y in range(0, h, n):
        for x in range(0, w, n):
            if (x // n + y // n) % 2:
                d.rectangle([x, y, x + n - 1, y + n - 1], fill=(204, 204, 204))
    return im.convert("RGBA")


def write_preview(items, path):
    font = ImageFont.truetype(LABEL_FONT, 14)
    W = 1900
    cells = []
    for name, img, border in items:
        w, h = img.size
        cw, ch = 2 * w + 36, h + 40
        cell = Image.new("RGBA", (cw, ch), (245, 246, 250, 255))
        for k, bg in enumerate((checker(w + 8, h + 8), Image.new("RGBA", (w + 8, h + 8), (28, 32, 48, 255)))):
            bg.alpha_composite(img, (4, 4))
            cell.paste(bg, (6 + k * (w + 16), 6))
        ImageDraw.Draw(cell).text((8, h + 18), name + ("  9-slice %s" % border if any(border) else ""),
                                  font=font, fill=(20, 20, 30))
        cells.append(cell)
    frames = [(n, i, b) for n, i, b in items if any(b)]
    for name, img, border in frames:
        sizes = [(96, 96), (300, 130), (170, 250)]
        cw = sum(s[0] for s in sizes) + 16 * len(sizes) + 16
        ch = max(s[1] for s in sizes) + 40
        cell = Image.new("RGBA", (cw, ch), (245, 246, 250, 255))
        x = 8
        for sw, sh in sizes:
            bg = checker(sw + 8, sh + 8)
            bg.alpha_composite(nine(img, border, sw, sh), (4, 4))
            cell.paste(bg, (x, 6))
            x += sw + 16
        ImageDraw.Draw(cell).text((8, ch - 22), name + " stretched", font=font, fill=(20, 20, 30))
        cells.append(cell)
    # flow layout
    x = y = row_h = 0
    spots = []
    for c in cells:
        if x + c.size[0] > W:
            x, y, row_h = 0, y + row_h + 6, 0
        spots.append((x, y))
        x += c.size[0] + 6
        row_h = max(row_h, c.size[1])
    sheet = Image.new("RGBA", (W, y + row_h), (190, 196, 210, 255))
    for c, p in zip(cells, spots):
        sheet.paste(c, p)
    sheet.convert("RGB").save(path)
    print("wrote preview %s" % path)


def write_mock(items, path):
    kit = {n: (i, b) for n, i, b in items}
    W, H = 1080, 1920
    screen = Image.new("RGBA", (W, H))
    sky = Art(W // S + 1, H // S + 1)  # cheap full-screen gradient
    vgrad(sky, sky.mask(255), 0, H / S, [hexc("#7FD3FF"), hexc("#A9E7FF"), hexc("#D9F6FF"), hexc("#9BE07A")])
    screen.alpha_composite(sky.img.crop((0, 0, W, H)))
    d = ImageDraw.Draw(screen)
    d.ellipse([-200, 1450, 1280, 2300], fill=(110, 200, 90, 255))  # a hill under the sky

    def put(name, x, y, w=None, h=None):
        img, border = kit[name]
        if w is None:
            w, h = img.size
        if any(border):
            im = nine(img, border, w, h)
        else:
            im = img.resize((w, h), Image.BICUBIC) if (w, h) != img.size else img
        screen.alpha_composite(im, (int(x), int(y)))

    def text(s, cx, cy, size, fill=(255, 255, 255), outline=(30, 40, 70), sw=5):
        f = ImageFont.truetype(DISPLAY_FONT, size)
        d.text((cx, cy), s, font=f, fill=fill, anchor="mm", stroke_width=sw, stroke_fill=outline)

    put("dim_main", 0, 0, W, H)
    # top bar: coins and keys
    put("pill", 40, 60, 380, 104)
    put("coin", 28, 48, 128, 128)
    text("1,250", 270, 112, 56, sw=4, outline=(20, 26, 50))
    put("pill", 640, 60, 400, 104)
    for k, name in enumerate(("key", "key", "key_empty")):
        put(name, 672 + k * 120, 60, 104, 104)
    # panel with a ribbon title
    put("panel", 90, 380, 900, 1180)
    put("ribbon", 170, 300, 740, 170)
    text("LEVEL 5", 540, 376, 72, outline=(140, 16, 44), sw=5)
    put("panel_inner", 150, 520, 780, 420)
    put("glow", 380, 480, 340, 340)
    put("chest_closed", 190, 560, 256, 256)
    put("chest_open", 420, 530, 256, 256)
    put("gift", 650, 560, 256, 256)
    put("bar_track", 200, 850, 680, 64)
    put("bar_fill", 200, 850, 470, 64)
    put("star", 600, 800, 128, 128)
    text("3/5", 540, 882, 40, sw=3)
    # settings rows with toggles
    for k, (icon, on) in enumerate((("music", True), ("sound", True), ("haptics", False))):
        y = 990 + k * 120
        put("button_blue", 164, y - 4, 112, 112)
        put(icon, 172, y - 2, 96, 96)
        text(("Music", "Sound", "Haptics")[k], 400, y + 50, 48, fill=(60, 72, 110), outline=(255, 255, 255), sw=0)
        put("toggle_on" if on else "toggle_off", 700, y + 8)
        put("toggle_knob", 780 if on else 700, y + 8)
    put("button_green", 250, 1350, 580, 170)
    text("PLAY", 540, 1428, 84, outline=(28, 100, 18), sw=6)
    put("badge", 700, 1316, 170, 80)
    text("FREE", 785, 1350, 36, outline=(150, 20, 24), sw=3)
    # round icon buttons
    for k, (btn, icon) in enumerate((("button_blue", "home"), ("button_blue", "settings"),
                                      ("button_orange", "shop_balls"), ("button_purple", "shop_worlds"),
                                      ("button_red", "close"))):
        x = 80 + k * 190
        put(btn, x, 1640, 160, 160)
        put(icon, x + 16, 1648, 128, 128)
    put("ad_badge", 80 + 2 * 190 + 90, 1600, 90, 90)
    put("button_grey", 40, 220, 120, 120)
    put("pause", 36, 210, 128, 128)
    screen.convert("RGB").resize((540, 960), Image.LANCZOS).save(path)
    print("wrote mock %s" % path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(HERE, "..", "assets"))
    ap.add_argument("--preview", nargs="?", const="/tmp/uikit-preview.png", default=None,
                    help="also write a contact sheet (default /tmp/uikit-preview.png)")
    ap.add_argument("--mock", nargs="?", const="/tmp/uikit-mock.png", default=None,
                    help="also write a phone-screen mock (default /tmp/uikit-mock.png)")
    args = ap.parse_args()
    items = sprites()
    atlas, entries = build_atlas(items)
    write_sheet(args.assets, atlas, entries)
    write_gift_skeleton(args.assets)
    print("wrote %d sprites in a %dx%d atlas" % (len(entries), atlas.size[0], atlas.size[1]))
    if args.preview:
        write_preview(items, args.preview)
    if args.mock:
        write_mock(items, args.mock)


if __name__ == "__main__":
    main()
