#!/usr/bin/env python3
"""Builds the walking boards (assets/Scenes/Mini_<Name>.scene.json) and their
pictures (assets/Resources/Graphic/Mini_<Name>/ and Graphic/Walkers/, in the
style of docs/art.md).

A walking board is seen from above: its ground lies in the world's x-z plane
under a camera that looks straight down and follows the figure. The ground
objects are authored in the local x-y plane of a "Field" object turned 90
degrees about x, so local y is world z (the stick's up). The stick, the start
button, labels, icons and the map are on the board's own canvas (pixels of
the 1280 x 720 reference screen). The camera shows 72 pixels a unit.

    python3 scripts/build-walker-boards.py"""
import json
import math
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, 'art'))
from svgkit import (ACCENT, INK, Svg, circle, disc, ellipse, line, outline_width, polygon, rect, shade, slot,  # noqa: E402
                    swatch, symbol)

root = os.path.join(here, '..')
PX = 72.0
WHITE = ACCENT['white']
ORANGE_RGBA = [0.859, 0.459, 0.196, 1]
INK_RGBA = [0.169, 0.129, 0.094, 0.8]
pictures = {}


def pic(path, svg):
    pictures[path] = svg


class Ids:
    def __init__(self, base): self.n = base

    def __call__(self):
        self.n += 1
        return self.n


# ---- scene pieces ------------------------------------------------------------------

def thing(ids, name, x, y, w, h, sprite, order=1, comps=(), active=True, z=0.0, color=None):
    """A ground object at local (x, y), w x h units, drawn by `sprite`."""
    sr = {'type': 'SpriteRenderer', 'sprite': sprite, 'sortingOrder': order}
    if color: sr['color'] = color
    o = {'id': ids(), 'name': name, 'position': [x, y, z], 'scale': [w, h, 1], 'components': [sr] + list(comps)}
    if not active: o['active'] = False
    return o


def wall(ids, name, x, y, w, h, sprite=None, order=0):
    """A solid block the figure stops at: the collider is the unscaled unit box."""
    comps = [{'type': 'BoxCollider3D', 'size': [1, 1, 2]}]
    if sprite is None:
        return {'id': ids(), 'name': name, 'position': [x, y, 0], 'scale': [w, h, 1], 'components': comps}
    return thing(ids, name, x, y, w, h, sprite, order, comps)


def camera(ids, x, y):
    """The camera above the figure's start (x, y on the ground)."""
    cam = ids()
    mc = ids()
    return mc, {'id': ids(), 'name': 'Camera', 'position': [x, 10, y], 'rotation': [90, 0, 0], 'components': [
        {'type': 'Camera', 'id': cam, 'orthographic': True, 'orthographicSize': 5, 'backgroundColor': [0.12, 0.19, 0.29, 1]},
        {'type': 'MiniGameCamera', 'id': mc, 'gameCamera': cam, 'moveType': 'Follow', 'smoothSpeed': 0.2}]}


def figure(ids, walker, x, y, extra):
    fid = ids()
    comp = {'type': walker, 'id': fid}
    comp.update(extra)
    o = {'id': ids(), 'name': 'Player', 'position': [x, y, -0.1], 'components': [
        {'type': 'Body3D', 'useGravity': False, 'freezeRotation': True},
        {'type': 'SphereCollider3D', 'radius': 0.35},
        comp],
        'children': [thing(ids, 'PlayerLook', 0, 0, 1.1, 1.1, 'Graphic/Walkers/Player', 10)]}
    return fid, o


def rt(anchor, pos, size, pivot=(0.5, 0.5)):
    return {'type': 'RectTransform', 'anchorMin': list(anchor), 'anchorMax': list(anchor), 'pivot': list(pivot),
            'anchoredPosition': list(pos), 'sizeDelta': list(size)}


def image(ids, name, anchor, pos, size, sprite=None, color=None, comps=(), children=(), active=True, raycast=None):
    img = {'type': 'Image'}
    if sprite: img['sprite'] = sprite
    if color: img['color'] = color
    if raycast is not None: img['catchTouches'] = raycast
    o = {'id': ids(), 'name': name, 'components': [rt(anchor, pos, size), img] + list(comps)}
    if children: o['children'] = list(children)
    if not active: o['active'] = False
    return o


def stick(ids):
    """The stick at the lower left, clear of the HUD's exit button: a pad with its knob; returns (UIController id, object)."""
    sid = ids()
    pad = image(ids, 'StickPad', (0, 0), (210, 210), (240, 240), 'Graphic/Walkers/StickPad', raycast=False)
    knob = image(ids, 'StickKnob', (0.5, 0.5), (0, 0), (120, 120), 'Graphic/Walkers/StickKnob',
                 comps=[{'type': 'UIController', 'id': sid, 'IsJoyStick': True, 'round': 100}])
    pad['children'] = [knob]
    return sid, pad


