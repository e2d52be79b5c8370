#!/usr/bin/env python3
"""Builds the level set: assets/LevelPaths/Level N.json and the play list in
assets/database/LevelDatabase.json.

Each level is a chain of course pieces laid from the origin along +z, turning by the yaw each
piece asks for, and ending on +z again so that levels join end to end. Tune the tables in
LEVELS and run it again; the output depends on nothing but this file.

    python3 tools/make_levels.py [--assets DIR]
"""

import argparse
import json
import math
import os

from make_level_art import rail_material_name, tile_material_name

COIN = "templates/pieces/Coin"
KEY = "templates/pieces/Key"
CHECKPOINT = "templates/pieces/CheckPoint"
FINISH = "templates/pieces/FinishGate"
LOCK = "templates/pieces/LockGate"
DEADZONE = "templates/pieces/DeadZone"
TRAPS = "templates/traps/"
TILE_LOOKS = ["TileSky", "TileMint", "TileButter", "TileLilac"]
TILE_DEPTH = 0.5
# The dead zone's top sits this far under the lowest tile: far enough that a ball knocked off
# is out of sight, near enough that it is caught long before the long-fall timer.
DEADZONE_DROP = 18.0
DEADZONE_HEIGHT = 4.0


def r(v):
    """Rounds for stable, readable files."""
    v = round(v, 4)
    return 0.0 if v == 0 else v


def vec(*xs):
    return [r(x) for x in xs]


class Ids:
    def __init__(self):
        self.next = 1000

    def take(self):
        self.next += 1
        return self.next


def box(ids, name, pos, scale, material, collider=True, layer="Ground", rot=None):
    o = {"id": ids.take(), "name": name}
    if layer:
        o["layer"] = layer
    o["position"] = vec(*pos)
    if rot:
        o["rotation"] = vec(*rot)
    o["scale"] = vec(*scale)
    comps = [
        {"type": "MeshFilter", "fields": {"mesh": "builtin/cube"}},
        {"type": "MeshRenderer", "fields": {"materials": ["materials/" + material]}},
    ]
    if collider:
        comps.append({"type": "BoxCollider", "fields": {"size": [1, 1, 1]}})
    o["components"] = comps
    return o


def keel(ids, length, width):
    return {
        "id": ids.take(),
        "name": "Keel",
        "position": vec(0, -1.3, length / 2),
        "scale": vec(width * 0.8, 1.6, length * 0.85),
        "components": [
            {"type": "MeshFilter", "fields": {"mesh": "builtin/sphere"}},
            {"type": "MeshRenderer", "fields": {"materials": ["materials/levels/Rock"]}},
        ],
    }


