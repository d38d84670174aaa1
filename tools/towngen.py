#!/usr/bin/env python3
# towngen: lays out the gameplay town and its driving tests. Writes assets/prefabs/Town.json (the static town:
# ground, roads, buildings, trees, lamps, signs) and rewrites the town's own objects in
# assets/scenes/GamePlay.json (levels, road surface, traffic, start and lesson texts), leaving every other
# object's text as it is. Run it from the repository after changing the layout: python3 tools/towngen.py
import json
import math
import os
import random
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
GRID = [-200, -100, 0, 100, 200]  # avenues run along z at these x, streets along x at these z
HALF_ROAD = 3.5
LANE = 1.75

# The fast road along the world x axis runs past the grid at both ends.
FAST_Z, FAST_X0, FAST_X1 = -200, -290, 290
# The dead end: avenue x = 100 goes on north of the grid and stops at a wall.
STUB_X, STUB_Z1 = 100, 255
ROUNDABOUT = (-100, 0)
ISLAND = 5.0
RING = 16.0  # half the side of the roundabout's asphalt square
LOT = (50, -150)  # the car park's centre


def mat(colour):
    return {"shader": "Standard", "color": colour}


def box(name, pos, size, colour, tag=None, collider=False, mesh="Cube"):
    o = {"name": name, "position": pos, "scale": size,
         "components": [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "materials": [mat(colour)]}]}
    if tag:
        o["tag"] = tag
    if collider:
        o["components"].append({"type": "BoxCollider"})
    return o


def model(name, file, pos, yaw=0.0, scale=None, collider=None):
    o = {"name": name, "position": pos, "model": file}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    if scale:
        o["scale"] = scale
    if collider:
        o["components"] = [{"type": "BoxCollider", "center": collider[0], "size": collider[1]}]
        o["tag"] = "Barrier"
    return o


def paint(name, pos, size, colour, yaw=0.0):
    o = box(name, [pos[0], 0.012, pos[1]], [size[0], 0.01, size[1]], colour)
    if yaw:
        o["rotation"] = [0, yaw, 0]
    return o


def sign(name, texture, pos, yaw):
    """A post with a picture plate facing drivers who look along the yaw."""
    return {"name": name, "position": [pos[0], 0, pos[1]], "rotation": [0, yaw, 0],
            "components": [{"type": "BoxCollider", "center": [0, 1.2, 0], "size": [0.2, 2.4, 0.2]}],
            "tag": "Barrier",
            "children": [box("Post", [0, 1.2, 0], [0.08, 2.4, 0.08], [0.6, 0.62, 0.64, 1]),
                         {"name": "Plate", "position": [0, 2.55, -0.05], "scale": [0.9, 0.9, 1],
                          "components": [{"type": "MeshFilter", "mesh": "Quad"},
                                         {"type": "MeshRenderer",
                                          "materials": [{"shader": "Standard", "texture": texture}]}]}]}


# ---- roads --------------------------------------------------------------------------------------------

def segments():
    """Road pieces between junctions: (x0, z0, x1, z1) centre lines, along x or z."""
    out = []
    for x in GRID:
        for a, b in zip(GRID, GRID[1:]):
            out.append((x, a, x, b))
    for z in GRID:
        for a, b in zip(GRID, GRID[1:]):
            out.append((a, z, b, z))
    out.append((FAST_X0, FAST_Z, GRID[0], FAST_Z))
    out.append((GRID[-1], FAST_Z, FAST_X1, FAST_Z))
    out.append((STUB_X, GRID[-1], STUB_X, STUB_Z1))
    return out


def junction_size(x, z):
    return RING if (x, z) == ROUNDABOUT else 5.0


