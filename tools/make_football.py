#!/usr/bin/env python3
"""Writes the football battle's content: the pitch and football templates, their materials and
textures, the battle HUD template and the scene "FootballScene". Deterministic: run it again and
the files come out the same.

    /usr/bin/python3 tools/make_football.py
"""
import json
import math
import os

from PIL import Image, ImageDraw

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# The pitch, in metres: the field spans x in [-HALF_W, HALF_W] and z in [-HALF_L, HALF_L]; the
# player attacks the goal at +z.
HALF_W = 9.0
HALF_L = 16.0
GOAL_HALF_W = 3.0
GOAL_H = 2.0
GOAL_DEPTH = 2.2
WALL_H = 1.2
WALL_T = 0.5


def write_json(rel, doc, compact_depth=None):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(doc, out, indent=1)
        out.write("\n")


def material(rel, **fields):
    write_json(rel + ".json", {"type": "Material", "fields": fields})


# --- textures ----------------------------------------------------------------------------------

def football_texture(path):
    # White leather with black patches in a staggered grid: on the sphere they read as the
    # classic patched ball.
    size = 256
    img = Image.new("RGB", (size, size), (246, 246, 242))
    d = ImageDraw.Draw(img)
    rows = 4
    for row in range(rows):
        y = (row + 0.5) * size / rows
        count = 5
        for i in range(count):
            x = (i + (0.5 if row % 2 else 0.0)) * size / count
            r = size / 15
            pts = [(x + r * math.cos(math.radians(90 + 72 * k)),
                    y + r * math.sin(math.radians(90 + 72 * k))) for k in range(5)]
            for dx in (-size, 0, size):
                d.polygon([(px + dx, py) for px, py in pts], fill=(28, 30, 38))
    img.save(path, optimize=True)


def stripes_texture(path):
    # Mown grass: two greens in bands, with a faint grain.
    size = 64
    img = Image.new("RGB", (size, size))
    px = img.load()
    for y in range(size):
        band = (y // (size // 2)) % 2
        for x in range(size):
            grain = ((x * 37 + y * 91) % 7) - 3
            base = (104, 196, 84) if band == 0 else (86, 176, 70)
            px[x, y] = tuple(max(0, min(255, c + grain)) for c in base)
    img.save(path, optimize=True)


# --- pieces ------------------------------------------------------------------------------------

class Ids:
    def __init__(self, start):
        self.n = start

    def __call__(self):
        self.n += 1
        return self.n


def box(ids, name, pos, scale, mat, layer="Default", collider=True, rot=None, trigger=False,
        tag=None, extra=None):
    o = {"id": ids(), "name": name, "layer": layer, "position": pos, "scale": scale,
         "components": [{"type": "MeshFilter", "fields": {"mesh": "builtin/cube"}},
                        {"type": "MeshRenderer", "fields": {"materials": [mat]}}]}
    if rot:
        o["rotation"] = rot
    if tag:
        o["tag"] = tag
    if collider:
        o["components"].append({"type": "BoxCollider", "fields": {"size": [1, 1, 1]}})
    if extra:
        o["components"] += extra
    return o


def collider_only(ids, name, pos, size):
    return {"id": ids(), "name": name, "position": pos,
            "components": [{"type": "BoxCollider", "fields": {"size": size}}]}


def cylinder(ids, name, pos, scale, mat, rot=None):
    o = {"id": ids(), "name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshFilter", "fields": {"mesh": "builtin/cylinder"}},
                        {"type": "MeshRenderer", "fields": {"materials": [mat]}},
                        {"type": "BoxCollider", "fields": {"size": [1, 2, 1]}}]}
    if rot:
        o["rotation"] = rot
    return o


def line(ids, name, pos, scale):
    return box(ids, name, [pos[0], 0.012, pos[1]], [scale[0], 0.02, scale[1]],
               "materials/football/PitchLine", collider=False)