class Course:
    """Walks the course: a cursor, a heading, and what has been laid so far."""

    def __init__(self, number):
        self.ids = Ids()
        self.number = number
        self.pos = [0.0, 0.0]  # x, z of the next piece's entry
        self.yaw = 0.0
        self.pieces = []
        self.coins = []
        self.keys = []
        self.traps = []
        self.checkpoints = []
        self.tiles = []  # (centre x, z, half width, half length, yaw) for the checks below
        self.count = 0

    def dirs(self, yaw=None):
        a = math.radians(self.yaw if yaw is None else yaw)
        return (math.sin(a), math.cos(a)), (math.cos(a), -math.sin(a))

    def at(self, along, lateral, yaw=None):
        """World x, z of a point given along and across the current heading from the cursor."""
        f, right = self.dirs(yaw)
        return (self.pos[0] + f[0] * along + right[0] * lateral,
                self.pos[1] + f[1] * along + right[1] * lateral)

    def piece(self, kind, length, width, children, look):
        self.count += 1
        root = {
            "id": self.ids.take(),
            "name": "%02d_%s" % (self.count, kind),
            "layer": "Ground",
            "position": vec(self.pos[0], 0, self.pos[1]),
            "rotation": vec(0, self.yaw, 0),
            "children": children,
        }
        self.pieces.append(root)
        cx, cz = self.at(length / 2, 0)
        self.tiles.append((cx, cz, width / 2, length / 2, self.yaw))
        return root

    def turn(self, new_yaw, width):
        """A corner pad at the joint, square to each heading, so no seam opens on the outside."""
        if new_yaw == self.yaw:
            return
        for y in (self.yaw, new_yaw):
            self.count += 1
            pad = box(self.ids, "Tile", (0, -TILE_DEPTH / 2, 0), (width, TILE_DEPTH, width),
                      "levels/" + TILE_LOOKS[self.number % len(TILE_LOOKS)])
            # The pad overlaps the tiles it joins: drawn a hair lower, in the plain colour, the
            # tiles' kerbs and chevrons stay on top and only the wedge between shows it.
            look = pad["components"].pop(1)
            mesh = pad["components"].pop(0)
            pad["children"] = [{"id": self.ids.take(), "name": "CornerLook",
                                "position": [0, -0.02, 0], "components": [mesh, look]}]
            self.pieces.append({
                "id": self.ids.take(),
                "name": "%02d_Corner" % self.count,
                "layer": "Ground",
                "position": vec(self.pos[0], 0, self.pos[1]),
                "rotation": vec(0, y, 0),
                "children": [pad],
            })
            self.tiles.append((self.pos[0], self.pos[1], width / 2, width / 2, y))
        self.yaw = new_yaw

    def advance(self, length):
        self.pos = list(self.at(length, 0))

    def tile(self, kind, length, width, look, rails=False):
        ch = [box(self.ids, "Tile", (0, -TILE_DEPTH / 2, length / 2),
                  (width, TILE_DEPTH, length), tile_material_name(look, length))]
        if rails:
            for side, name in ((-1, "RailL"), (1, "RailR")):
                ch.append(box(self.ids, name, (side * (width / 2 + 0.15), 0.0, length / 2),
                              (0.3, 1.0, length), rail_material_name(length)))
        ch.append(keel(self.ids, length, width))
        self.piece(kind, length, width, ch, look)

    def bridge(self, length, width):
        ch = [
            box(self.ids, "Deck", (0, -0.2, length / 2), (width, 0.4, length), "levels/Bridge"),
            box(self.ids, "RopeL", (-(width / 2 + 0.1), 0.25, length / 2), (0.12, 0.5, length),
                "levels/BridgeRope"),
            box(self.ids, "RopeR", (width / 2 + 0.1, 0.25, length / 2), (0.12, 0.5, length),
                "levels/BridgeRope"),
        ]
        self.piece("Bridge", length, width, ch, "Bridge")

    def coin_row(self, start, count, step, lateral=0.0):
        for i in range(count):
            self.coins.append(self.at(start + i * step, lateral))

    def trap(self, template, along, lateral=0.0, yaw=0.0, overrides=None, y=0.0, name=None):
        x, z = self.at(along, lateral)
        o = {"template": TRAPS + template, "id": self.ids.take(),
             "name": name or template.replace("Trap", ""),
             "position": vec(x, y, z), "rotation": vec(0, self.yaw + yaw, 0)}
        if overrides:
            o["overrides"] = overrides
        self.traps.append(o)