def road_objects():
    objs = []
    tiles = 0
    for (x0, z0, x1, z1) in segments():
        along_z = x0 == x1
        a, b = (z0, z1) if along_z else (x0, x1)
        start = a + (junction_size(x0, z0) if (x0, z0) in JUNCTIONS else 0)
        end = b - (junction_size(x1, z1) if (x1, z1) in JUNCTIONS else 0)
        length = end - start
        pieces = max(1, round(length / 20))
        step = length / pieces
        for i in range(pieces):
            c = start + step * (i + 0.5)
            pos = [x0, 0, c] if along_z else [c, 0, z0]
            o = model(f"Road {tiles}", "RoadStraight.glb", pos, 0 if along_z else 90, [1, 1, step / 10])
            objs.append(o)
            tiles += 1
    for (x, z) in JUNCTIONS:
        s = junction_size(x, z) / 5
        objs.append(model(f"Junction {x} {z}", "RoadCrossing.glb", [x, 0.001, z], 0, [s, 1, s]))
    # The roundabout's island: grass in a kerb, with a tree.
    rx, rz = ROUNDABOUT
    objs.append({"name": "Island", "position": [rx, 0, rz], "tag": "Barrier",
                 "components": [{"type": "BoxCollider", "center": [0, 0.5, 0], "size": [ISLAND * 1.7, 1, ISLAND * 1.7]}],
                 "children": [box("Kerb", [0, 0.08, 0], [ISLAND * 2, 0.16, ISLAND * 2], [0.75, 0.74, 0.7, 1],
                                  mesh="Cylinder"),
                              box("Lawn", [0, 0.1, 0], [ISLAND * 2 - 0.6, 0.2, ISLAND * 2 - 0.6],
                                  [0.3, 0.55, 0.25, 1], mesh="Cylinder"),
                              model("Tree", "Tree.glb", [0, 0.2, 0], scale=[1.4, 1.4, 1.4])]})
    # Give-way lines at the roundabout's four entries.
    for k in range(4):
        ang = k * 90
        dx, dz = math.sin(math.radians(ang)), math.cos(math.radians(ang))
        px, pz = rx + dx * (RING + 0.3) - dz * LANE, rz + dz * (RING + 0.3) + dx * LANE
        objs.append(paint(f"Give Way {k}", [px, pz], [3.2, 0.3], [0.95, 0.95, 0.9, 1], ang))
    # The dead end's wall.
    objs.append(box("Dead End Wall", [STUB_X, 1, STUB_Z1 + 0.5], [10, 2, 0.6], [0.85, 0.3, 0.2, 1],
                    tag="Barrier", collider=True))
    # The car park: asphalt, bays and the drive from the avenue.
    lx, lz = LOT
    objs.append(model("Car Park", "RoadCrossing.glb", [lx, 0.001, lz], 0, [4, 1, 3]))
    objs.append(model("Car Park Drive", "RoadCrossing.glb", [(5 + lx - 20) / 2, 0.001, lz], 0,
                      [(lx - 20 - 5) / 10, 1, 0.7]))
    for i, bx in enumerate(BAYS):
        objs.append(paint(f"Bay Line {i}", [bx - 1.5, lz + 12.5], [0.15, 5], [0.95, 0.95, 0.9, 1]))
    objs.append(paint("Bay Line End", [BAYS[-1] + 1.5, lz + 12.5], [0.15, 5], [0.95, 0.95, 0.9, 1]))
    objs.append(box("Car Park Wall", [lx, 0.5, lz + 15.3], [40, 1, 0.4], [0.7, 0.68, 0.62, 1],
                    tag="Barrier", collider=True))
    # A zebra crossing by the school on avenue x = 0, and stop lines.
    for i in range(6):
        objs.append(paint(f"Zebra {i}", [-2.9 + i * 1.15, -45], [0.6, 3], [0.95, 0.95, 0.95, 1]))
    objs.append(paint("Stop Line", [100 + LANE, -105.6], [3.4, 0.4], [0.95, 0.95, 0.95, 1]))
    objs.append(paint("Signal Line", [LANE, 94], [3.4, 0.4], [0.95, 0.95, 0.95, 1]))
    objs.append(paint("Signal Line Exam", [100 + LANE, -6], [3.4, 0.4], [0.95, 0.95, 0.95, 1]))
    # The no-parking street's yellow kerb line, the one-way street's arrows.
    objs.append(paint("No Parking Line", [-50, -96.7], [80, 0.25], [0.95, 0.8, 0.1, 1]))
    for i, x in enumerate([-185, -165, -145, -125]):
        for lane, lz2 in (("A", 100 - LANE), ("B", 100 + LANE)):
            objs.append(paint(f"One Way Arrow {i}{lane}", [x, lz2], [3, 0.5], [0.95, 0.95, 0.95, 1]))
            objs.append(paint(f"One Way Head {i}{lane}", [x + 1.6, lz2], [0.7, 0.7], [0.95, 0.95, 0.95, 1], 45))
    return objs


JUNCTIONS = {(x, z) for x in GRID for z in GRID}
BAYS = [LOT[0] + 3 * k for k in range(-2, 3)]


# ---- buildings and street furniture ------------------------------------------------------------------

KINDS = [("House", 8, 7, 5), ("Cottage", 7, 6, 4), ("Flats", 10, 10, 14), ("Office", 12, 12, 26)]
KEEP_CLEAR = []  # rectangles (x0, z0, x1, z1) where nothing is built: the lot, the hospital drive, the park


def clear(x, z, r):
    for (x0, z0, x1, z1) in KEEP_CLEAR:
        if x0 - r < x < x1 + r and z0 - r < z < z1 + r:
            return False
    return True


def buildings(rng):
    objs = []
    n = 0
    for bx in GRID[:-1]:
        for bz in GRID[:-1]:
            cx, cz = bx + 50, bz + 50
            # Along each of the block's four sides, buildings facing the road.
            for side in range(4):
                yaw = [180, 0, 90, 270][side]  # front (-z in the model) towards the road
                for t in (-28, 0, 28):
                    kind = rng.choice(KINDS if (bx, bz) != (-200, 100) else KINDS[:2])
                    name, w, d, h = kind
                    s = rng.uniform(0.85, 1.2)
                    depth = d * s
                    off = 50 - 5.6 - 3 - depth / 2
                    if side == 0:
                        x, z = cx + t, cz - off
                    elif side == 1:
                        x, z = cx + t, cz + off
                    elif side == 2:
                        x, z = cx - off, cz + t
                    else:
                        x, z = cx + off, cz + t
                    if not clear(x, z, max(w, d) * s / 2 + 1):
                        continue
                    size = [w * s, h * s, d * s]
                    # The collider is in the model's own space, before the object's scale.
                    objs.append(model(f"{name} {n}", f"{name}.glb", [round(x, 2), 0, round(z, 2)], yaw,
                                      [round(s, 3)] * 3, ([0, h / 2, 0], [w, h, d])))
                    n += 1
    return objs