def start_button(ids, game):
    icon = image(ids, 'Icon', (0.5, 0.5), (0, 0), (56, 56), 'Graphic/Walkers/IconStart', raycast=False)
    return image(ids, 'StartButton', (0.5, 0), (0, 60), (180, 72), color=ORANGE_RGBA,
                 comps=[{'type': 'Button', 'onClick': [{'target': game, 'method': 'StageStart'}]}], children=[icon])


def label(ids, name, anchor, pos, size, text, font=30):
    """A label on a dark plate."""
    tid = ids()
    txt = {'id': ids(), 'name': 'Text', 'components': [
        {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [0, 0]},
        {'type': 'Text', 'id': tid, 'text': text, 'fontSize': font, 'alignment': 'MiddleCenter', 'color': [0.98, 0.97, 0.94, 1]}]}
    return tid, image(ids, name, anchor, pos, size, color=INK_RGBA, raycast=False, children=[txt])


def canvas(ids, children):
    return {'id': ids(), 'name': 'WalkUI', 'components': [
        {'type': 'Canvas', 'sortingOrder': 20},
        {'type': 'CanvasScaler', 'referenceResolution': [1280, 720], 'matchWidthOrHeight': 0.5}],
        'children': children}


def border(ids, w, h, graphic):
    """Hedges all round a w x h ground, inside its edge."""
    t = 0.8
    return [wall(ids, 'HedgeTop', 0, h / 2 - t / 2, w, t, graphic + 'HedgeLong'),
            wall(ids, 'HedgeBottom', 0, -h / 2 + t / 2, w, t, graphic + 'HedgeLong'),
            wall(ids, 'HedgeLeft', -w / 2 + t / 2, 0, t, h - 2 * t, graphic + 'HedgeTall'),
            wall(ids, 'HedgeRight', w / 2 - t / 2, 0, t, h - 2 * t, graphic + 'HedgeTall')]


def write_scene(name, objects):
    scene = {'comment': f'{name}: a walking board seen from above. Built by scripts/build-walker-boards.py.',
             'objects': objects + [{'template': 'Templates/MiniGameTestStand'}]}
    with open(f'{root}/assets/Scenes/{name}.scene.json', 'w') as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write('\n')
    print(name, 'written')


# ---- the information walk ------------------------------------------------------------

INFO_GROUND = (26, 16)
# Day targets on the ground (local x, y) and what each one is.
INFO_DAYS = [(-8, 3, 'NoticeBoard'), (8, 4, 'Letterbox'), (0, 5.8, 'Bench')]
INFO_HOUSES = [(0, 1, 4, 2), (-6.5, -3.5, 3, 1.6), (9, -3, 2.4, 2.4)]