def goal(ids, name, side, party, net_mat, post_mat):
    """A goal behind the end line at z = side * HALF_L: posts, bar, nets, floor, trigger."""
    z0 = side * HALF_L
    zc = side * (HALF_L + GOAL_DEPTH / 2)
    zb = side * (HALF_L + GOAL_DEPTH + 0.1)
    children = [
        box(ids, "GoalFloor", [0, -0.25, zc], [2 * GOAL_HALF_W + 0.6, 0.5, GOAL_DEPTH + 0.2],
            "materials/football/PitchGrass", layer="Ground"),
        cylinder(ids, "PostLeft", [-GOAL_HALF_W - 0.1, GOAL_H / 2, z0], [0.2, GOAL_H / 2, 0.2],
                 post_mat),
        cylinder(ids, "PostRight", [GOAL_HALF_W + 0.1, GOAL_H / 2, z0], [0.2, GOAL_H / 2, 0.2],
                 post_mat),
        cylinder(ids, "Crossbar", [0, GOAL_H + 0.1, z0], [0.2, GOAL_HALF_W + 0.2, 0.2],
                 post_mat, rot=[0, 0, 90]),
        box(ids, "BackNet", [0, GOAL_H / 2, zb], [2 * GOAL_HALF_W + 0.4, GOAL_H + 0.2, 0.1],
            net_mat),
        box(ids, "SideNetLeft", [-GOAL_HALF_W - 0.25, GOAL_H / 2, zc],
            [0.1, GOAL_H + 0.2, GOAL_DEPTH], net_mat),
        box(ids, "SideNetRight", [GOAL_HALF_W + 0.25, GOAL_H / 2, zc],
            [0.1, GOAL_H + 0.2, GOAL_DEPTH], net_mat),
        box(ids, "RoofNet", [0, GOAL_H + 0.25, zc], [2 * GOAL_HALF_W + 0.6, 0.1, GOAL_DEPTH],
            net_mat),
        # The whole football has to be over the line: the trigger starts a ball's width in.
        {"id": ids(), "name": "GoalTrigger", "layer": "Trigger",
         "position": [0, GOAL_H / 2, side * (HALF_L + 0.7 + (GOAL_DEPTH - 0.7) / 2)],
         "components": [
             {"type": "BoxCollider", "fields": {"size": [2 * GOAL_HALF_W - 0.2, GOAL_H,
                                                         GOAL_DEPTH - 0.7], "isTrigger": True}},
             {"type": "DummyGoal", "fields": {"footballParty": party}}]},
    ]
    return {"id": ids(), "name": name, "children": children}