def lay(course, width, look, spec):
    """Lays one piece of a level's table."""
    kind = spec[0]
    args = spec[1] if len(spec) > 1 else {}
    w = args.get("width", width)
    if "yaw" in args:
        course.turn(args["yaw"], max(w, width))
    if kind == "straight":
        length = args["length"]
        course.tile("Run", length, w, look, args.get("rails", False))
        if args.get("coins"):
            n = args["coins"]
            course.coin_row(length * 0.25, n, 1.3, args.get("coinLane", 0.0))
        if args.get("key"):
            course.keys.append(course.at(length * 0.6, args.get("keyLane", 0.0)))
        for t in args.get("traps", []):
            place_trap(course, w, length, t)
        course.advance(length)
    elif kind == "bridge":
        course.bridge(args["length"], w)
        course.advance(args["length"])
    elif kind == "checkpoint":
        length = args.get("length", 10)
        course.tile("CheckPointIsle", length, w, look)
        course.checkpoints.append((course.at(length / 2, 0), course.yaw))
        course.advance(length)
    elif kind == "elevator":
        gap = args["gap"]
        # The platform is 4 long; it rests flush with each edge, 0.2 short of it.
        near = 2.2
        far = gap - 2.2
        course.trap("MovingElevatorTrap", near, 0.0, y=-0.2,
                    overrides={"MovingElevatorTrap": {
                        "pivotPositions": [[0, 0, 0], [0, 0, r(far - near)]],
                        "delayDuration": args.get("rest", 1.6),
                        "movingSpeed": args.get("speed", 3)}},
                    name="Elevator")
        course.advance(gap)
    else:
        raise ValueError(kind)


def place_trap(course, width, length, t):
    kind, along = t[0], t[1] * length
    extra = t[2] if len(t) > 2 else {}
    half = width / 2
    if kind == "boost":
        course.trap("BoostTrap", along, extra.get("lane", 0.0))
    elif kind == "hammer":
        course.trap("HammerTrap", along)
        for side in (-1, 1):
            x, z = course.at(along, side * (half + 1.7))
            course.pieces.append(box(course.ids, "HammerPostPad", (x, -0.25, z), (1.2, 0.5, 1.2),
                                     "levels/Underside", rot=(0, course.yaw, 0)))
    elif kind == "triple":
        course.trap("TripleStickTrap", along, extra.get("lane", 0.0))
    elif kind == "rotator":
        # A spiky pillar off the racing line: it punishes drifting, not the line itself.
        lane = extra.get("lane", -1.75)
        course.trap("SpikeRotatorTrap", along, lane,
                    overrides={"SpikeRotatorTrap": {"spinningSpeed": extra.get("speed", 100)}})
    elif kind == "saw":
        course.trap("SpinSawRotatorTrap", along,
                    overrides={"SpinSawRotatorTrap": {"spinningSpeed": extra.get("speed", 60)}})
    elif kind == "swings":
        course.trap("SwingManager", along, name="Swings")
        for side in (-1, 1):
            for dz in (-2.5, 2.5):
                x, z = course.at(along + dz, side * (half + 2.1))
                course.pieces.append(box(course.ids, "SwingPostPad", (x, -0.25, z),
                                         (1.2, 0.5, 1.2), "levels/Underside",
                                         rot=(0, course.yaw, 0)))
    elif kind == "swing":
        course.trap("SwingTrap", along, overrides={"SwingTrap": {
            "speed": extra.get("speed", 1.6), "startTime": extra.get("start", 0.0)}})
    elif kind == "spikewall":
        # The housing stands on a ledge just off the tile's left edge.
        offset = -half + 2.5
        course.trap("SpikeWallTrap", along, offset, overrides={"SpikeWallTrap": {
            "thrustSpeed": extra.get("thrust", 4), "delayDuration": extra.get("rest", 1)}})
        x, z = course.at(along, -half - 1.25)
        course.pieces.append(box(course.ids, "SpikeWallLedge", (x, -0.25, z), (2.5, 0.5, 4.4),
                                 "levels/Underside", rot=(0, course.yaw, 0)))
    elif kind == "spikebed":
        course.trap("AnimateTrap", along, extra.get("lane", 0.0), name="SpikeBed")
    elif kind == "crates":
        course.trap("ObstacleTrap", along, name="Crates")
    elif kind == "seesaw":
        course.trap("FallingSlopeTrap", along, y=-0.75, name="Seesaw")
    elif kind == "canon":
        # Off to one side, aimed back across the line a few metres ahead of it.
        lane = extra.get("lane", 1.9)
        aim = math.degrees(math.atan2(-lane, -extra.get("cross", 9.0)))
        course.trap("CanonTrap", along, lane, yaw=aim, overrides={"CanonTrap": {
            "delayPerShot": extra.get("every", 2.5), "shotForce": extra.get("force", 20)}})
    else:
        raise ValueError(kind)