def hospital_and_school():
    objs = []
    # The hospital on the south side of street z = 100, between avenues 100 and 200, with its drive.
    objs.append(model("Hospital", "Flats.glb", [150, 0, 75], 180, [2.2, 1, 1.4], ([0, 7, 0], [10, 14, 10])))
    objs.append(box("Hospital Cross", [150, 12, 81.6], [3, 3, 0.2], [0.95, 0.95, 0.95, 1]))
    objs.append(box("Hospital Cross Red", [150, 12, 81.75], [2.2, 0.6, 0.1], [0.85, 0.1, 0.1, 1]))
    objs.append(box("Hospital Cross Red 2", [150, 12, 81.75], [0.6, 2.2, 0.1], [0.85, 0.1, 0.1, 1]))
    objs.append(model("Hospital Drive", "RoadCrossing.glb", [150, 0.002, 88], 0, [0.8, 1, 1.2]))
    objs.append(sign("Hospital Sign", "SignHospital", [120, 95], 90))
    objs.append(sign("No Horn Sign", "SignNoHorn", [128, 95], 90))
    # The school by the zebra crossing on avenue x = 0.
    objs.append(model("School", "Office.glb", [-30, 0, -45], 90, [1.5, 0.45, 1.2], ([0, 13, 0], [12, 26, 12])))
    objs.append(sign("School Sign", "SignSchool", [5.5, -60], 0))
    objs.append(sign("Crossing Sign", "SignPedestrianCrossing", [-5.5, -30], 180))
    return objs


def furniture(rng):
    objs = []
    n = 0
    for (x0, z0, x1, z1) in segments():
        along_z = x0 == x1
        a, b = (z0, z1) if along_z else (x0, x1)
        length = abs(b - a)
        for k in range(1, int(length // 30)):
            c = a + k * 30
            for side in (-1, 1):
                x, z = (x0 + side * 5.3, c) if along_z else (c, z0 + side * 5.3)
                if not clear(x, z, 2):
                    continue
                if (k + (side > 0)) % 2 == 0:
                    yaw = (90 if side < 0 else 270) if along_z else (0 if side > 0 else 180)
                    objs.append(model(f"Lamp {n}", "StreetLamp.glb", [x, 0, z], yaw + 180, None,
                                      ([0, 2.6, 0], [0.3, 5.2, 0.3])))
                else:
                    x2, z2 = (x0 + side * 7.5, c) if along_z else (c, z0 + side * 7.5)
                    if clear(x2, z2, 2):
                        objs.append(model(f"Tree {n}", "Tree.glb", [x2, 0, z2], rng.uniform(0, 360),
                                          [rng.uniform(0.8, 1.2)] * 3, ([0, 1, 0], [0.5, 2, 0.5])))
                n += 1
    # A park and woods outside the grid.
    for i in range(60):
        ang = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(225, 290)
        x, z = r * math.cos(ang), r * math.sin(ang)
        if abs(z - FAST_Z) < 12 or (abs(x - STUB_X) < 12 and z > 190):
            continue
        objs.append(model(f"Wood Tree {i}", "Tree.glb", [round(x, 1), 0, round(z, 1)], rng.uniform(0, 360),
                          [rng.uniform(1, 1.6)] * 3))
    return objs


def parked_cars():
    objs = []
    lx, lz = LOT
    colours = ["CarBlue.glb", "CarYellow.glb", "CarWhite.glb", "CarBlue.glb"]
    for i, bx in enumerate(b for b in BAYS if b != lx):
        objs.append(model(f"Parked Car {i}", colours[i], [bx, 0.75, lz + 12.5], 0, None,
                          ([0, 0, 0], [1.8, 1.2, 4])))
    return objs


def town():
    rng = random.Random(7)
    KEEP_CLEAR.extend([(LOT[0] - 22, LOT[1] - 17, LOT[0] + 22, LOT[1] + 17), (5, LOT[1] - 5, 30, LOT[1] + 5),
                       (135, 60, 165, 97), (-45, -60, -10, -30)])
    children = [
        # In 50 m squares: fog is worked out at the corners, so one huge square would fog the grass at the car.
        {"name": "Ground", "children": [
            model(f"Grass {i} {j}", "GrassTile.glb", [-275 + 50 * i, -0.02, -275 + 50 * j], 0, [5, 1, 5])
            for i in range(12) for j in range(12)]},
        {"name": "Ground Collider", "components": [{"type": "BoxCollider", "center": [0, -0.5, 0],
                                                   "size": [600, 1, 600]}]},
    ]
    children += road_objects() + buildings(rng) + hospital_and_school() + furniture(rng) + parked_cars()
    signs = [sign("Speed Sign", "SignSpeedLimit", [-262, FAST_Z - 5.5], 90),
             sign("Stop Sign", "SignStop", [105.5, -107], 0),
             sign("Lights Sign", "SignTrafficLights", [5.5, 70], 0),
             sign("Roundabout Sign", "SignRoundaboutAhead", [-94.5, -35], 0),
             sign("One Way Sign", "SignOneWay", [-105.5, 94.5], 270),
             sign("No Entry Sign", "SignNoEntry", [-105.5, 105.5], 270),
             sign("No Parking Sign", "SignNoParking", [-15, -94.5], 270),
             sign("No Parking Sign 2", "SignNoParking", [-60, -94.5], 270),
             sign("Dead End Sign", "SignDeadEnd", [105.5, 170], 0),
             sign("Parking Sign", "SignParking", [5.5, -157], 0)]
    children += signs
    return {"objects": [{"name": "Town", "children": children}]}


# ---- the driving tests --------------------------------------------------------------------------------

def zone(name, tag, pos, size, colour=None):
    o = {"name": name, "tag": tag, "position": [pos[0], 0, pos[1]],
         "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.2, 0],
                         "size": [size[0], 0.4, size[1]]}]}
    if colour:
        o["children"] = [paint("Paint", [0, 0], size, colour)]
        o["children"][0]["position"] = [0, 0.014, 0]
    return o


