#!/usr/bin/env python3
"""Builds the special-mode level templates and their databases:
assets/templates/levels/special/RaceLevel.json (an asphalt race with racing bots),
assets/templates/levels/special/BananaLevel.json (bots and bananas on a grove course),
assets/database/RacingLevelDatabase.json and assets/database/BonusLevelDatabase.json.

They are laid with the course walker of make_levels.py; the output depends on nothing but
these two files.

    python3 tools/make_special_levels.py [--assets DIR]
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_levels as ml  # noqa: E402

BOT = "templates/balls/BotBall"
BANANA = "templates/pieces/Banana"
SKINS = "database/BallGraphicDatabase"
FOLDER = "templates/levels/special"


def node(i, name, pos, children=None, rot=None, components=None):
    o = {"id": i, "name": name, "position": ml.vec(*pos)}
    if rot is not None:
        o["rotation"] = ml.vec(*rot)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def waypoints(ids, points, force, max_speed, reach):
    """A chain of waypoint nodes, each leading to the next; the last ends the path."""
    made = [ids.take() for _ in points]
    out = []
    for k, ((x, z), nid) in enumerate(zip(points, made)):
        nxt = [{"id": made[k + 1]}] if k + 1 < len(made) else []
        out.append(node(nid, "Waypoint%02d" % k, (x, 0.5, z), components=[{
            "type": "WaypointNode", "fields": {
                "MinDistanceToReachWayPoint": reach, "Force": force, "MaxSpeed": max_speed,
                "HeightJump": 0, "Decision": "Run", "nextPoints": nxt}}]))
    return out


def lay_course(number, width, look, legs):
    """legs: (heading, length) in order; corner pads join the headings."""
    course = ml.Course(number)
    course.tile("Start", 14.0, width, look, rails=True)
    course.checkpoints.append((course.at(4.0, 0), 0.0))
    course.advance(14.0)
    path = []
    for yaw, length in legs:
        course.turn(yaw, width)
        path.append(tuple(course.pos))
        course.tile("Straight", length, width, look, rails=True)
        course.advance(length)
        path.append(course.at(-3.0, 0))
    course.turn(0.0, width)
    path.append(tuple(course.pos))
    return course, path


def common_points(ids, course, end, look_at):
    return {"id": ids.take(), "name": "Points", "children": [
        node(201, "RootPoint", (0, 0.5, 1.0)),
        node(202, "NextPoint", (end[0], 0, end[1])),
        node(203, "WorldChoosenLookPoint", (0, 1.0, 4.0)),
        node(ids.take(), "EndPivot", (look_at[0], 3.0, look_at[1]),
             [node(204, "RotateEndPoint", (0.5, 0, 0))]),
        node(ids.take(), "StandbyPivot", (0, 1.5, 4.0), [node(205, "StandbyPoint", (0.5, 0, 0))]),
    ]}


def level_root(name, kind, fields, children):
    base = {
        "rootPoint": {"id": 201}, "nextPoint": {"id": 202},
        "coinsParent": {"id": 210}, "keysParent": {"id": 211},
        "trapParent": {"id": 212}, "checkPointParent": {"id": 213},
        "firstCheckPoint": {"id": 301},
        "coinPrefab": ml.COIN, "keyPrefab": ml.KEY,
        "levelCompleteCheckBox": {"id": 320}, "lockGate": {"id": 321},
        "worldChoosenLookPoint": {"id": 203}, "rotateEndPoint": {"id": 204},
        "standbyPoint": {"id": 205},
        "cameraRotateSpeed": 30, "standbyRadius": 0.5, "standbyLoopSpeed": 0.9,
        "endRotateRadius": 0.5, "endRotateLoopSpeed": 0.1}
    base.update(fields)
    return {"objects": [{"id": 1, "name": name, "components": [{"type": kind, "fields": base}],
                         "children": children}]}


def pieces(course, ids, finish_at, dead_mid):
    coins = {"id": 210, "name": "Coins",
             "children": [node(ids.take(), "Coin%d" % i, (x, 0, z))
                          for i, (x, z) in enumerate(course.coins)]}
    keys = {"id": 211, "name": "Keys", "children": []}
    traps = {"id": 212, "name": "Traps", "children": course.traps}
    checks = {"id": 213, "name": "CheckPoints", "children": [
        {"template": ml.CHECKPOINT, "id": 301 + i, "name": "CheckPoint%d" % i,
         "position": ml.vec(x, 0, z), "rotation": ml.vec(0, yaw, 0)}
        for i, ((x, z), yaw) in enumerate(course.checkpoints)]}
    finish = {"template": ml.FINISH, "id": 320, "name": "FinishGate",
              "position": ml.vec(finish_at[0], 0, finish_at[1]),
              "children": [{"template": ml.LOCK, "id": 321, "name": "LockGate",
                            "position": [0, 0, 3.5]}]}
    dead = {"template": ml.DEADZONE, "id": 330, "name": "DeadZone",
            "position": ml.vec(dead_mid[0], -ml.TILE_DEPTH - ml.DEADZONE_DROP -
                               ml.DEADZONE_HEIGHT / 2, dead_mid[1])}
    return [coins, keys, traps, checks, finish, dead]


def middle(course):
    xs = [t[0] for t in course.tiles]
    zs = [t[1] for t in course.tiles]
    return ((min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2)


# Each racer rolls in a look of its own, so the player's ball stands out from the field.
RACER_LOOKS = ["materials/balls/Amber", "materials/balls/Lime", "materials/balls/Ocean"]


def racer(number, pos, look, waypoints_id):
    """The shipped bot written out in full (a placed template can only be set at its root),
    with its own id range, its rolling shell in the look and the race's waypoints."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "assets", BOT + ".json")) as f:
        bot = json.load(f)["objects"][0]
    base = 1000 * (number + 1)

    def remap(o):
        if isinstance(o, dict):
            out = {}
            for k, v in o.items():
                if k == "id" and isinstance(v, int):
                    out[k] = base + v
                else:
                    out[k] = remap(v)
            return out
        if isinstance(o, list):
            return [remap(v) for v in o]
        return o

    bot = remap(bot)
    bot["name"] = "RacerBot%d" % number
    bot["position"] = ml.vec(*pos)
    for c in bot["components"]:
        if c["type"] == "BotController":
            c["fields"]["waypointParent"] = {"id": waypoints_id}

    def dress(o):
        for c in o.get("components", []):
            mats = c.get("fields", {}).get("materials")
            if c["type"] == "MeshRenderer" and mats and "Belt" not in mats[0]:
                c["fields"]["materials"] = [look]
        for ch in o.get("children", []):
            dress(ch)

    dress(bot)
    return bot