def S(length, **kw):
    kw["length"] = length
    return ("straight", kw)


def B(length, **kw):
    kw["length"] = length
    return ("bridge", kw)


def C(**kw):
    return ("checkpoint", kw)


def E(gap, **kw):
    kw["gap"] = gap
    return ("elevator", kw)


# Each level: the course width, then its pieces in order. Turns are absolute headings and
# every level ends heading along +z again.
LEVELS = [
    # 1: roll straight ahead on wide railed tiles; one boost pad to feel the speed.
    (8.0, [S(26, rails=True, coins=5), C(), S(28, rails=True, coins=6, traps=[("boost", 0.5)]),
           S(14, rails=True, coins=4)]),
    # 2: the first gentle turns, rails still on.
    (7.0, [S(22, coins=5, rails=True, traps=[("boost", 0.6)]), S(20, yaw=20, rails=True, coins=4), C(),
           S(20, yaw=0, rails=True, coins=4), S(20, yaw=-20, rails=True, coins=4, key=True),
           S(12, yaw=0, rails=True)]),
    # 3: no rails; a bridge and a hammer swinging across the line.
    (6.0, [S(20, coins=5), B(8, width=4.0), C(), S(24, traps=[("hammer", 0.5)], coins=3),
           S(16, yaw=25, coins=4), S(14, yaw=0, key=True)]),
    # 4: spinning spike pillars beside the line, sharper turns.
    (5.5, [S(18, coins=4), S(22, yaw=30, traps=[("rotator", 0.4), ("rotator", 0.75, {"lane": 1.75})]),
           C(), S(20, yaw=0, coins=4), S(22, yaw=-30, traps=[("rotator", 0.5)], key=True),
           S(12, yaw=0)]),
    # 5: swinging maces over a narrower run, a bridge between.
    (5.0, [S(16, coins=4), S(26, traps=[("swings", 0.5)]), B(8, width=3.6), C(),
           S(20, yaw=25, coins=4), S(20, yaw=0, traps=[("swing", 0.5, {"start": 0.8})], key=True),
           S(10)]),
    # 6: the spike wall and a stack of crates to push through.
    (5.0, [S(18, coins=4), S(22, traps=[("spikewall", 0.5)]), C(),
           S(22, yaw=-25, traps=[("crates", 0.5)], coins=3), S(20, yaw=0, key=True,
                                                               traps=[("boost", 0.3)]),
           S(10)]),
    # 7: a saw rotator sweeping the whole run, a spike bed to time.
    (5.0, [S(16, coins=4), S(20, traps=[("saw", 0.5, {"speed": 50})]), B(8, width=3.4), C(),
           S(22, yaw=30, traps=[("spikebed", 0.5)], coins=3), S(18, yaw=0, key=True), S(10)]),
    # 8: ride the moving platform over a gap; the triple stick guards the far side.
    (5.0, [S(16, coins=4), E(12), C(), S(24, traps=[("triple", 0.5)], coins=3),
           S(18, yaw=-30, key=True), S(12, yaw=0)]),
    # 9: the seesaw and a canon firing across the line.
    (4.6, [S(16, coins=4), S(24, traps=[("seesaw", 0.45)]), C(), S(20, yaw=30, coins=3),
           S(26, yaw=0, traps=[("canon", 0.75)], key=True), S(10)]),
    # 10: hammer, swings and the spike wall in a row on a narrower course.
    (4.4, [S(16, coins=4), S(22, traps=[("hammer", 0.5)]), B(8, width=3.2), C(),
           S(26, traps=[("swings", 0.5)]), S(20, yaw=30, traps=[("spikewall", 0.5)], key=True),
           C(), E(11), S(14, yaw=0)]),
    # 11: saws, triple stick, spike bed, crates and a canon, with sharper turns.
    (4.2, [S(16, coins=4), S(20, traps=[("saw", 0.5)]), C(), S(20, yaw=-35, traps=[("triple", 0.5)]),
           S(20, yaw=0, traps=[("spikebed", 0.5)], coins=3), C(), S(22, traps=[("crates", 0.3),
                                                                          ("canon", 0.85)],
                                                              key=True),
           S(12)]),
    # 12: everything at once on the narrowest tiles.
    (4.0, [S(14, coins=4), S(20, traps=[("rotator", 0.3, {"lane": -1.55}), ("hammer", 0.7)]),
           B(8, width=3.0), C(), S(24, traps=[("swings", 0.5)]), E(11, speed=3.5), C(),
           S(20, yaw=30, traps=[("saw", 0.5)]), S(20, yaw=0, traps=[("seesaw", 0.5)]), C(),
           S(26, traps=[("boost", 0.2), ("spikebed", 0.55), ("canon", 0.85)], key=True),
           S(10)]),
]