def build_information():
    name = 'Mini_Information'
    g = f'Graphic/{name}/'
    ids = Ids(71000)
    game = ids()
    acq = ids()
    mc, cam = camera(ids, 0, -5)
    sid, pad = stick(ids)
    fid, player = figure(ids, 'InformationPlayer', 0, -5, {'controller': sid, 'inforBase': game})
    gw, gh = INFO_GROUND
    field = [thing(ids, 'Ground', 0, 0, gw, gh, g + 'Ground', -20, z=0.2)] + border(ids, gw, gh, g)
    for i, (x, y, w, h) in enumerate(INFO_HOUSES):
        field.append(wall(ids, f'House{i + 1}', x, y, w, h, g + f'House{i + 1}'))
    targets, ons, offs, maps = [], [], [], []
    for i, (x, y, what) in enumerate(INFO_DAYS):
        t = thing(ids, f'Target{i + 1}', x, y, 1.4, 1.4, g + what, 5,
                  [{'type': 'BoxCollider3D', 'isTrigger': True, 'size': [1, 1, 2]}, {'type': 'InformationSensor'}],
                  active=False)
        field.append(t)
        targets.append(t['id'])
    field.append(player)
    ui = []
    # The found icons, top right below the HUD's bar: one seat per day, lit once that day is found.
    for i, (_, _, what) in enumerate(INFO_DAYS):
        px = -250 + i * 80
        off = image(ids, f'Day{i + 1}Open', (1, 1), (px, -110), (64, 64), 'Graphic/Walkers/IconSeat', raycast=False)
        on = image(ids, f'Day{i + 1}Found', (1, 1), (px, -110), (64, 64), g + 'Found' + what, raycast=False, active=False)
        ui += [off, on]
        offs.append(off['id'])
        ons.append(on['id'])
    # The small map below them: the ground drawn small, with the day's marker.
    mw, mh = 208, 128
    markers = []
    for i, (x, y, _) in enumerate(INFO_DAYS):
        m = image(ids, f'Map{i + 1}', (0.5, 0.5), (x / gw * mw, y / gh * mh), (28, 28), 'Graphic/Walkers/MapPin',
                  raycast=False, active=False)
        markers.append(m)
        maps.append(m['id'])
    mapo = image(ids, 'Map', (1, 1), (-130, -226), (mw, mh), g + 'Map', raycast=False, children=markers)
    tid, day = label(ids, 'DayLabel', (0, 1), (110, -110), (180, 56), 'Day 1')
    ui = [pad, start_button(ids, game), day, mapo] + ui
    board = {'id': ids(), 'name': name, 'components': [
        {'type': name, 'id': game, 'key': name, 'OnExitButton': True, 'ForceResetEnable': True,
         'startDialogueKey': f'{name}_Start', 'startAssetName': 'MiniGames', 'minigameCamera': mc,
         'objPlayer': player['id'], 'informationAcquisitions': acq, 'objUIStartBt': ui[1]['id'], 'uiLevelText': tid,
         'processDialogueKey': ['', '', ''], 'processDialogueName': [], 'uIController': sid},
        {'type': 'InformationAcquisitions', 'id': acq, 'AcquisitionList': targets, 'AcquisitionOnList': ons,
         'AcquisitionOffList': offs, 'AcquisitionMapList': maps}],
        'children': [cam, {'id': ids(), 'name': 'Field', 'rotation': [90, 0, 0], 'components': [], 'children': field},
                     canvas(ids, ui)]}
    write_scene(name, [board])
    draw_ground(g, gw, gh, 'info')
    for i, (_, _, w, h) in enumerate(INFO_HOUSES):
        pic(g + f'House{i + 1}', house(w, h, i))
    pic(g + 'HedgeLong', hedge(gw, 0.8))
    pic(g + 'HedgeTall', hedge(0.8, gh - 1.6))
    for _, _, what in INFO_DAYS:
        pic(g + what, TARGETS[what](1.4 * PX, 1.4 * PX))
        pic(g + 'Found' + what, found_icon(what))
    pic(g + 'Map', mini_map(mw, mh, gw, gh, INFO_HOUSES))

# ---- the chase -------------------------------------------------------------------------

CHASE_GROUND = (30, 18)
CHASE_START = (-10, -5)
# Each level's trace: the way from the last end to this one's, as corners.
CHASE_TRACES = [[(-10, -5), (-4, -5), (-4, 1)],
                [(-4, 1), (2, 1), (2, -5), (8, -5)],
                [(8, -5), (8, 5), (-2, 5)]]
CHASE_WALLS = [(-7, -1.5, 4, 1.2), (-1, -2, 1.2, 5), (5, 0, 1.2, 6), (3, 3, 8, 1.2)]


def footprints(ids, corners, level):
    """Footprints every 0.9 units along the corners, each turned the way it goes."""
    out = []
    n = 0
    for (x0, y0), (x1, y1) in zip(corners, corners[1:]):
        d = math.hypot(x1 - x0, y1 - y0)
        ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
        k = 0
        while k * 0.9 < d - 0.3:
            t = k * 0.9 / d
            side = 0.12 if n % 2 else -0.12
            nx, ny = -(y1 - y0) / d * side, (x1 - x0) / d * side
            o = thing(ids, f'Step{n}', round(x0 + (x1 - x0) * t + nx, 3), round(y0 + (y1 - y0) * t + ny, 3), 0.5, 0.5,
                      'Graphic/Mini_Chase/Footprint', 2)
            o['rotation'] = [0, 0, round(ang, 1)]
            out.append(o)
            k += 1
            n += 1
    return out