def race_level():
    width = 11.0
    course, path = lay_course(101, width, "TileSky", [(0, 26), (35, 30), (-35, 30), (0, 20)])
    course.tile("Finish", 12.0, width, "TileSky", rails=True)
    finish = course.at(6.0, 0)
    course.coin_row(2.0, 4, 1.2)
    course.advance(12.0)
    ids = course.ids
    # Asphalt and lane stripes over the course tiles.
    for piece in course.pieces:
        for child in piece.get("children", []):
            if child["name"] == "Tile":
                # A corner pad draws through its child.
                drawn = child["children"][0] if child.get("children") else child
                drawn["components"][1]["fields"]["materials"] = ["materials/levels/Asphalt"]
                sx, sy, sz = child["scale"]
                if sz > width:
                    child.setdefault("children", [])
                    for lane in (-1, 1):
                        child["children"].append({
                            "id": ids.take(), "name": "Stripe",
                            "position": ml.vec(lane * (width / 6) / sx, 0.51, 0),
                            "scale": ml.vec(0.18 / sx, 0.02, 0.9),
                            "components": [
                                {"type": "MeshFilter", "fields": {"mesh": "builtin/cube"}},
                                {"type": "MeshRenderer",
                                 "fields": {"materials": ["materials/levels/LaneStripe"]}}]})
    path.append(finish)
    path.append(course.at(3.0, 0))
    wp = waypoints(ids, path, force=600, max_speed=9, reach=2.5)
    container = {"id": 400, "name": "Waypoints", "children": wp}
    starts = []
    bots = []
    # The player starts at the back of the grid, the bots staggered ahead of it.
    grid = [(0.0, 3.0), (2.5, 7.0), (-2.5, 9.5), (1.0, 12.0)]
    for i, (x, z) in enumerate(grid):
        sid = 410 + i
        starts.append(node(sid, "Start%d" % i, (x, 0.5, z)))
    for i, (x, z) in enumerate(grid[1:], start=1):
        bots.append(racer(i, (x, 0.6, z), RACER_LOOKS[i - 1], 400))
    line = {"id": 430, "name": "FinishLine", "layer": "Trigger",
            "position": ml.vec(finish[0], 0, finish[1]),
            "components": [{"type": "BoxCollider", "id": 431, "fields": {
                "size": [width, 4, 0.8], "center": [0, 2, 0], "isTrigger": True}}]}
    children = [{"id": 209, "name": "Course", "layer": "Ground", "children": course.pieces},
                common_points(ids, course, course.pos, finish)]
    children += pieces(course, ids, course.at(-2.0, 0), middle(course))
    children += [container, {"id": 409, "name": "StartPoints", "children": starts},
                 {"id": 419, "name": "Racers", "children": bots}, line,
                 {"id": ids.take(), "name": "Scenery", "children": ml.clouds(ids, 7, course)}]
    # The start checkpoint is the player's slot.
    children[2 + 3]["children"][0]["position"] = ml.vec(grid[0][0], 0, grid[0][1])
    return level_root("Race Level", "AsphaltLevel", {
        "waypointContainer": {"id": 400},
        "startPoints": [{"id": 410 + i} for i in range(len(grid))],
        "finishLineCollider": {"id": 431}}, children)