def pitch_template():
    ids = Ids(1000)
    field = box(ids, "Field", [0, -0.25, 0], [2 * HALF_W, 0.5, 2 * HALF_L],
                "materials/football/PitchGrass", layer="Ground")
    base = box(ids, "Island", [0, -2.6, 0.0], [2 * HALF_W + 3, 4.2, 2 * HALF_L + 7],
               "materials/levels/Underside", collider=False)
    lines = [
        line(ids, "CentreLine", (0, 0), (2 * HALF_W - 0.6, 0.14)),
        line(ids, "TouchLineLeft", (-HALF_W + 0.3, 0), (0.14, 2 * HALF_L - 0.6)),
        line(ids, "TouchLineRight", (HALF_W - 0.3, 0), (0.14, 2 * HALF_L - 0.6)),
        line(ids, "GoalLineNear", (0, -HALF_L + 0.3), (2 * HALF_W - 0.6, 0.14)),
        line(ids, "GoalLineFar", (0, HALF_L - 0.3), (2 * HALF_W - 0.6, 0.14)),
    ]
    for side, label in ((-1, "Near"), (1, "Far")):
        depth = 3.4
        zf = side * (HALF_L - 0.3 - depth)
        lines += [
            line(ids, "BoxFront" + label, (0, zf), (8.0, 0.14)),
            line(ids, "BoxLeft" + label, (-4.0, zf + side * depth / 2), (0.14, depth)),
            line(ids, "BoxRight" + label, (4.0, zf + side * depth / 2), (0.14, depth)),
        ]
    # Centre circle from short segments.
    for k in range(24):
        a = 2 * math.pi * k / 24
        r = 2.6
        lines.append(line(ids, "Circle%d" % k, (round(r * math.cos(a), 4), round(r * math.sin(a), 4)),
                          (0.14, 0.72)))
        lines[-1]["rotation"] = [0, round(-math.degrees(a), 3), 0]
    lines.append({"id": ids(), "name": "CentreSpot", "position": [0, 0.013, 0],
                  "scale": [0.45, 0.01, 0.45],
                  "components": [{"type": "MeshFilter", "fields": {"mesh": "builtin/cylinder"}},
                                 {"type": "MeshRenderer",
                                  "fields": {"materials": ["materials/football/PitchLine"]}}]})

    walls = []
    # Boards: blue on the player's half, red on the opponent's.
    for side, mat in ((-1, "materials/football/BoardBlue"), (1, "materials/football/BoardRed")):
        for x in (-1, 1):
            walls.append(box(ids, "SideBoard", [x * (HALF_W + WALL_T / 2), WALL_H / 2 - 0.1,
                                                side * HALF_L / 2],
                             [WALL_T, WALL_H + 0.2, HALF_L + WALL_T], mat))
        seg = HALF_W - GOAL_HALF_W - 0.2
        for x in (-1, 1):
            walls.append(box(ids, "EndBoard", [x * (GOAL_HALF_W + 0.2 + seg / 2), WALL_H / 2 - 0.1,
                                               side * (HALF_L + WALL_T / 2)],
                             [seg + WALL_T, WALL_H + 0.2, WALL_T], mat))

    # Clear panes above the boards keep a football or a ball that flies off a hard hit on the
    # pitch; the nets close the goals.
    panes = []
    for x in (-1, 1):
        panes.append(collider_only(ids, "PaneSide", [x * (HALF_W + WALL_T / 2), WALL_H + 2.4, 0],
                                   [WALL_T, 5, 2 * HALF_L + 2 * WALL_T]))
    for side in (-1, 1):
        seg = HALF_W - GOAL_HALF_W - 0.2
        for x in (-1, 1):
            panes.append(collider_only(ids, "PaneEnd", [x * (GOAL_HALF_W + 0.2 + seg / 2),
                                                        WALL_H + 2.4, side * (HALF_L + WALL_T / 2)],
                                       [seg + WALL_T, 5, WALL_T]))
        panes.append(collider_only(ids, "PaneAboveGoal", [0, GOAL_H + 2.8, side * (HALF_L + WALL_T / 2)],
                                   [2 * GOAL_HALF_W + 0.4, 5, WALL_T]))
    walls += panes

    # The goal at +z counts for Blue (the player scores there), the one at -z for Red.
    goals = [goal(ids, "GoalRed", -1, "Red", "materials/football/NetBlue",
                  "materials/football/GoalPost"),
             goal(ids, "GoalBlue", 1, "Blue", "materials/football/NetRed",
                  "materials/football/GoalPost")]

    fall = {"id": 90, "name": "FallCatcher", "tag": "Deadzone", "layer": "Trigger",
            "position": [0, -14, 0],
            "components": [{"type": "BoxCollider", "id": 91,
                            "fields": {"size": [240, 4, 240], "isTrigger": True}},
                           {"type": "DummyCollider", "id": 92}]}
    points = [
        {"id": 80, "name": "FootballSpawnPoint", "position": [0, 0.8, 0]},
        {"id": 81, "name": "PlayerSpawnPoint", "position": [0, 0.55, -7.5]},
        {"id": 82, "name": "OpponentSpawnPoint", "position": [0, 0.55, 7.5], "rotation": [0, 180, 0]},
        {"id": 83, "name": "BallContainer"},
        {"id": 84, "name": "MinHorizontalPoint", "position": [-HALF_W + 0.8, 0, 0]},
        {"id": 85, "name": "MaxHorizontalPoint", "position": [HALF_W - 0.8, 0, 0]},
        {"id": 86, "name": "MinVerticalPoint", "position": [0, 0, -HALF_L + 0.8]},
        {"id": 87, "name": "MaxVerticalPoint", "position": [0, 0, HALF_L - 0.8]},
    ]
    root = {"id": 1, "name": "FootballPitch",
            "components": [{"type": "FootballPitchLevel", "id": 2, "fields": {
                "CanSpawnPickUp": False,
                "footBallSpawnPoint": {"id": 80}, "opponentSpawnPoint": {"id": 82},
                "playerSpawnPoint": {"id": 81}, "ballContainer": {"id": 83},
                "minHorizontalPoint": {"id": 84}, "maxHorizontalPoint": {"id": 85},
                "minVerticalPoint": {"id": 86}, "maxVerticalPoint": {"id": 87},
                "rotateSpeed": 10, "IsWaiting": True, "CheckFootballFall": {"id": 92}}}],
            "children": [field, base,
                         {"id": 70, "name": "Lines", "children": lines},
                         {"id": 71, "name": "Boards", "children": walls},
                         *goals, fall, *points]}
    return {"objects": [root]}