def build_chase():
    name = 'Mini_Chase'
    g = f'Graphic/{name}/'
    ids = Ids(72000)
    game = ids()
    traces_id = ids()
    mc, cam = camera(ids, *CHASE_START)
    sid, pad = stick(ids)
    fid, player = figure(ids, 'Chaser', CHASE_START[0], CHASE_START[1], {'controller': sid, 'chaseBase': game})
    gw, gh = CHASE_GROUND
    field = [thing(ids, 'Ground', 0, 0, gw, gh, g + 'Ground', -20, z=0.2)] + border(ids, gw, gh, g)
    for i, (x, y, w, h) in enumerate(CHASE_WALLS):
        field.append(wall(ids, f'Wall{i + 1}', x, y, w, h, g + f'Wall{i + 1}'))
    traces, ends, maps = [], [], []
    for i, corners in enumerate(CHASE_TRACES):
        ex, ey = corners[-1]
        sensor = {'id': ids(), 'name': 'TraceEnd', 'position': [ex, ey, 0], 'scale': [1.2, 1.2, 1], 'components': [
            {'type': 'BoxCollider3D', 'isTrigger': True, 'size': [1, 1, 2]}, {'type': 'TraceSensor'}],
            'children': [thing(ids, 'EndLook', 0, 0, 1, 1, g + 'TraceEnd', 3)]}
        t = {'id': ids(), 'name': f'Trace{i + 1}', 'active': False, 'components': [],
             'children': footprints(ids, corners, i) + [sensor]}
        field.append(t)
        traces.append(t['id'])
        done = thing(ids, f'TraceDone{i + 1}', ex, ey, 1.2, 1.2, g + 'TraceDone', 2, active=False)
        field.append(done)
        ends.append(done['id'])
    field.append(player)
    mw, mh = 208, 125
    markers = []
    for i, corners in enumerate(CHASE_TRACES):
        x, y = corners[-1]
        m = image(ids, f'Map{i + 1}', (0.5, 0.5), (x / gw * mw, y / gh * mh), (28, 28), 'Graphic/Walkers/MapPin',
                  raycast=False, active=False)
        markers.append(m)
        maps.append(m['id'])
    mapo = image(ids, 'Map', (1, 1), (-130, -150), (mw, mh), g + 'Map', raycast=False, children=markers)
    tid, timer = label(ids, 'Timer', (0.5, 1), (0, -110), (200, 64), '30.00', 40)
    timer['children'][0]['components'].append({'type': 'TweenAnimation', 'kind': 'PunchScale', 'endValue': [0.25, 0.25, 0],
                                                'duration': 0.4, 'autoPlay': False})
    start = start_button(ids, game)
    ui = [pad, start, timer, mapo]
    board = {'id': ids(), 'name': name, 'components': [
        {'type': name, 'id': game, 'key': name, 'OnExitButton': True, 'ForceResetEnable': True,
         'startDialogueKey': f'{name}_Start', 'startAssetName': 'MiniGames', 'minigameCamera': mc,
         'objPlayer': player['id'], 'objUIStartBt': start['id'], 'chaseTraces': traces_id, 'levelTime': 30,
         'warnigTime': 5, 'uiTimer': tid, 'gunSound': {'sound': 'Sound/SFX/click', 'volume': 0.8}, 'uIController': sid},
        {'type': 'ChaseTraces', 'id': traces_id, 'TraceList': traces, 'TraceMapList': maps, 'TraceEndList': ends}],
        'children': [cam, {'id': ids(), 'name': 'Field', 'rotation': [90, 0, 0], 'components': [], 'children': field},
                     canvas(ids, ui)]}
    write_scene(name, [board])
    draw_ground(g, gw, gh, 'chase')
    for i, (_, _, w, h) in enumerate(CHASE_WALLS):
        pic(g + f'Wall{i + 1}', hedge(w, h) if i % 2 else house(w, h, i))
    pic(g + 'HedgeLong', hedge(gw, 0.8))
    pic(g + 'HedgeTall', hedge(0.8, gh - 1.6))
    pic(g + 'Footprint', footprint())
    pic(g + 'TraceEnd', trace_end(False))
    pic(g + 'TraceDone', trace_end(True))
    pic(g + 'Map', mini_map(mw, mh, gw, gh, CHASE_WALLS))


def footprint():
    """A shoe print pointing right (the way the trace runs), pale on the dark ground."""
    s = Svg(0.5 * PX, 0.5 * PX)
    w, h = s.w, s.h
    p = swatch('paper')[2]
    s.add(ellipse(w * 0.6, h * 0.5, w * 0.28, h * 0.18, p, 0.85), ellipse(w * 0.22, h * 0.5, w * 0.14, h * 0.14, p, 0.85))
    return s


def trace_end(done):
    s = Svg(1.2 * PX, 1.2 * PX)
    w, h = s.w, s.h
    ow = outline_width(w, h)
    if done:
        s.add(circle(w / 2, h / 2, w * 0.4, ACCENT['green'], INK, ow), symbol('check', w / 2, h / 2, w * 0.5, WHITE))
    else:
        s.add(circle(w / 2, h / 2, w * 0.44, '#FFD98A', opacity=0.5),
              circle(w / 2, h / 2, w * 0.3, 'none', INK, ow), circle(w / 2, h / 2, w * 0.3, ACCENT['red'], opacity=0.7),
              symbol('star', w / 2, h / 2, w * 0.36, INK, WHITE))
    return s