def end_point(pos, size=(3.5, 3)):
    # Child 0 is hidden and child 1 shown when the car arrives: the flag gives way to the finished flag.
    o = zone("EndPoint", "EndPoint", pos, size)
    o["children"] = [
        {"name": "Flag", "position": [size[0] / 2 + 0.4, 0, 0],
         "children": [box("Pole", [0, 1.5, 0], [0.1, 3, 0.1], [0.9, 0.9, 0.9, 1]),
                      box("Cloth", [0.45, 2.6, 0], [0.9, 0.6, 0.05], [0.95, 0.15, 0.1, 1])]},
        {"name": "Finished", "position": [size[0] / 2 + 0.4, 0, 0], "active": False,
         "children": [box("Pole", [0, 1.5, 0], [0.1, 3, 0.1], [0.9, 0.9, 0.9, 1]),
                      box("Cloth", [0.45, 2.6, 0], [0.9, 0.6, 0.05], [0.1, 0.8, 0.25, 1])]},
        paint("Paint", [0, 0], size, [0.95, 0.95, 0.95, 1]),
    ]
    o["children"][2]["position"] = [0, 0.014, 0]
    # A chequered strip: dark squares over the white paint.
    for i in range(int(size[0] / 0.5)):
        for j in range(2):
            if (i + j) % 2 == 0:
                sq = paint(f"Check {i} {j}", [-size[0] / 2 + 0.25 + i * 0.5, -0.25 + j * 0.5], [0.5, 0.5],
                           [0.1, 0.1, 0.1, 1])
                sq["position"][1] = 0.016
                o["children"].append(sq)
    return o


def cutscene(shots):
    return {"name": "CutScene", "components": [{"type": "StopCutScene", "stopCutsceneTimer": 6}],
            "children": [
                {"name": "Whoosh", "components": [{"type": "AudioSource", "clip": "EngineStart", "playOnAwake": True,
                                                   "volume": 0.5}, {"type": "EngineStartSound", "off": 3}]},
                {"name": "Camera", "position": shots[0]["from"],
                 "components": [{"type": "Camera", "fieldOfView": 55, "depth": 0, "farClipPlane": 250,
                                 "clearFlags": "Skybox", "backgroundColor": HORIZON, "skyColor": SKY},
                                {"type": "CinematicBrain", "shots": shots}]}]}


def shot(frm, to, look):
    return {"from": frm, "to": to, "lookAt": look, "duration": 3}


def approach(start, yaw, spot, reach=55):
    """The cut-scene over the road that leads to the rule's place: down towards it, then back to the start.
    Both shots keep above the road, clear of the buildings."""
    fx, fz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))

    def at(p, back, up):
        return [round(p[0] - fx * back, 2), up, round(p[1] - fz * back, 2)]

    return cutscene([shot(at(spot, reach, 20), at(spot, reach * 0.35, 9), at(spot, 0, 0)),
                     shot(at(spot, 8, 7), at(start, 12, 4.5), at(start, -6, 1))])


def lights(path, pos, hurdle_at, hurdle_size):
    """A traffic light whose boom keeps the lane closed until green."""
    return {"name": "TrafficLight", "position": [pos[0], 0, pos[1]],
            "components": [{"type": "RoadLights", "redLight": f"{path}/TrafficLight/Model/TrafficLight/Red",
                            "yellowLight": f"{path}/TrafficLight/Model/TrafficLight/Yellow",
                            "greenLight": f"{path}/TrafficLight/Model/TrafficLight/Green",
                            "hurdle": f"{path}/TrafficLight/Hurdle"}],
            "children": [{"name": "Model", "model": "TrafficLight.glb",
                          "components": [{"type": "BoxCollider", "center": [0, 2, 0], "size": [0.4, 4, 0.4]}],
                          "tag": "Barrier"},
                         boom("Hurdle", hurdle_at, hurdle_size)]}