def football_template():
    return {"objects": [{
        "id": 1, "name": "Football", "tag": "Football",
        "components": [
            {"type": "Rigidbody", "id": 2,
             "fields": {"mass": 0.6, "drag": 0.25, "angularDrag": 0.4}},
            {"type": "SphereCollider", "id": 3,
             "fields": {"radius": 0.6, "material": "templates/balls/FootballSurface"}}],
        "children": [{"id": 10, "name": "Graphic", "scale": [1.2, 1.2, 1.2],
                      "components": [
                          {"type": "MeshFilter", "fields": {"mesh": "builtin/sphere"}},
                          {"type": "MeshRenderer", "fields": {
                              "materials": ["materials/football/Football"],
                              "shadowCastingMode": "On"}}]}]}]}


# --- HUD ---------------------------------------------------------------------------------------

DISPLAY = "fonts/Comfortaa-Bold.ttf"
SMALL = "fonts/DejaVuSans-Bold.ttf"
NAVY = "#1b2a4cff"
BLUE_OUT = "#173f9cff"
RED_OUT = "#9c1730ff"


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), stretch=False, pivot=None):
    f = {"anchorMin": [0, 0] if stretch else list(anchor),
         "anchorMax": [1, 1] if stretch else list(anchor),
         "anchoredPosition": list(pos), "sizeDelta": [0, 0] if stretch else list(size)}
    if pivot:
        f["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}


def image(sprite, sliced=False, color=None, aspect=False):
    f = {"sprite": "ui/kit/UiKit#" + sprite, "raycastTarget": False}
    if sliced:
        f["type"] = "Sliced"
    if color:
        f["color"] = color
    if aspect:
        f["preserveAspect"] = True
    return {"type": "Image", "fields": f}


def text(value, size, color="#ffffffff", outline=None, font=DISPLAY, shadow=True, cid=None,
         align="MiddleCenter"):
    f = {"text": value, "font": font, "fontSize": size, "alignment": align, "wordWrap": False,
         "color": color, "raycastTarget": False}
    if outline:
        f["outline"] = {"enabled": True, "color": outline, "distance": max(3, size // 14)}
    if shadow:
        f["shadow"] = {"enabled": True, "color": "#0b16304d", "distance": [0, -6]}
    c = {"type": "Text", "fields": f}
    if cid:
        c["id"] = cid
    return c


def node(oid, name, comps, children=None, active=True):
    o = {"id": oid, "name": name, "components": comps}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def name_badge(oid, name, x, ball_sprite_color, caption, label_id, label_text, outline):
    return node(oid, name, [rect(pos=(x, -30), size=(380, 330))], [
        node(oid + 1, "Avatar", [rect(pos=(0, 70), size=(190, 190)),
                                 image("circle", color=ball_sprite_color)], [
            node(oid + 2, "Ball", [rect(size=(150, 150)), image("football", aspect=True)])]),
        node(oid + 3, "Caption", [rect(pos=(0, -60), size=(360, 50)),
                                  text(caption, 34, "#8a96b3ff", font=SMALL, shadow=False)]),
        node(oid + 4, "Name", [rect(pos=(0, -120), size=(380, 70)),
                               text(label_text, 50, "#2b3a67ff", font=DISPLAY, shadow=False,
                                    cid=label_id)]),
    ])


def hud_template():
    blur = node(10, "BlurPanel", [rect(stretch=True), image("white", color="#0a0e24a6")], [
        node(20, "VersusCard", [rect(pos=(0, 120), size=(940, 500)),
                                image("panel", sliced=True)], [
            node(21, "Title", [rect(pos=(0, 180), size=(860, 90)),
                               text("Football Battle", 66, "#2b3a67ff", shadow=False)]),
            name_badge(30, "PlayerSide", -260, "#3d7bf0ff", "YOU", 35, "", BLUE_OUT),
            node(40, "Versus", [rect(pos=(0, 40), size=(160, 120)),
                                text("VS", 96, "#ffffffff", outline="#e8a11cff")]),
            name_badge(50, "OpponentSide", 260, "#e84a5fff", "RIVAL", 55, "?", RED_OUT),
        ]),
        node(60, "WaitingNotice", [rect(pos=(0, -230), size=(860, 120)),
                                   image("pill", sliced=True)], [
            node(61, "Label", [rect(pos=(0, 4), size=(820, 100)),
                               text("Finding an opponent...", 52, outline=NAVY, shadow=False)])]),
        node(70, "ReadyNotice", [rect(pos=(0, -250), size=(760, 150)),
                                 image("button_green", sliced=True)], [
            node(71, "Label", [rect(pos=(0, 6), size=(720, 130)),
                               text("Get Ready!", 80, outline="#1f6b12ff")])], active=False),
    ])

    def score_side(oid, name, x, dot_color, name_id, score_id, align, caption):
        return [
            node(oid, name + "Dot", [rect(anchor=(0.5, 0.5), pos=(x * 392, 0), size=(116, 116)),
                                     image("circle", color=dot_color)], [
                node(oid + 5, "Caption", [rect(pos=(0, 2), size=(116, 50)),
                                          text(caption, 30, font=SMALL, shadow=False)])]),
            node(oid + 1, name + "Name", [rect(pos=(x * 212, 0), size=(200, 70)),
                                          text("", 38, outline=NAVY, shadow=False, cid=name_id,
                                               align=align)]),
            node(oid + 2, name + "Score", [rect(pos=(x * 75, 2), size=(110, 120)),
                                           text("0", 96, outline=NAVY, cid=score_id)]),
        ]

    recorder = node(100, "PlayerRecorder", [rect(anchor=(0.5, 1), pos=(0, -110), size=(940, 150),
                                                 pivot=(0.5, 1)),
                                            image("pill", sliced=True, color="#1b2a4ccc")], [
        *score_side(110, "Player", -1, "#3d7bf0ff", 151, 152, "MiddleLeft", "YOU"),
        node(120, "Dash", [rect(pos=(0, 4), size=(60, 100)), text("-", 80, outline=NAVY)]),
        *score_side(130, "Opponent", 1, "#e84a5fff", 171, 172, "MiddleRight", "RIVAL"),
        node(140, "Goals", [rect(pos=(0, -98), size=(300, 50)),
                            text("First to 3 wins", 30, "#ffffffff", font=SMALL, shadow=False)]),
    ], active=False)

    scored = [
        node(200, "PlayerScored", [rect(pos=(0, 380), size=(1000, 150)),
                                   text(" Scored!", 100, outline=BLUE_OUT, cid=201)], active=False),
        node(210, "OpponentScored", [rect(pos=(0, 380), size=(1000, 150)),
                                     text(" Scored!", 100, outline=RED_OUT, cid=211)],
             active=False),
    ]

    def result(oid, name, title, sprite, ribbon_color, outline, message):
        return node(oid, name, [rect(stretch=True), image("white", color="#0a0e2480")], [
            node(oid + 1, "Card", [rect(pos=(0, 40), size=(880, 720)),
                                   image("panel", sliced=True)], [
                node(oid + 2, "Icon", [rect(pos=(0, 120), size=(300, 300)),
                                       image(sprite, aspect=True)]),
                node(oid + 3, "Ribbon", [rect(pos=(0, 360), size=(900, 190)),
                                         image("ribbon", sliced=True, color=ribbon_color)], [
                    node(oid + 4, "Title", [rect(pos=(0, 14), size=(820, 150)),
                                            text(title, 96, outline=outline)])]),
                node(oid + 5, "Message", [rect(pos=(0, -150), size=(800, 90)),
                                          text(message, 48, "#5c6a88ff", font=SMALL,
                                               shadow=False)]),
            ])], active=False)

    results = [result(300, "PlayerWin", "YOU WIN!", "trophy", "#ffffffff", "#1f6b12ff",
                      "Well played!"),
               result(320, "OpponentWin", "YOU LOSE", "football", "#8a96b3ff", NAVY,
                      "So close! Better luck next time.")]

    root = node(1, "FootballMenu", [
        rect(stretch=True),
        {"type": "FootballMenu", "id": 2, "fields": {
            "blurPanel": {"id": 10}, "playerRecorder": {"id": 100},
            "waitingNotice": {"id": 60}, "readyNotice": {"id": 70},
            "playerNameText": {"id": 35}, "playerNameOnPlayText": {"id": 151},
            "opponentNameText": {"id": 55}, "opponentNameOnPlayText": {"id": 171},
            "playerNameScoredText": {"id": 201}, "opponentNameScoredText": {"id": 211},
            "playerScore": {"id": 152}, "opponentScore": {"id": 172},
            "playerWin": {"id": 300}, "opponentWin": {"id": 320}}}],
        [recorder, *scored, blur, *results])
    return {"objects": [root]}


# --- scene -------------------------------------------------------------------------------------

def vcam(oid, name, pos, rot, fov=60, transposer=None, aim=None, follow=None, look=None,
         active=True):
    fields = {"priority": 10, "fieldOfView": fov}
    if follow:
        fields["follow"] = {"id": follow}
    if look:
        fields["lookAt"] = {"id": look}
    comps = [{"type": "VirtualCamera", "id": oid + 1, "fields": fields}]
    if transposer:
        comps.append({"type": "Transposer", "id": oid + 2, "fields": transposer})
    if aim is not None:
        comps.append({"type": "LookAtAim", "id": oid + 3, "fields": aim})
    o = {"id": oid, "name": name, "position": pos, "rotation": rot, "components": comps}
    if not active:
        o["active"] = False
    return o


def scene():
    objects = [
        {"id": 1, "name": "RenderSettings", "components": [{"type": "RenderSettings", "id": 2, "fields": {
            "skybox": "skyboxes/BrightDay", "ambientLight": [0.46, 0.5, 0.6, 1], "fog": True,
            "fogFromSky": True, "fogStart": 70, "fogEnd": 240}}]},
        {"id": 3, "name": "Sun", "position": [0, 30, 0], "rotation": [55, -30, 0],
         "components": [{"type": "Light", "id": 4, "fields": {
             "type": "Directional", "color": "#fff4e0", "intensity": 1.1, "shadows": "Soft",
             "shadowStrength": 0.6, "shadowDistance": 60}}]},
        {"id": 10, "name": "Main Camera", "tag": "MainCamera", "position": [0, 12, -24],
         "rotation": [25, 0, 0], "components": [
             {"type": "Camera", "id": 11, "fields": {"fieldOfView": 60, "nearClipPlane": 0.3,
                                                     "farClipPlane": 400, "clearFlags": "Skybox"}},
             {"type": "Skybox", "id": 12, "fields": {"material": "skyboxes/BrightDay"}},
             {"type": "CameraBrain", "id": 13, "fields": {
                 "defaultBlend": {"style": "EaseInOut", "time": 1.2}}},
             {"type": "AudioListener", "id": 14}]},
        {"id": 20, "name": "WorldPointer"},
        {"id": 40, "name": "BattleCameras", "children": [
            # Steering follows this camera's flat heading: straight down the pitch.
            vcam(50, "FollowPlayerCamera", [0, 9, -18], [25, 0, 0],
                 transposer={"bindingMode": "LockToTargetWithWorldUp",
                             "followOffset": [0, 8, -10], "xDamping": 0.5, "yDamping": 0.5,
                             "zDamping": 0.5},
                 aim={"horizontalDamping": 0.2, "verticalDamping": 0.2}),
            vcam(60, "LockPlayerCamera", [0, 9, -18], [25, 0, 0], fov=62,
                 transposer={"bindingMode": "LockToTargetWithWorldUp",
                             "followOffset": [0, 7.5, -8.5], "xDamping": 0.6, "yDamping": 0.6,
                             "zDamping": 0.6},
                 aim={"trackedObjectOffset": [0, 0, 5.5], "horizontalDamping": 0.3,
                      "verticalDamping": 0.3}),
            vcam(70, "LockRedGoalCamera", [0, 7, -27], [18, 0, 0]),
            vcam(80, "LockBlueGoalCamera", [0, 7, 27], [18, 180, 0]),
        ]},
        {"id": 130, "name": "BallControllerContainer"},
        {"id": 131, "name": "OpponentContainer"},
        {"id": 140, "name": "MusicController", "components": [
            {"type": "AudioSource", "id": 141, "fields": {
                "clip": "audio/music", "loop": True, "playOnAwake": True, "volume": 0.6,
                "mixer": "audio/GameMixer", "outputGroup": "Music"}},
            {"type": "AudioSource", "id": 142, "fields": {
                "loop": False, "playOnAwake": False, "mixer": "audio/GameMixer",
                "outputGroup": "SFX"}},
            {"type": "MusicController", "id": 143, "fields": {
                "audioMixer": "audio/GameMixer", "musicSource": {"id": 141},
                "soundEffectSource": {"id": 142}}}]},
        {"template": "templates/levels/FootballPitchLevel", "id": 200,
         "overrides": {"FootballPitchLevel": {"waitingOpponentLookPoint": {"id": 210}}},
         "children": [
             {"id": 210, "name": "WaitingLookPoint", "position": [0, 0, 0], "children": [
                 vcam(220, "WaitOpponentCamera", [0, 17, -23], [36, 0, 0], fov=58, look=210,
                      aim={"trackedObjectOffset": [0, 0, 0], "horizontalDamping": 0,
                           "verticalDamping": 0})]}]},
        {"id": 300, "name": "BallSpawner", "components": [
            {"type": "BallSpawnerGameManager", "id": 301, "fields": {
                "GameMode": "Football", "respawnClip": "audio/respawn",
                "ballPrefab": "templates/balls/PlayerBall", "ballContainer": {"id": 130},
                "ballGraphicDatabase": "database/BallGraphicDatabase"}}]},
        {"id": 310, "name": "FootballPitchObserver", "components": [
            {"type": "FootballPitchObserver", "id": 311, "fields": {
                "GameMode": "Football", "skybox": {"id": 12},
                "skyboxDatabase": "database/SkyboxDatabase"}}]},
        {"id": 320, "name": "BattleManager", "components": [
            {"type": "BattleManager", "id": 321, "fields": {
                "ballSpawner": {"id": 301}, "footballPitchObserver": {"id": 311},
                "pitchLevel": {"id": 200}, "footballBot": "templates/balls/FootballBot",
                "footBall": "templates/balls/Football", "ballContainer": {"id": 131},
                "followPlayerCamera": {"id": 51}, "waitOpponentCamera": {"id": 221},
                "lockPlayerCamera": {"id": 61}, "lockRedGoalCamera": {"id": 71},
                "lockBlueGoalCamera": {"id": 81},
                "minWaitingForMatch": 3, "maxWaitingForMatch": 3.5, "tinyWaitingTime": 0.1,
                "waitingForRespawnFootball": 1, "waitingForRematch": 1.5,
                "minRandomRange": 1, "maxRandomRange": 2, "waitingForRespawnPlayer": 1}}]},
        {"id": 1000, "name": "Canvas", "components": [
            {"type": "RectTransform", "id": 1001},
            {"type": "Canvas", "id": 1002, "fields": {"sortingOrder": 0}},
            {"type": "CanvasScaler", "id": 1003, "fields": {
                "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
                "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0}},
            {"type": "CanvasScalerUI", "id": 1004, "fields": {"AutoScale": True, "width": 1080}},
            {"type": "CanvasHelper", "id": 1005, "fields": {
                "canvas": {"id": 1002}, "safeAreaTransform": {"id": 1031}}}],
         "children": [
             {"id": 1030, "name": "SafeArea", "components": [
                 {"type": "RectTransform", "id": 1031, "fields": {
                     "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
              "children": [
                  {"template": "templates/ui/FootballMenu", "id": 1100, "overrides": {
                      "FootballMenu": {"pitchObserver": {"id": 311},
                                       "battleManager": {"id": 321}}}}]}]},
    ]
    return {"objects": objects}


def main():
    tex = os.path.join(ROOT, "materials", "football")
    os.makedirs(tex, exist_ok=True)
    football_texture(os.path.join(tex, "FootballPatches.png"))
    stripes_texture(os.path.join(tex, "PitchStripes.png"))
    material("materials/football/Football", color="#ffffff",
             mainTexture="materials/football/FootballPatches.png", smoothness=0.55)
    material("materials/football/PitchGrass", color="#ffffff",
             mainTexture="materials/football/PitchStripes.png", mainTextureScale=[1, 7],
             smoothness=0.1)
    material("materials/football/PitchLine", color="#f8fbff", smoothness=0.1,
             emission="#3a3f48")
    material("materials/football/GoalPost", color="#fafafa", smoothness=0.7)
    material("materials/football/NetBlue", color=[0.35, 0.6, 1.0, 0.45], transparent=True,
             smoothness=0.3)
    material("materials/football/NetRed", color=[1.0, 0.4, 0.45, 0.45], transparent=True,
             smoothness=0.3)
    material("materials/football/BoardBlue", color="#3d7bf0", smoothness=0.4)
    material("materials/football/BoardRed", color="#e84a5f", smoothness=0.4)
    write_json("templates/balls/FootballSurface.json", {"type": "PhysicMaterial", "fields": {
        "dynamicFriction": 0.4, "staticFriction": 0.4, "bounciness": 0.6,
        "frictionCombine": "Average", "bounceCombine": "Maximum"}})
    write_json("templates/balls/Football.json", football_template())
    write_json("templates/levels/FootballPitchLevel.json", pitch_template())
    write_json("templates/ui/FootballMenu.json", hud_template())
    write_json("scenes/FootballScene.json", scene())


if __name__ == "__main__":
    main()