# ---- the tailing game ------------------------------------------------------------------

FOLLOW_GROUND = (30, 30)
# Each day: the walker's straight way (its start is its first point), where
# the player starts, the stop points on the way, seconds from end to end.
FOLLOW_DAYS = [
    {'path': [(-6, 0), (6, 0)], 'player': (-11, 0), 'stops': [(0, 0)], 'time': 10},
    {'path': [(8, -8), (8, 6)], 'player': (8, -13), 'stops': [(8, -1)], 'time': 10},
    {'path': [(6, 8), (-8, 8)], 'player': (11, 8), 'stops': [(0, 8)], 'time': 12},
]
FOLLOW_HOUSES = [(-4, -6, 4, 3), (2, -9, 3, 2), (-9, 4, 3, 2.4), (3, 4, 4, 2)]
GAUGE_W = 400


def build_follow():
    name = 'Mini_Follow'
    g = f'Graphic/{name}/'
    ids = Ids(73000)
    game = ids()
    gauge_id = ids()
    p0 = FOLLOW_DAYS[0]['player']
    mc, cam = camera(ids, *p0)
    sid, pad = stick(ids)
    fid, player = figure(ids, 'Follower', p0[0], p0[1], {'controller': sid})
    w0 = FOLLOW_DAYS[0]['path'][0]
    walker = {'id': ids(), 'name': 'Walker', 'position': [w0[0], w0[1], -0.1], 'components': [
        {'type': 'SphereCollider3D', 'radius': 0.35}, {'type': 'AIPointMover'}],
        'children': [thing(ids, 'WalkerLook', 0, 0, 1.1, 1.1, 'Graphic/Walkers/Walker', 9)]}
    gw, gh = FOLLOW_GROUND
    field = [thing(ids, 'Ground', 0, 0, gw, gh, g + 'Ground', -20, z=0.2)] + border(ids, gw, gh, g)
    for i, (x, y, w, h) in enumerate(FOLLOW_HOUSES):
        field.append(wall(ids, f'House{i + 1}', x, y, w, h, g + f'House{i + 1}'))
    days = []
    for i, d in enumerate(FOLLOW_DAYS):
        kids = [{'id': ids(), 'name': f'Point{k}', 'position': [x, y, 0], 'components': [{'type': 'FollowPoint', 'number': k}]}
                for k, (x, y) in enumerate(d['path'])]
        pp = {'id': ids(), 'name': 'PlayerPoint', 'position': [d['player'][0], d['player'][1], 0], 'components': []}
        wp = {'id': ids(), 'name': 'WalkerPoint', 'position': [d['path'][0][0], d['path'][0][1], 0], 'components': []}
        stops = {'id': ids(), 'name': 'StopPoints', 'active': i == 0, 'components': [], 'children': [
            thing(ids, f'Stop{k + 1}', x, y, 1.2, 1.2, g + 'StopPoint', 1,
                  [{'type': 'BoxCollider3D', 'isTrigger': True, 'size': [1, 1, 2]}, {'type': 'AIStopPoint', 'freezeTime': 2}])
            for k, (x, y) in enumerate(d['stops'])]}
        lid = ids()
        days.append(lid)
        field.append({'id': ids(), 'name': f'Day{i + 1}', 'components': [
            {'type': 'FollowLevel', 'id': lid, 'objPlayerPoint': pp['id'], 'objOtherPlayerPoint': wp['id'],
             'stageTime': d['time'], 'objStopPoints': stops['id']}], 'children': kids + [pp, wp, stops]})
    field += [walker, player]
    # The gauge: the walker's marker 100 units right of the player's; the
    # red end is too close (under 35), the pale end too far (over 165).
    prt, art, aimg = ids(), ids(), ids()
    pm = {'id': ids(), 'name': 'PlayerMark', 'components': [rt((0.5, 0.5), (-50, 0), (40, 40)),
                                                            {'type': 'Image', 'sprite': 'Graphic/Walkers/PlayerMark', 'catchTouches': False}]}
    pm['components'][0]['id'] = prt
    am = {'id': ids(), 'name': 'WalkerMark', 'components': [rt((0.5, 0.5), (50, 0), (40, 40)),
                                                            {'type': 'Image', 'id': aimg, 'sprite': 'Graphic/Walkers/WalkerMark', 'catchTouches': False}]}
    am['components'][0]['id'] = art
    gauge = image(ids, 'Gauge', (0.5, 1), (0, -110), (GAUGE_W, 40), g + 'Gauge', raycast=False,
                  comps=[{'type': 'UIFollowGage', 'id': gauge_id, 'uiPlayer': prt, 'uiAIPlayer': art, 'uiAIRenderer': aimg,
                          'failTime': 2}], children=[pm, am])
    tid, day = label(ids, 'DayLabel', (0, 1), (110, -110), (180, 56), 'Day 1')
    start = start_button(ids, game)
    ui = [pad, start, day, gauge]
    board = {'id': ids(), 'name': name, 'components': [
        {'type': name, 'id': game, 'key': name, 'OnExitButton': True, 'ForceResetEnable': True,
         'startDialogueKey': f'{name}_Start', 'startAssetName': 'MiniGames', 'minigameCamera': mc,
         'objPlayer': player['id'], 'objAIPlayer': walker['id'], 'gameLevelList': days, 'objUIStartBt': start['id'],
         'uIFollowGage': gauge_id, 'uiLevelText': tid, 'uIController': sid,
         'processDialogueKey': [f'{name}_Day1', '', f'{name}_Day3'],
         'processDialogueName': ['MiniGames', 'MiniGames', 'MiniGames']}],
        'children': [cam, {'id': ids(), 'name': 'Field', 'rotation': [90, 0, 0], 'components': [], 'children': field},
                     canvas(ids, ui)]}
    write_scene(name, [board])
    draw_ground(g, gw, gh, 'follow')
    for i, (_, _, w, h) in enumerate(FOLLOW_HOUSES):
        pic(g + f'House{i + 1}', house(w, h, i))
    pic(g + 'HedgeLong', hedge(gw, 0.8))
    pic(g + 'HedgeTall', hedge(0.8, gh - 1.6))
    pic(g + 'StopPoint', stop_point())
    pic(g + 'Gauge', gauge_bar())