def boom(name, pos, width, active=True, raised=False):
    """A red and white barrier arm across a lane (tagged Barrier), or the same arm raised (no collider)."""
    o = {"name": name, "position": pos}
    if active is not True:
        o["active"] = active
    if raised:
        o["rotation"] = [0, 0, 80]
        o["children"] = [box("Arm", [width / 2, 0, 0], [width, 0.18, 0.18], [0.95, 0.95, 0.95, 1])]
    else:
        o["tag"] = "Barrier"
        o["components"] = [{"type": "BoxCollider", "center": [0, -0.2, 0], "size": [width, 1.2, 0.4]}]
        o["children"] = [box("Arm", [0, 0, 0], [width, 0.18, 0.18], [0.95, 0.95, 0.95, 1])]
        for i in range(int(width // 0.9)):
            o["children"].append(box(f"Stripe {i}", [-width / 2 + 0.45 + i * 0.9, 0, 0], [0.45, 0.2, 0.2],
                                     [0.85, 0.1, 0.1, 1]))
    o["children"].append(box("Post", [0 if raised else -width / 2 - 0.1, -0.45, 0], [0.15, 0.9, 0.15],
                             [0.3, 0.3, 0.32, 1]))
    return o


def road_works(name, pos):
    """Cones and a barrier board closing the oncoming lane."""
    x, z = pos
    children = [box("Board", [0, 0.6, 0], [3.2, 0.5, 0.15], [0.95, 0.55, 0.1, 1])]
    for i, dz in enumerate([-6, -3, 0]):
        children.append(box(f"Cone {i}", [1.4, 0.4, dz], [0.35, 0.8, 0.35], [0.95, 0.45, 0.05, 1], mesh="Cylinder"))
    return {"name": name, "position": [x, 0, z], "tag": "Barrier",
            "components": [{"type": "BoxCollider", "center": [0, 0.6, 0], "size": [3.4, 1.2, 0.6]}],
            "children": children}


HORIZON = [0.78, 0.86, 0.93, 1]
SKY = [0.33, 0.56, 0.9, 1]
# Where the car stands in the open world; the tests that have AI traffic.
CAR_START = [LANE, 0.9, -140]
TRAFFIC_LEVELS = []


def levels():
    kids = []
    starts = []
    messages = []

    def add(start, yaw, text, build):
        i = len(starts)
        path = f"Levels/Test{i + 1}"
        content = build(path)
        kids.append({"name": f"Test{i + 1}", "active": False, "children": content})
        starts.append({"name": f"Start{i + 1}", "position": [start[0], 0.9, start[1]], "rotation": [0, yaw, 0]})
        messages.append(text)

    # 1: drive to the flag, past the school and its crossing.
    add((LANE, -95), 0, "Drive ahead in your lane to the chequered flag.", lambda p: [
        approach((LANE, -95), 0, (LANE, -45)),
        zone("Instruction", "Instruction", (LANE, -88), (3.5, 3)),
        end_point((LANE, -20))])
    # 2: stay in lane; road works close the oncoming lane.
    add((-100 + LANE, -185), 0, "Stay in your lane: keep right of the centre line.", lambda p: [
        approach((-100 + LANE, -185), 0, (-100, -125)),
        zone("Instruction", "Instruction", (-100 + LANE, -178), (3.5, 3)),
        zone("LineCheck", "LineCheck", (-100 - LANE, -145), (3.3, 70)),
        road_works("Road Works", (-100 - LANE, -125)),
        end_point((-100 + LANE, -118))])
    # 3: stop at the stop sign (the shared boom lifts 3 s after the car stops on the line).
    add((100 + LANE, -160), 0, "Stop on the red line at the stop sign, then go on.", lambda p: [
        approach((100 + LANE, -160), 0, (100 + LANE, -106)),
        zone("Instruction", "Instruction", (100 + LANE, -153), (3.5, 3)),
        zone("StopZone", "Stop", (100 + LANE, -108.5), (3.5, 3), [0.85, 0.15, 0.12, 1]),
        end_point((100 + LANE, -80))])
    # 4: wait for green at the lights.
    add((LANE, 40), 0, "Red light ahead: wait at the line for green.", lambda p: [
        approach((LANE, 40), 0, (LANE, 94)),
        zone("Instruction", "Instruction", (LANE, 47), (3.5, 3)),
        zone("SignalZone", "SignalLight", (LANE, 82), (3.5, 6)),
        lights(p, (4.6, 94.5), [-2.85, 1, 0], 3.4),
        end_point((LANE, 125))])
    # 5: the speed limit on the fast road along x.
    add((-270, FAST_Z - LANE), 90, "Speed limit ahead: keep below 50 km/h.", lambda p: [
        approach((-270, FAST_Z - LANE), 90, (-255, FAST_Z)),
        zone("Instruction", "Instruction", (-264, FAST_Z - LANE), (3, 3.5)),
        zone("SpeedCheck", "SpeedCheck", (-255, FAST_Z), (3, 7)),
        end_point((-130, FAST_Z - LANE), (3, 3.5))])
    # 6: quiet by the hospital: no horn, and keep out of the ambulance drive.
    add((110, 100 - LANE), 90, "Hospital: no horn, and keep out of the ambulance drive.", lambda p: [
        approach((110, 100 - LANE), 90, (150, 100)),
        zone("Instruction", "Instruction", (116, 100 - LANE), (3, 3.5)),
        zone("NoHorn", "NoHorn", (150, 91.5), (7, 5), [0.35, 0.55, 0.9, 1]),
        end_point((185, 100 - LANE), (3, 3.5))])
    # 7: the no-parking street: do not pull over to the kerb.
    add((-12, -100 + LANE), 270, "No parking in this street: drive on, do not stop at the kerb.", lambda p: [
        approach((-12, -100 + LANE), 270, (-50, -100 + LANE)),
        zone("Instruction", "Instruction", (-18, -100 + LANE), (3, 3.5)),
        zone("NoParking", "NoParking", (-50, -95.6), (70, 2.2)),
        end_point((-85, -100 + LANE), (3, 3.5))])
    # 8: the one-way street: turn right, not left into it.
    add((-100 + LANE, 50), 0, "One-way street on the left: turn right at the junction.", lambda p: [
        approach((-100 + LANE, 50), 0, (-100, 100)),
        zone("Instruction", "Instruction", (-100 + LANE, 57), (3.5, 3)),
        zone("WrongTurn", "WrongTrun", (-112, 100), (3, 10)),
        end_point((-65, 100 - LANE), (3, 3.5))])
    # 9: the dead end: the road ahead stops at a wall, the way right opens.
    add((STUB_X + LANE, 150), 0, "Look for the dead end sign and find the way out.", lambda p: [
        approach((STUB_X + LANE, 150), 0, (STUB_X, 230)),
        zone("Instruction", "Instruction", (STUB_X + LANE, 157), (3.5, 3)),
        zone("DeadEnd", "DeadEnd", (STUB_X + LANE, 185), (3.5, 3), [0.95, 0.8, 0.15, 1]),
        end_point((140, 200 - LANE), (3, 3.5))])
    # 10: the roundabout: keep right round the island, first exit on the right.
    rx, rz = ROUNDABOUT
    add((rx + LANE, rz - 50), 0, "Roundabout: keep right round the island, take the first exit right.", lambda p: [
        approach((rx + LANE, rz - 50), 0, (rx, rz)),
        zone("Instruction", "Instruction", (rx + LANE, rz - 43), (3.5, 3)),
        zone("WrongWay", "WrongTrun", (rx - 8, rz - 12), (15, 8)),
        end_point((rx + 35, rz - LANE), (3, 3.5))])
    # 11: park in the free bay.
    lx, lz = LOT
    add((lx, lz - 4), 0, "Park in the free bay ahead, between the two cars.", lambda p: [
        approach((lx, lz - 4), 0, (lx, lz + 13), 28),
        zone("Instruction", "Instruction", (lx, lz + 1), (3, 2)),
        end_point((lx, lz + 13), (1.2, 1.2))])
    # 12: the final exam on avenue x = 100: lane, stop sign and lights.
    add((100 + LANE, -192), 0, "Final exam: stay in lane, stop at the sign, wait for green.", lambda p: [
        approach((100 + LANE, -192), 0, (100 + LANE, -106)),
        zone("Instruction", "Instruction", (100 + LANE, -186), (3.5, 3)),
        zone("LineCheck", "LineCheck", (100 - LANE, -160), (3.3, 40)),
        road_works("Road Works", (100 - LANE, -140)),
        zone("StopZone", "Stop", (100 + LANE, -108.5), (3.5, 3), [0.85, 0.15, 0.12, 1]),
        zone("SignalZone", "SignalLight", (100 + LANE, -14), (3.5, 6)),
        lights(p, (104.6, -5.5), [-2.85, 1, 0], 3.4),
        end_point((100 + LANE, 25))])
    shared = {"name": "Shared", "children": [
        boom("StopBoom", [100 + LANE, 1, -106], 3.4),
        boom("StopBoomUp", [100 + 0.1, 1, -106], 3.4, active=False, raised=True),
        boom("DeadEndClosed", [STUB_X + 7, 1, 200 - LANE], 3.4),
        {"name": "DeadEndWayOut", "active": False,
         "children": [sign("Way Out Sign", "SignBendRight", [STUB_X + 5.5, 206.5], 0)]}]}
    # Turned so the boom closing the way out lies across the street's lane.
    shared["children"][2]["rotation"] = [0, 90, 0]
    return {"name": "Levels", "children": kids + [shared] + starts}, messages


# ---- the road surface for AI cars (area 0) and the pavements (area 1) ---------------------------------

def nav_surface():
    """Polygons meet along whole edges, so the agents' paths cross from one to the next."""
    verts, polys = [], []

    def rect(x0, z0, x1, z1, area):
        base = len(verts)
        verts.extend([[x0, 0.01, z0], [x1, 0.01, z0], [x1, 0.01, z1], [x0, 0.01, z1]])
        polys.append({"indices": [base, base + 1, base + 2, base + 3], "area": area})

    def reach(x, z):
        return RING if (x, z) == ROUNDABOUT else HALF_ROAD

    for (x0, z0, x1, z1) in segments():
        if x0 == x1:
            a = z0 + (reach(x0, z0) if (x0, z0) in JUNCTIONS else 0)
            b = z1 - (reach(x1, z1) if (x1, z1) in JUNCTIONS else 0)
            rect(x0 - HALF_ROAD, a, x0 + HALF_ROAD, b, 0)
            rect(x0 - 5, a, x0 - HALF_ROAD - 0.3, b, 1)
            rect(x0 + HALF_ROAD + 0.3, a, x0 + 5, b, 1)
        else:
            a = x0 + (reach(x0, z0) if (x0, z0) in JUNCTIONS else 0)
            b = x1 - (reach(x1, z1) if (x1, z1) in JUNCTIONS else 0)
            rect(a, z0 - HALF_ROAD, b, z0 + HALF_ROAD, 0)
            rect(a, z0 - 5, b, z0 - HALF_ROAD - 0.3, 1)
            rect(a, z0 + HALF_ROAD + 0.3, b, z0 + 5, 1)
    for (x, z) in sorted(JUNCTIONS):
        if (x, z) == ROUNDABOUT:
            # The ring as a grid of cells round the island, cut where the arms meet it.
            hole = ISLAND + 1
            cuts = [-RING, -hole, -HALF_ROAD, HALF_ROAD, hole, RING]
            for i in range(5):
                for j in range(5):
                    if 1 <= i <= 3 and 1 <= j <= 3:
                        continue
                    rect(x + cuts[i], z + cuts[j], x + cuts[i + 1], z + cuts[j + 1], 0)
        else:
            rect(x - HALF_ROAD, z - HALF_ROAD, x + HALF_ROAD, z + HALF_ROAD, 0)
    return {"name": "Roads", "components": [{"type": "NavMeshSurface", "vertices": verts, "polygons": polys}]}


def traffic_spots():
    """Twenty places in the right-hand lanes, spread over the town; the first just ahead of the player's car."""
    spots = [([CAR_START[0], 0.01, CAR_START[2] + 12], 0)]
    rng = random.Random(11)
    segs = [s for s in segments() if s != (STUB_X, GRID[-1], STUB_X, STUB_Z1)]
    rng.shuffle(segs)
    for (x0, z0, x1, z1) in segs[:19]:
        if x0 == x1:
            spots.append(([x0 + LANE, 0.01, (z0 + z1) / 2], 0))
        else:
            spots.append(([(x0 + x1) / 2, 0.01, z0 - LANE], 90))
    return spots


# ---- writing -----------------------------------------------------------------------------------------

def compact(value):
    return json.dumps(value, separators=(", ", ": "))


def write_prefab():
    doc = town()
    lines = ['// The gameplay town, written by tools/towngen.py: ground, roads, buildings, trees, lamps and signs.',
             '{"objects": [{"name": "Town", "children": [']
    kids = doc["objects"][0]["children"]
    for i, k in enumerate(kids):
        lines.append("  " + compact(k) + ("," if i + 1 < len(kids) else ""))
    lines.append("]}]}")
    with open(os.path.join(ROOT, "assets/prefabs/Town.json"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return len(kids)


def spans(text, start, end):
    """The text spans of the objects of the array that starts at `start`: [(name, begin, end)]."""
    out = []
    i = text.index("[", start) + 1
    depth = 0
    in_str = False
    begin = None
    while i < end:
        c = text[i]
        if in_str:
            if c == "\\":
                i += 1
            elif c == '"':
                in_str = False
        elif c == '"':
            in_str = True
        elif c in "{[":
            if depth == 0 and c == "{":
                begin = i
            depth += 1
        elif c in "}]":
            if depth == 0:
                break
            depth -= 1
            if depth == 0 and c == "}":
                name = json.loads(text[begin:i + 1]).get("name")
                out.append((name, begin, i + 1))
        i += 1
    return out


def indented(value, level):
    text = json.dumps(value, indent=1, ensure_ascii=False)
    # Vectors, colours and index lists on one line each.
    text = re.sub(r"\[\s*(-?[\d.e+-]+(?:,\s*-?[\d.e+-]+)*)\s*\]",
                  lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text)
    pad = " " * level
    return text.replace("\n", "\n" + pad)


def rewrite_scene():
    path = os.path.join(ROOT, "assets/scenes/GamePlay.json")
    text = open(path).read()
    body = text.index("{")
    objects_at = text.index('"objects"', body)
    top = spans(text, objects_at, len(text))
    names = [n for n, _, _ in top]
    level_obj, messages = levels()

    n = len(messages)
    fields = {
        "instructionsMassages": [f"Lessons/Lesson{i + 1}" for i in range(n)],
        "gameExtraThings": ["Levels/Shared/DeadEndClosed", "Levels/Shared/DeadEndWayOut", "Lessons/DeadEnd",
                            "Levels/Shared/StopBoom", "Levels/Shared/StopBoomUp", "Levels/Shared",
                            "Canvas/SosMessage", "Canvas/NoHornMessage"],
        "levels": [f"Levels/Test{i + 1}" for i in range(n)],
        "playerPos": [f"Levels/Start{i + 1}" for i in range(n)],
        "trafficLevels": TRAFFIC_LEVELS,
    }
    lesson_texts = [{"name": f"Lesson{i + 1}", "active": False,
                     "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                     "anchoredPosition": [0, -135], "sizeDelta": [1000, 40]},
                                    {"type": "Text", "text": m, "fontSize": 26, "color": [1, 1, 1, 1],
                                     "alignment": "MiddleCenter"}]} for i, m in enumerate(messages)]
    lesson_texts.append({"name": "DeadEnd", "active": False,
                         "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                         "anchoredPosition": [0, -180], "sizeDelta": [800, 36]},
                                        {"type": "Text", "text": "Dead end ahead: turn right at the junction",
                                         "fontSize": 24, "color": [1, 0.85, 0.3, 1], "alignment": "MiddleCenter"}]})
    lessons = {"name": "Lessons", "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortOrder": 0},
                                                 {"type": "RectTransform"}], "children": lesson_texts}
    cutcam = {"name": "CutsceneCam"}
    # The chase camera sees as far as the fog lets it, so the far side of the town costs nothing to draw.
    drive = json.loads(next(text[b:e] for n, b, e in top if n == "DriveCam"))
    for c in drive["components"]:
        if c["type"] == "Camera":
            c.update({"farClipPlane": 260, "clearFlags": "Skybox", "backgroundColor": HORIZON, "skyColor": SKY})
    look = {"name": "Look", "components": [{"type": "RenderSettings", "fog": True, "fogStart": 70, "fogEnd": 250,
                                            "shadowDistance": 90}]}
    replace = {"Town": {"name": "Town", "prefab": "Town"}, "Levels": level_obj, "Roads": nav_surface(),
               "CutsceneCam": cutcam, "DriveCam": drive}
    out = []
    last = 0
    for name, b, e in top:
        out.append(text[last:b])
        if name in replace:
            out.append(indented(replace[name], 2))
            if name == "Levels" and "Lessons" not in names:
                out.append(",\n  " + indented(lessons, 2))
            if name == "Levels" and "Look" not in names:
                out.append(",\n  " + indented(look, 2))
        elif name == "Lessons":
            out.append(indented(lessons, 2))
        elif name == "Look":
            out.append(indented(look, 2))
        elif name == "Traffic":
            out.append(rewrite_traffic(text[b:e]))
        elif name in ("Car", "Manager"):
            out.append(set_fields(text[b:e], fields, name == "Car"))
        else:
            out.append(text[b:e])
        last = e
    out.append(text[last:])
    new = "".join(out)
    new = re.sub(r"\A(//.*\n)+", HEADER, new)
    with open(path, "w") as f:
        f.write(new)


