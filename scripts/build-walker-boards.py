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
    pic('Graphic/Walkers/StickPad', stick_pad())
    pic('Graphic/Walkers/StickKnob', stick_knob())
    pic('Graphic/Walkers/IconStart', icon_start())
    pic('Graphic/Walkers/IconSeat', seat_icon())
    pic('Graphic/Walkers/MapPin', map_pin())
    for path, s in pictures.items():
        s.save(f'{root}/assets/Resources/{path}.svg')
    print(len(pictures), 'pictures written')


build_information()
write_pictures()