def stop_point():
    """A shop window's lit patch on the pavement, where the walker lingers."""
    s = Svg(1.2 * PX, 1.2 * PX)
    s.add(ellipse(s.w / 2, s.h / 2, s.w * 0.45, s.h * 0.3, '#FFD98A', 0.4),
          ellipse(s.w / 2, s.h / 2, s.w * 0.25, s.h * 0.16, '#FFD98A', 0.5))
    return s


def gauge_bar():
    s = Svg(GAUGE_W, 40, None)
    c = GAUGE_W / 2
    ai = c + 50
    s.add(rect(2, 8, GAUGE_W - 4, 24, INK, 12, opacity=0.75))
    # Too far: beyond 165 to the left of the walker's marker; too close: within 35.
    s.add(rect(6, 12, ai - 165 - 6, 16, swatch('stone')[1], 8, opacity=0.45))
    s.add(rect(ai - 35, 12, 35, 16, ACCENT['red'], 6, opacity=0.9))
    s.add(rect(ai - 165, 12, 130, 16, ACCENT['green'], 6, opacity=0.55))
    return s


# ---- pictures ------------------------------------------------------------------------

def draw_ground(g, gw, gh, kind):
    s = Svg(gw * PX, gh * PX)
    base, light, dark = swatch('wall')
    s.add(rect(0, 0, s.w, s.h, s.gradient(light, dark), 0))
    # Worn paths as quiet lighter bands: the square's cross and its ring.
    band = shade(base, 0.12)
    s.add(rect(s.w * 0.45, 0, s.w * 0.1, s.h, band, s.w * 0.02, opacity=0.55),
          rect(0, s.h * 0.55, s.w, s.h * 0.12, band, s.w * 0.02, opacity=0.55))
    s.add(ellipse(s.w / 2, s.h / 2, s.w * 0.3, s.h * 0.34, 'none', 0.35, band, s.h * 0.05))
    # Cobbles as a few soft dots.
    for i in range(40):
        x = (i * 97 % 100) / 100 * s.w
        y = (i * 61 % 100) / 100 * s.h
        s.add(ellipse(x, y, PX * 0.25, PX * 0.15, shade(dark, 0.05), 0.5))
    pic(g + 'Ground', s)