HEADER = """// The gameplay scene: the town (prefab "Town", written by tools/towngen.py with the levels, the road surface
// and the traffic's places below) and its twelve driving tests, each with its own start point, cut-scene,
// instruction and end point. AI cars drive the roads ("Traffic", over the navigation surface "Roads") in the
// open world and in the tests marked for it.
"""


def set_fields(text, fields, is_car):
    """Replaces the values of the named list fields (and the car's open-world position) in place."""
    for key, value in fields.items():
        text = re.sub(r'("' + key + r'": )\[[^\]]*\]', lambda m: m.group(1) + json.dumps(value), text)
    if is_car:
        text = re.sub(r'("position": )\[[^\]]*\]', lambda m: m.group(1) + json.dumps(CAR_START), text, count=1)
    return text


CAR_MODELS = ["CarBlue.glb", "CarYellow.glb", "CarWhite.glb"]


def with_model(car, index):
    """An AI car drawn by a car model (body and wheels) instead of boxes; its fire stays."""
    kept = [c for c in car.get("children", []) if c["name"] not in ("Body", "Cabin", "FL", "FR", "RL", "RR", "Model")]
    car["children"] = [{"name": "Model", "position": [0, 0.75, 0], "model": CAR_MODELS[index % len(CAR_MODELS)]}] + kept
    return car


