#!/usr/bin/env python3
"""Draws the course art: the tile, rail and cloud textures under assets/materials/levels/textures,
the tiled materials that use them, and the roll marks of the plain ball skins.

Tiles repeat along their length once every TILE_METRES (the materials come in half-repeat steps,
see tile_material), across their width once, so the kerbs always sit on the tile's edges.
The output depends on nothing but this file.

    /usr/bin/python3 tools/make_level_art.py [--assets DIR]
"""

import argparse
import json
import math
import os

from PIL import Image, ImageDraw, ImageFilter

# Course colours: saturated enough to read as a track against a pale sky, each with the darker
# shade of its kerbs and chevrons.
LOOKS = {
    "TileSky": ((54, 150, 240), (22, 92, 190)),
    "TileMint": ((34, 184, 134), (12, 122, 90)),
    "TileButter": ((240, 150, 50), (196, 82, 26)),
    "TileLilac": ((120, 100, 246), (78, 56, 204)),
}
SIZE = 256
TILE_METRES = 4.0  # one texture repeat along the course
KERB = 0.075  # share of the width each kerb takes


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def tile_texture(base, dark):
    """The top of a course tile: kerbs on both edges, a lane line inside each, and a chevron
    pointing along the course; the chevrons stream past the ball and show its speed."""
    img = Image.new("RGB", (SIZE, SIZE), base)
    d = ImageDraw.Draw(img)
    # Faint cross-grain of panels so the floor is never one flat fill.
    for y in range(0, SIZE, SIZE // 4):
        d.line([(0, y), (SIZE, y)], fill=mix(base, dark, 0.18), width=2)
    # The chevron: a lighter arrow in the middle lane, drawn tip up and flipped below, as
    # image row 0 lands at the near end of a repeat.
    light = mix(base, (255, 255, 255), 0.3)
    half = SIZE * 0.27
    cx = SIZE / 2
    for k in (0.0, 0.5):
        tip = SIZE * (0.18 + k)
        thick = SIZE * 0.1
        d.polygon([(cx - half, tip + half * 0.8), (cx, tip), (cx + half, tip + half * 0.8),
                   (cx + half, tip + half * 0.8 + thick), (cx, tip + thick),
                   (cx - half, tip + half * 0.8 + thick)], fill=light)
    img = img.transpose(Image.FLIP_TOP_BOTTOM)
    d = ImageDraw.Draw(img)
    # Kerbs: white and dark blocks, four to a repeat (a metre each).
    kerb = int(round(SIZE * KERB))
    for i in range(4):
        y0, y1 = i * SIZE // 4, (i + 1) * SIZE // 4
        c = (250, 250, 252) if i % 2 == 0 else dark
        d.rectangle([0, y0, kerb - 1, y1 - 1], fill=c)
        d.rectangle([SIZE - kerb, y0, SIZE - 1, y1 - 1], fill=c)
    # A thin white lane line just inside each kerb.
    d.rectangle([kerb + 4, 0, kerb + 7, SIZE - 1], fill=mix(base, (255, 255, 255), 0.75))
    d.rectangle([SIZE - kerb - 8, 0, SIZE - kerb - 5, SIZE - 1],
                fill=mix(base, (255, 255, 255), 0.75))
    return img


def rail_texture():
    """Candy stripes for the rails: slanted red and white bands, a dark foot."""
    w, h = 64, 256
    img = Image.new("RGB", (w, h), (250, 248, 244))
    d = ImageDraw.Draw(img)
    band = 32
    for k in range(-4, h // band + 4):
        y = k * band * 2
        d.polygon([(0, y), (w, y - w * 0.6), (w, y - w * 0.6 + band), (0, y + band)],
                  fill=(232, 52, 64))
    # The rail's uv runs across its height on the sides: a darker foot at u = 0.
    d.rectangle([0, 0, 7, h - 1], fill=(150, 30, 44))
    return img


def cloud_texture():
    """Top-lit cloud shading along the sphere's pole-to-pole v: white above, a soft blue-grey
    belly below."""
    w, h = 8, 128
    img = Image.new("RGB", (w, h))
    for y in range(h):
        t = y / (h - 1)  # 0 at the image top: the sphere's top after the shader's flip
        shade = 1.0 - max(0.0, t - 0.45) / 0.55
        c = mix((196, 208, 232), (255, 255, 255), min(1.0, shade * 1.1))
        for x in range(w):
            img.putpixel((x, y), c)
    return img


def roll_marks():
    """White with soft grey spots spread over the sphere (the lat-long stretch undone), so a
    plain skin tinted by its colour shows every turn of the ball."""
    w, h = 128, 64
    img = Image.new("L", (w, h), 255)
    d = ImageDraw.Draw(img)
    # Spots on a few latitudes, fewer near the poles; positions in (longitude, latitude).
    spots = []
    for lat, n, phase in ((-55, 3, 0.0), (-15, 5, 0.5), (25, 5, 0.0), (62, 3, 0.5)):
        for i in range(n):
            spots.append(((i + phase) / n, lat))
    for lon, lat in spots:
        y = (lat + 90) / 180 * h
        r = 5.5
        rx = r / max(0.2, math.cos(math.radians(lat)))
        for dx in (-w, 0, w):  # wrap round the seam
            x = lon * w + dx
            d.ellipse([x - rx, y - r, x + rx, y + r], fill=150)
    img = img.filter(ImageFilter.GaussianBlur(1.2))
    return img.convert("RGB")


def pad_texture():
    """The checkpoint pad's top (the cylinder's disc maps the square's inscribed circle): a white
    rim, a coloured ring and a white heart, so the pad reads on every tile colour."""
    n = 128
    img = Image.new("RGB", (n, n), (255, 255, 255))
    d = ImageDraw.Draw(img)
    c = n / 2
    for radius, colour in ((0.5, (255, 255, 255)), (0.4, (255, 132, 60)), (0.3, (255, 255, 255)),
                           (0.2, (255, 196, 70))):
        r = radius * n
        d.ellipse([c - r, c - r, c + r, c + r], fill=colour)
    return img


def plank_texture():
    """Bridge deck: four planks to a repeat, laid across the way, each its own shade of wood,
    with dark gaps and a nail at each end."""
    n = 128
    img = Image.new("RGB", (n, n), (92, 58, 34))
    d = ImageDraw.Draw(img)
    shades = [(196, 142, 92), (178, 124, 78), (204, 152, 100), (184, 132, 84)]
    step = n // 4
    for i, c in enumerate(shades):
        y0 = i * step + 3
        d.rectangle([0, y0, n - 1, y0 + step - 6], fill=c)
        # Grain: a couple of faint lines along each plank.
        for k in (0.35, 0.7):
            y = int(y0 + (step - 6) * k)
            d.line([(6, y), (n - 7, y)], fill=mix(c, (92, 58, 34), 0.25), width=1)
        for x in (10, n - 11):
            d.ellipse([x - 2, y0 + step // 2 - 4, x + 2, y0 + step // 2], fill=(80, 70, 66))
    return img


def save(img, path, size):
    """Drawn large and sampled down: smooth edges from plain shapes, and small files and GPU
    copies (the render memory budget is tight)."""
    img.resize(size, Image.LANCZOS).save(path, optimize=True)


def material(path, fields):
    with open(path, "w") as f:
        json.dump({"type": "Material", "fields": fields}, f, indent=1)
        f.write("\n")


def tile_steps():
    """Repeat counts in half steps: tiles of 3 m to 40 m."""
    return [s / 2 for s in range(2, 21)]


def tile_material_name(look, length):
    """The tiled material for a tile of that length; a look with no tile texture stays plain."""
    if look not in LOOKS:
        return "levels/" + look
    steps = max(2, min(20, int(round(length / TILE_METRES * 2))))
    return "levels/tiles/%s_%02d" % (look, steps)


def rail_material_name(length):
    steps = max(2, min(40, int(round(length / 2.0))))
    return "levels/tiles/Rail_%02d" % steps


# The plain skins (one colour, no texture) that get the roll marks.
PLAIN_SKINS = ["Cherry", "Ocean", "Lime", "Amber", "Pearl", "Devil", "Gold", "NeonCyan", "NeonPink"]


def dress_showcase(path):
    """The hand-built showcase course takes the tiled tiles and rails too (a grey tile turns
    sky); only materials change, colliders stay as built."""
    with open(path) as f:
        doc = json.load(f)

    def walk(o):
        for c in o.get("components", []):
            if c["type"] != "MeshRenderer":
                continue
            mats = c["fields"].get("materials", [])
            length = (o.get("scale") or [1, 1, 1])[2]
            if o.get("name") == "Tile" and mats:
                look = mats[0].split("/")[-1]
                if look == "CourseTile":
                    look = "TileSky"
                if look in LOOKS or look.startswith("Tile"):
                    look = look.split("_")[0]
                    c["fields"]["materials"] = ["materials/" + tile_material_name(look, length)]
            elif o.get("name") in ("RailL", "RailR"):
                c["fields"]["materials"] = ["materials/" + rail_material_name(length)]
        for ch in o.get("children", []):
            walk(ch)

    for o in doc["objects"]:
        walk(o)
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    args = ap.parse_args()
    levels = os.path.join(args.assets, "materials", "levels")
    tex = os.path.join(levels, "textures")
    tiles = os.path.join(levels, "tiles")
    os.makedirs(tex, exist_ok=True)
    os.makedirs(tiles, exist_ok=True)

    for look, (base, dark) in LOOKS.items():
        save(tile_texture(base, dark), os.path.join(tex, look + ".png"), (128, 128))
        for steps in range(2, 21):
            material(os.path.join(tiles, "%s_%02d.json" % (look, steps)), {
                "color": "#ffffff",
                "mainTexture": "materials/levels/textures/%s.png" % look,
                "mainTextureScale": [1, steps / 2],
                "smoothness": 0.25})
        # The plain colour stays for what is not a tile top (corner wedges, sides of pads).
        material(os.path.join(levels, look + ".json"), {
            "color": "#%02x%02x%02x" % base, "smoothness": 0.25})
    save(rail_texture(), os.path.join(tex, "Rail.png"), (32, 128))
    for steps in range(2, 41):
        material(os.path.join(tiles, "Rail_%02d.json" % steps), {
            "color": "#ffffff",
            "mainTexture": "materials/levels/textures/Rail.png",
            "mainTextureScale": [1, steps],
            "smoothness": 0.5})
    save(plank_texture(), os.path.join(tex, "Planks.png"), (64, 64))
    # Bridges are 8 m long: a plank every metre.
    material(os.path.join(levels, "Bridge.json"), {
        "color": "#ffffff", "mainTexture": "materials/levels/textures/Planks.png",
        "mainTextureScale": [1, 2], "smoothness": 0.15})
    save(pad_texture(), os.path.join(tex, "CheckpointPad.png"), (64, 64))
    material(os.path.join(levels, "CheckpointPad.json"), {
        "color": "#ffffff", "mainTexture": "materials/levels/textures/CheckpointPad.png",
        "emission": "#302820", "smoothness": 0.4})
    save(cloud_texture(), os.path.join(tex, "Cloud.png"), (4, 64))
    material(os.path.join(levels, "Cloud.json"), {
        "color": "#ffffff", "mainTexture": "materials/levels/textures/Cloud.png",
        "smoothness": 0.0, "emission": "#6a7488"})

    balls = os.path.join(args.assets, "materials", "balls")
    save(roll_marks(), os.path.join(balls, "RollMarks.png"), (64, 32))
    for name in PLAIN_SKINS:
        path = os.path.join(balls, name + ".json")
        if not os.path.exists(path):
            continue
        with open(path) as f:
            m = json.load(f)
        if m["fields"].get("mainTexture") not in (None, "materials/balls/RollMarks.png"):
            continue
        m["fields"]["mainTexture"] = "materials/balls/RollMarks.png"
        with open(path, "w") as f:
            json.dump(m, f, indent=2)
            f.write("\n")
    dress_showcase(os.path.join(args.assets, "templates", "levels", "Showcase.json"))
    print("wrote the course art to %s" % tex)


if __name__ == "__main__":
    main()