def house(w, h, i):
    """A roof seen from above: not tappable, so flat and without outline."""
    s = Svg(w * PX, h * PX)
    base, light, dark = swatch('wood')
    s.add(rect(0, 0, s.w, s.h, dark, min(s.w, s.h) * 0.06))
    s.add(rect(s.w * 0.04, s.h * 0.04, s.w * 0.92, s.h * 0.44, base, min(s.w, s.h) * 0.05),
          rect(s.w * 0.04, s.h * 0.52, s.w * 0.92, s.h * 0.44, shade(base, -0.1), min(s.w, s.h) * 0.05))
    s.add(rect(s.w * 0.04, s.h * 0.48, s.w * 0.92, s.h * 0.04, light, 0))
    if i % 2 == 0:
        s.add(rect(s.w * 0.7, s.h * 0.12, s.w * 0.12, s.h * 0.22, swatch('stone')[0], 3))
    return s


def hedge(w, h):
    s = Svg(w * PX, h * PX)
    green = shade(ACCENT['green'], -0.2)
    s.add(rect(0, 0, s.w, s.h, shade(green, -0.1), min(s.w, s.h) * 0.3))
    step = min(s.w, s.h)
    n = int(max(s.w, s.h) / step)
    for k in range(n):
        cx = (k + 0.5) * step if s.w >= s.h else s.w / 2
        cy = s.h / 2 if s.w >= s.h else (k + 0.5) * step
        s.add(circle(cx - step * 0.1, cy - step * 0.1, step * 0.32, green, opacity=0.8))
    return s


def shadowed(s):
    s.add(ellipse(s.w * 0.55, s.h * 0.58, s.w * 0.42, s.h * 0.38, INK, 0.25))


def notice_board(w, h):
    s = Svg(w, h)
    ow = outline_width(w, h)
    shadowed(s)
    base, light, dark = swatch('wood')
    s.add(rect(w * 0.1, h * 0.16, w * 0.8, h * 0.62, base, w * 0.06, INK, ow))
    p = swatch('paper')
    s.add(rect(w * 0.2, h * 0.26, w * 0.26, h * 0.3, p[0], 2, INK, ow * 0.6),
          rect(w * 0.52, h * 0.3, w * 0.28, h * 0.36, p[1], 2, INK, ow * 0.6))
    s.add(circle(w * 0.33, h * 0.28, w * 0.03, ACCENT['red']), circle(w * 0.66, h * 0.32, w * 0.03, ACCENT['red']))
    return s


def letterbox(w, h):
    s = Svg(w, h)
    ow = outline_width(w, h)
    shadowed(s)
    s.add(rect(w * 0.2, h * 0.18, w * 0.6, h * 0.64, ACCENT['red'], w * 0.2, INK, ow))
    s.add(rect(w * 0.3, h * 0.36, w * 0.4, h * 0.08, INK, 2))
    s.add(ellipse(w * 0.4, h * 0.26, w * 0.12, h * 0.05, shade(ACCENT['red'], 0.2), 0.7))
    return s


def bench(w, h):
    s = Svg(w, h)
    ow = outline_width(w, h)
    shadowed(s)
    base, light, dark = swatch('wood')
    for k in range(3):
        s.add(rect(w * 0.1, h * (0.3 + k * 0.14), w * 0.8, h * 0.1, base if k != 1 else light, 3, INK, ow * 0.7))
    s.add(rect(w * 0.16, h * 0.24, w * 0.08, h * 0.56, dark, 2, INK, ow * 0.6),
          rect(w * 0.76, h * 0.24, w * 0.08, h * 0.56, dark, 2, INK, ow * 0.6))
    return s


TARGETS = {'NoticeBoard': notice_board, 'Letterbox': letterbox, 'Bench': bench}


def found_icon(what):
    """A day's found icon: the day's thing on a lit paper tag."""
    s = Svg(64, 64, None)
    p = swatch('paper')
    s.add(rect(3, 3, 58, 58, p[0], 10, INK, 2.5))
    inner = TARGETS[what](44, 44)
    s.add('<g transform="translate(10 8)">' + ''.join(inner.parts) + '</g>')
    s.add(circle(50, 50, 9, ACCENT['green'], INK, 2), symbol('check', 50, 50, 12, WHITE))
    return s


def seat_icon():
    s = Svg(64, 64, None)
    slot(s, 'paper', 10)
    return s


def mini_map(mw, mh, gw, gh, houses):
    s = Svg(mw, mh, None)
    p = swatch('paper')
    s.add(rect(2, 2, mw - 4, mh - 4, p[0], 8, INK, 2.5))
    for x, y, w, h in houses:
        cx, cy = mw / 2 + x / gw * mw, mh / 2 - y / gh * mh
        s.add(rect(cx - w / gw * mw / 2, cy - h / gh * mh / 2, w / gw * mw, h / gh * mh, swatch('wood')[0], 2))
    s.add(rect(6, 6, mw - 12, mh - 12, 'none', 6, shade(ACCENT['green'], -0.2), 3))
    return s