def rewrite_traffic(text):
    """Places the AI cars and draws them with the car models, leaving the rest of the traffic object's text alone."""
    spots = traffic_spots()
    kids = spans(text, text.index('"children"'), len(text))
    out, last, n = [], 0, 0
    for name, b, e in kids:
        out.append(text[last:b])
        if name and name.startswith("AI Car"):
            car = json.loads(text[b:e])
            car["position"], yaw = spots[n]
            car["rotation"] = [0, yaw, 0]
            out.append(indented(with_model(car, n), 4))
            n += 1
        else:
            out.append(text[b:e])
        last = e
    out.append(text[last:])
    return "".join(out)


def rewrite_prefab_car():
    path = os.path.join(ROOT, "assets/prefabs/TrafficCar.json")
    text = open(path).read()
    body = text.index("{")
    car = json.loads(text[text.index("{", text.index("[", body)):text.rindex("}", 0, text.rindex("]"))+1])
    new = text[:body] + '{"objects": [\n ' + indented(with_model(car, 0), 1) + "\n]}\n"
    with open(path, "w") as f:
        f.write(new)


if __name__ == "__main__":
    n = write_prefab()
    rewrite_scene()
    rewrite_prefab_car()
    print(f"Town.json: {n} objects; GamePlay.json rewritten")