def banana_level():
    width = 13.0
    course, path = lay_course(102, width, "Grass", [(0, 20), (-30, 26), (30, 26)])
    course.tile("Finish", 12.0, width, "TileMint", rails=True)
    finish = course.at(6.0, 0)
    course.advance(12.0)
    ids = course.ids
    path.append(finish)
    wp = waypoints(ids, path, force=600, max_speed=8, reach=2.5)
    container = {"id": 400, "name": "Waypoints", "children": wp}
    # Bananas in zigzags along the path, between the waypoints.
    markers = []
    for k in range(1, len(path) - 1):
        (x0, z0), (x1, z1) = path[k], path[k + 1]
        for j in range(3):
            t = (j + 1) / 4.0
            side = (-2.5, 0.0, 2.5)[(k + j) % 3]
            markers.append(node(ids.take(), "Banana%02d" % len(markers),
                                (x0 + (x1 - x0) * t + side, 0, z0 + (z1 - z0) * t)))
    bananas = {"id": 440, "name": "Bananas", "children": markers}
    bots = {"id": 450, "name": "Bots"}
    children = [{"id": 209, "name": "Course", "layer": "Ground", "children": course.pieces},
                common_points(ids, course, course.pos, finish)]
    children += pieces(course, ids, course.at(-2.0, 0), middle(course))
    children += [container, bananas, bots,
                 {"id": ids.take(), "name": "Scenery", "children": ml.clouds(ids, 9, course)}]
    return level_root("Banana Level", "BananaLevel", {
        "bananaPickUp": BANANA, "botController": BOT, "waypointContainer": {"id": 400},
        "bananaContainer": {"id": 440}, "ballGraphicDatabase": SKINS,
        "botContainer": {"id": 450}, "maxBotCount": 6}, children)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    args = ap.parse_args()
    folder = os.path.join(args.assets, FOLDER)
    os.makedirs(folder, exist_ok=True)
    for name, build, db in (("RaceLevel", race_level, "RacingLevelDatabase"),
                            ("BananaLevel", banana_level, "BonusLevelDatabase")):
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump(build(), f, indent=1)
            f.write("\n")
        with open(os.path.join(args.assets, "database", db + ".json"), "w") as f:
            json.dump({"type": "LevelDatabase", "fields": {
                "resourcePath": FOLDER, "levels": [FOLDER + "/" + name], "build": False}},
                f, indent=2)
            f.write("\n")
    print("wrote the race and banana levels to %s" % folder)


if __name__ == "__main__":
    main()