def map_pin():
    s = Svg(28, 28, None)
    s.add(circle(14, 12, 9, ACCENT['red'], INK, 2), circle(14, 12, 3, WHITE),
          polygon([(9, 18), (19, 18), (14, 26)], ACCENT['red'], INK, 1.5))
    return s


def player_look():
    """The player's figure from above, facing right: hat, shoulders, a scarf end trailing left."""
    w = h = 1.1 * PX
    s = Svg(w, h)
    ow = outline_width(w, h)
    s.add(ellipse(w * 0.54, h * 0.56, w * 0.36, h * 0.3, INK, 0.25))
    coat = swatch('wall')[1]
    s.add(ellipse(w * 0.48, h * 0.5, w * 0.3, h * 0.36, coat, stroke=INK, sw=ow))
    s.add(rect(w * 0.12, h * 0.44, w * 0.2, h * 0.1, ACCENT['orange'], 3, INK, ow * 0.6))
    s.add(circle(w * 0.52, h * 0.5, w * 0.18, swatch('wood')[0], INK, ow))
    s.add(ellipse(w * 0.72, h * 0.5, w * 0.08, h * 0.14, swatch('wood')[2], stroke=INK, sw=ow * 0.6))
    s.add(ellipse(w * 0.47, h * 0.44, w * 0.06, h * 0.04, swatch('wood')[1], 0.7))
    return s


def walker_look():
    """The walker from above, facing right: a red hood and a long coat."""
    w = h = 1.1 * PX
    s = Svg(w, h)
    ow = outline_width(w, h)
    s.add(ellipse(w * 0.54, h * 0.56, w * 0.36, h * 0.3, INK, 0.25))
    s.add(ellipse(w * 0.46, h * 0.5, w * 0.34, h * 0.34, shade(ACCENT['purple'], -0.1), stroke=INK, sw=ow))
    s.add(circle(w * 0.54, h * 0.5, w * 0.2, ACCENT['red'], INK, ow))
    s.add(ellipse(w * 0.74, h * 0.5, w * 0.07, h * 0.12, swatch('wood')[1], stroke=INK, sw=ow * 0.6))
    return s


def mark(color, cue):
    """A gauge marker: told apart by colour and by its white cue (a ring or a star)."""
    s = Svg(40, 40, None)
    s.add(circle(20, 20, 16, color, INK, 3))
    s.add(circle(20, 20, 7, 'none', WHITE, 3) if cue == 'ring' else symbol('star', 20, 20, 18, WHITE, WHITE))
    return s


def stick_pad():
    s = Svg(240, 240, None)
    s.add(circle(120, 120, 114, INK, opacity=0.45), circle(120, 120, 110, 'none', WHITE, 4, 0.5))
    for a in range(4):
        ang = math.radians(a * 90)
        cx, cy = 120 + 88 * math.cos(ang), 120 + 88 * math.sin(ang)
        s.add(polygon([(cx + 10 * math.cos(ang), cy + 10 * math.sin(ang)),
                       (cx + 9 * math.cos(ang + 2.2), cy + 9 * math.sin(ang + 2.2)),
                       (cx + 9 * math.cos(ang - 2.2), cy + 9 * math.sin(ang - 2.2))], WHITE, opacity=0.6))
    return s


def stick_knob():
    s = Svg(120, 120, None)
    disc(s, 'brass')
    return s


def icon_start():
    s = Svg(56, 56, None)
    s.add(polygon([(20, 13), (44, 28), (20, 43)], WHITE, WHITE, 4.5))
    return s


def write_pictures():
    pic('Graphic/Walkers/Player', player_look())
    pic('Graphic/Walkers/Walker', walker_look())
    pic('Graphic/Walkers/PlayerMark', mark(ACCENT['blue'], 'ring'))
    pic('Graphic/Walkers/WalkerMark', mark(ACCENT['red'], 'star'))
    pic('Graphic/Walkers/StickPad', stick_pad())
    pic('Graphic/Walkers/StickKnob', stick_knob())
    pic('Graphic/Walkers/IconStart', icon_start())
    pic('Graphic/Walkers/IconSeat', seat_icon())
    pic('Graphic/Walkers/MapPin', map_pin())
    for path, s in pictures.items():
        s.save(f'{root}/assets/Resources/{path}.svg')
    print(len(pictures), 'pictures written')


build_information()
build_chase()
build_follow()
write_pictures()