START_LENGTH = 12.0
FINISH_LENGTH = 14.0


def build(number, width, table):
    course = Course(number)
    look = TILE_LOOKS[number % len(TILE_LOOKS)]
    # Start: the first checkpoint stands on the start platform.
    course.tile("Start", START_LENGTH, max(width, 6.0), look, rails=number <= 2)
    course.checkpoints.append((course.at(4.0, 0), 0.0))
    course.advance(START_LENGTH)
    for spec in table:
        lay(course, width, look, spec)
    if course.yaw != 0:
        course.turn(0.0, width)
    finish_entry = list(course.pos)
    course.tile("Finish", FINISH_LENGTH, max(width, 6.0), look, rails=number <= 2)
    course.coin_row(1.5, 4, 1.2)
    gate = course.at(FINISH_LENGTH * 0.5, 0)
    course.advance(FINISH_LENGTH)
    return course, finish_entry, gate


def level_json(number, width, table):
    course, finish_entry, gate = build(number, width, table)
    ids = course.ids
    end = course.pos
    xs = [t[0] for t in course.tiles]
    zs = [t[1] for t in course.tiles]
    mid = ((min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2)

    def node(i, name, pos, children=None, rot=None):
        o = {"id": i, "name": name, "position": vec(*pos)}
        if rot is not None:
            o["rotation"] = vec(*rot)
        if children:
            o["children"] = children
        return o

    points = {"id": ids.take(), "name": "Points", "children": [
        node(201, "RootPoint", (0, 0.5, 1.0)),
        node(202, "NextPoint", (end[0], 0, end[1])),
        node(203, "WorldChoosenLookPoint", (0, 1.0, 4.0)),
        node(ids.take(), "EndPivot", (gate[0], 3.0, gate[1] + 2.0),
             [node(204, "RotateEndPoint", (0.5, 0, 0))]),
        node(ids.take(), "StandbyPivot", (0, 1.5, 4.0), [node(205, "StandbyPoint", (0.5, 0, 0))]),
    ]}
    coins = {"id": 210, "name": "Coins",
             "children": [node(ids.take(), "Coin%d" % i, (x, 0, z))
                          for i, (x, z) in enumerate(course.coins)]}
    keys = {"id": 211, "name": "Keys",
            "children": [node(ids.take(), "Key%d" % i, (x, 0, z))
                         for i, (x, z) in enumerate(course.keys)]}
    traps = {"id": 212, "name": "Traps", "children": course.traps}
    checks = {"id": 213, "name": "CheckPoints", "children": [
        {"template": CHECKPOINT, "id": 301 + i, "name": "CheckPoint%d" % i,
         "position": vec(x, 0, z), "rotation": vec(0, yaw, 0)}
        for i, ((x, z), yaw) in enumerate(course.checkpoints)]}
    finish = {"template": FINISH, "id": 320, "name": "FinishGate",
              "position": vec(gate[0], 0, gate[1]),
              "children": [{"template": LOCK, "id": 321, "name": "LockGate",
                            "position": [0, 0, 3.5]}]}
    dead = {"template": DEADZONE, "id": 330, "name": "DeadZone",
            "position": vec(mid[0], -TILE_DEPTH - DEADZONE_DROP - DEADZONE_HEIGHT / 2, mid[1])}
    scenery = {"id": ids.take(), "name": "Scenery", "children": clouds(ids, number, course)}
    root = {
        "id": 1,
        "name": "Level %d" % number,
        "components": [{"type": "BaseLevel", "fields": {
            "rootPoint": {"id": 201}, "nextPoint": {"id": 202},
            "coinsParent": {"id": 210}, "keysParent": {"id": 211},
            "trapParent": {"id": 212}, "checkPointParent": {"id": 213},
            "firstCheckPoint": {"id": 301},
            "coinPrefab": COIN, "keyPrefab": KEY,
            "levelCompleteCheckBox": {"id": 320}, "lockGate": {"id": 321},
            "worldChoosenLookPoint": {"id": 203}, "rotateEndPoint": {"id": 204},
            "standbyPoint": {"id": 205},
            "cameraRotateSpeed": 30, "standbyRadius": 0.5, "standbyLoopSpeed": 0.9,
            "endRotateRadius": 0.5, "endRotateLoopSpeed": 0.1}}],
        "children": [
            {"id": 209, "name": "Course", "layer": "Ground", "children": course.pieces},
            points, coins, keys, traps, checks, finish, dead, scenery,
        ],
    }
    return {"objects": [root]}


def clouds(ids, number, course):
    """A few clouds off to the sides, placed from the level number alone."""
    out = []
    zs = [t[1] for t in course.tiles]
    span = max(zs) - min(zs)
    for i in range(5):
        side = -1 if (i + number) % 2 else 1
        x = side * (14 + (number * 7 + i * 5) % 9)
        z = min(zs) + span * (i + 0.5) / 5
        y = -4 - (number * 3 + i * 7) % 9
        size = 1.0 + ((number + i) % 4) * 0.2
        puffs = []
        # A wide flat belly and round heads of different sizes on top: soft, not a disc.
        for j, (dx, dy, dz, sx, sy, sz) in enumerate((
                (0, 0, 0, 7.6, 1.7, 4.6), (-1.9, 0.9, 0.2, 3.4, 3.0, 3.2),
                (0.4, 1.5, -0.3, 4.0, 3.8, 3.6), (2.4, 0.8, 0.4, 3.0, 2.6, 2.8),
                (-3.4, 0.3, -0.2, 2.4, 1.9, 2.2), (3.8, 0.2, -0.1, 2.2, 1.6, 2.0),
                (1.2, 0.9, 1.3, 2.8, 2.4, 2.4))):
            puffs.append({"id": ids.take(), "name": "Puff%d" % j,
                          "position": vec(dx * size, dy * size, dz * size),
                          "scale": vec(sx * size, sy * size, sz * size),
                          "components": [
                              {"type": "MeshFilter", "fields": {"mesh": "builtin/sphere"}},
                              {"type": "MeshRenderer",
                               "fields": {"materials": ["materials/levels/Cloud"]}}]})
        out.append({"id": ids.take(), "name": "Cloud%d" % i, "position": vec(x, y, z),
                    "children": puffs})
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    args = ap.parse_args()
    folder = os.path.join(args.assets, "LevelPaths")
    os.makedirs(folder, exist_ok=True)
    names = []
    for i, (width, table) in enumerate(LEVELS, start=1):
        name = "Level %d" % i
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump(level_json(i, width, table), f, indent=1)
            f.write("\n")
        names.append("LevelPaths/" + name)
    db = {"type": "LevelDatabase", "fields": {
        "resourcePath": "LevelPaths", "levels": names, "build": False}}
    with open(os.path.join(args.assets, "database", "LevelDatabase.json"), "w") as f:
        json.dump(db, f, indent=2)
        f.write("\n")
    print("wrote %d levels to %s" % (len(LEVELS), folder))


if __name__ == "__main__":
    main()
