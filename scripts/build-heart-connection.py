#!/usr/bin/env python3
"""Builds the heart conduction board: its scene
(assets/Scenes/Mini_HeartConnection.scene.json) and its pictures
(assets/Resources/Graphic/Mini_HeartConnection/*.svg, in the style of
docs/art.md, drawn with scripts/art/svgkit.py at the size each is drawn).

Studs stand 1.6 units apart on a drawing of the heart; printed wires join
some of them into nets. Metal bars span two neighbouring studs; one bar is
fixed. Light both arrows: a chain of bars from the top stud and one from
the bottom stud to the end stud, each starting with current.

    python3 scripts/build-heart-connection.py"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, 'art'))
from heartart import draw_heart  # noqa: E402
from scenekit import Ids, board_camera, node, sprite  # noqa: E402
from svgkit import ACCENT, GLOW, INK, Svg, backdrop, circle, disc, line, outline_width, piece, polygon, shade, slot, swatch  # noqa: E402

ROOT = os.path.join(HERE, '..')
B = 'Mini_HeartConnection'
G = 'Graphic/%s/' % B
PX = 72.0
STEP = 1.6
XS = (-3.6, -2.0, -0.4)
YS = (2.0, 0.4, -1.2)

# name: (column, row, look); rows counted from the top.
POINTS = {
    'Top': (0, 0, 'StudGreen'), 'A': (1, 0, 'Stud'), 'Origin': (2, 0, 'StudOrigin'),
    'B': (0, 1, 'Stud'), 'C': (1, 1, 'Stud'), 'End': (2, 1, 'StudEnd'),
    'Bottom': (0, 2, 'StudGreen'), 'D': (1, 2, 'Stud'), 'F': (2, 2, 'Stud'),
}
# Printed wires, each listed from one stud.
WIRES = [('Origin', 'A'), ('C', 'D')]
# Bars: name, start position, upright, fixed.
BARS = [('BarH1', (3.3, 2.3), False, False), ('BarH2', (3.3, 1.1), False, False), ('BarH3', (3.3, -0.1), False, False),
        ('BarH4', (3.3, -1.3), False, False), ('BarV1', (5.5, 1.5), True, False), ('BarV2', (5.5, -0.9), True, False),
        ('BarFixed', (XS[2], (YS[1] + YS[2]) / 2), True, True)]


def at(name):
    c, r, _ = POINTS[name]
    return XS[c], YS[r]


def build_scene():
    ids = Ids(330000)
    root_id, game_id = ids(), ids()
    camera, mcam = board_camera(ids)
    children = [camera, sprite(ids, 'Backdrop', G + 'Backdrop', (1280 / PX, 720 / PX), -10),
                sprite(ids, 'Heart', G + 'Heart', (5.8, 5.6), 0, pos=(-2.0, 0.5)),
                sprite(ids, 'Tray', G + 'Tray', (4.6, 5.4), 0, pos=(4.3, 0.4))]
    point_ids = {n: (ids(), ids()) for n in POINTS}  # object, component
    effects = {n: [] for n in POINTS}
    wires = []
    for a, b in WIRES:
        (ax, ay), (bx, by) = at(a), at(b)
        mid = ((ax + bx) / 2, (ay + by) / 2)
        rot = 90 if ax == bx else None
        lit = ids()
        wires.append(sprite(ids, 'Wire%s%s' % (a, b), G + 'Wire', (STEP, 0.16), 1, pos=mid, rot=rot))
        wires.append(sprite(ids, 'Wire%s%sLit' % (a, b), G + 'WireLit', (STEP, 0.3), 2, pos=mid, rot=rot,
                            active=a == 'Origin', oid=lit))
        effects[a].append(lit)
    children += wires
    for n, (c, r, look) in POINTS.items():
        oid, pid = point_ids[n]
        glow = ids()
        effects[n].append(glow)
        origin = n == 'Origin'
        comp = {'type': 'ElectricPoint', 'id': pid, 'IsOriginElec': origin, 'IsResultElec': n == 'End',
                'objLinkPoint': [point_ids[b][1] for a, b in WIRES if a == n], 'objLinkEffect': [] if n == 'End' else effects[n]}
        size = 0.72 if n in ('End', 'Origin') else 0.56
        kids = [node(ids, 'Target', (0, 0), [{'type': 'SphereCollider3D', 'isTrigger': True, 'radius': 0.3}]),
                sprite(ids, 'Look', G + look, (size, size), 8),
                sprite(ids, 'Lit', G + 'StudLit', (1.0, 1.0), 7, active=origin, oid=glow)]
        children.append(node(ids, n, (XS[c], YS[r]), [comp, {'type': 'SnapObject', 'snapType': 'Fixed'}], kids, oid=oid))
    bar_ids = []
    for name, pos, upright, fixed in BARS:
        oid, cid = ids(), ids()
        bar_ids.append(cid)
        half = STEP / 2
        ends = [(0, -half), (0, half)] if upright else [(-half, 0), (half, 0)]
        size = (0.5, STEP + 0.5) if upright else (STEP + 0.5, 0.5)
        comps = []
        if not fixed:
            comps.append({'type': 'BoxCollider3D', 'size': [size[0], size[1], 0.4]})
        comps += [{'type': 'SnapObject', 'snapType': 'Movable',
                   'pushEvent': [{'target': cid, 'method': 'ClearElectricPoints'}],
                   'snapEvent': [{'target': cid, 'method': 'CheckElectricPoints'}]},
                  {'type': 'ConductionObject', 'id': cid, 'IsFixed': fixed, 'miniConnection': game_id,
                   'metalSound': {'sound': 'Sound/SFX/click'}},
                  {'type': 'SpriteLightning', 'from': [ends[0][0], ends[0][1], 0], 'to': [ends[1][0], ends[1][1], 0],
                   'width': 0.06, 'jitter': 0.12, 'color': [1.0, 0.85, 0.45, 1], 'sortingOrder': 9}]
        kids = [sprite(ids, 'Look', G + ('BarFixed' if fixed else 'Bar'), size, 6 if not fixed else 4, rot=None)]
        if upright:
            kids[0]['scale'] = [round(size[1], 4), round(size[0], 4), 1]
            kids[0]['rotation'] = [0, 0, 90]
        for k, (ex, ey) in enumerate(ends):
            kids.append(node(ids, 'End%d' % k, (ex, ey), [{'type': 'SphereCollider3D', 'isTrigger': True, 'radius': 0.2}]))
        children.append(node(ids, name, pos, comps, kids, oid=oid))
    arrows = []
    for n, (pos, rot) in {'ArrowTop': ((0.55, 1.25), -135), 'ArrowBottom': ((0.55, -0.45), 135)}.items():
        arrows.append(sprite(ids, n + 'Dim', G + 'ArrowDim', (0.9, 0.6), 4, pos=pos, rot=rot))
        arrows.append(sprite(ids, n, G + 'Arrow', (0.9, 0.6), 5, pos=pos, rot=rot, active=False))
    children += arrows
    arrow = {a['name']: a['id'] for a in arrows}
    game = {'type': B, 'id': game_id, 'key': B, 'OnExitButton': True, 'minigameCamera': mcam,
            'objOriginElecPoint': point_ids['Origin'][1], 'objTopElecPoint': point_ids['Top'][1],
            'objBottomElecPoint': point_ids['Bottom'][1], 'objEndElecPoint': point_ids['End'][1],
            'objArrowEndTopPoint': arrow['ArrowTop'], 'objArrowEndBottmPoint': arrow['ArrowBottom'],
            'clearCheckPoints': [arrow['ArrowTop'], arrow['ArrowBottom']],
            'startDialogueKey': B + '_Start', 'startAssetName': 'MiniGames'}
    root = node(ids, B, (0, 0), [game], children, oid=root_id)
    scene = {'comment': 'Built by scripts/build-heart-connection.py; edit it there.',
             'objects': [root, {'template': 'Templates/MiniGameTestStand'}]}
    with open(os.path.join(ROOT, 'assets/Scenes/%s.scene.json' % B), 'w') as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write('\n')


# ---- pictures ----------------------------------------------------------------------

def save(name, w_units, h_units, draw):
    svg = Svg(w_units * PX, h_units * PX)
    draw(svg)
    svg.save(os.path.join(ROOT, 'assets/Resources', G + name + '.svg'))


def stud(svg, material, ring=None):
    c = svg.w / 2
    disc(svg, material, r=svg.w * 0.4)
    if ring:
        svg.add(circle(c, c, svg.w * 0.16, ring))


def stud_origin(svg):
    c = svg.w / 2
    ow = outline_width(svg.w, svg.h)
    disc(svg, 'yellow', r=svg.w * 0.42)
    bolt = [(c + svg.w * 0.06, c - svg.w * 0.3), (c - svg.w * 0.14, c + svg.w * 0.04), (c, c + svg.w * 0.04),
            (c - svg.w * 0.06, c + svg.w * 0.3), (c + svg.w * 0.14, c - svg.w * 0.04), (c, c - svg.w * 0.04)]
    svg.add(polygon(bolt, ACCENT['white'], INK, ow * 0.7))


def stud_end(svg):
    c = svg.w / 2
    ow = outline_width(svg.w, svg.h)
    disc(svg, 'red', r=svg.w * 0.42)
    svg.add(circle(c, c, svg.w * 0.2, 'none', ACCENT['white'], ow * 1.4))


def stud_lit(svg):
    c = svg.w / 2
    svg.add(circle(c, c, svg.w * 0.48, GLOW, opacity=0.45), circle(c, c, svg.w * 0.34, GLOW, opacity=0.55))


def wire(svg, lit):
    h = svg.h
    if lit:
        svg.add(line([(h / 2, h / 2), (svg.w - h / 2, h / 2)], GLOW, h, opacity=0.75))
    else:
        svg.add(line([(h / 2, h / 2), (svg.w - h / 2, h / 2)], INK, h * 0.8, opacity=0.8))


def bar(svg, material):
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    x, y, iw, ih = piece(svg, material, radius=h * 0.45)
    for ex in (h / 2, w - h / 2):
        svg.add(circle(ex, h / 2, h * 0.22, swatch(material)[2]), circle(ex, h / 2, h * 0.22, 'none', INK, ow * 0.8))


def arrow(svg, lit):
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    pts = [(w * 0.05, h * 0.35), (w * 0.55, h * 0.35), (w * 0.55, h * 0.08), (w * 0.95, h * 0.5), (w * 0.55, h * 0.92),
           (w * 0.55, h * 0.65), (w * 0.05, h * 0.65)]
    if lit:
        svg.add(polygon(pts, ACCENT['yellow'], INK, ow))
    else:
        svg.add(polygon(pts, shade(swatch('wall')[2], -0.1), INK, ow, opacity=0.7))


def build_pictures():
    save('Backdrop', 1280 / PX, 720 / PX, lambda svg: backdrop(svg, 'wall', floor=0.82))
    save('Heart', 5.8, 5.6, draw_heart)
    save('Tray', 4.6, 5.4, lambda svg: slot(svg, 'wood', radius=svg.w * 0.04))
    save('Stud', 0.56, 0.56, lambda svg: stud(svg, 'brass'))
    save('StudGreen', 0.56, 0.56, lambda svg: stud(svg, 'green', ACCENT['white']))
    save('StudOrigin', 0.72, 0.72, stud_origin)
    save('StudEnd', 0.72, 0.72, stud_end)
    save('StudLit', 1.0, 1.0, stud_lit)
    save('Wire', STEP, 0.16, lambda svg: wire(svg, False))
    save('WireLit', STEP, 0.3, lambda svg: wire(svg, True))
    save('Bar', STEP + 0.5, 0.5, lambda svg: bar(svg, 'stone'))
    save('BarFixed', STEP + 0.5, 0.5, lambda svg: bar(svg, 'brass'))
    save('Arrow', 0.9, 0.6, lambda svg: arrow(svg, True))
    save('ArrowDim', 0.9, 0.6, lambda svg: arrow(svg, False))


if __name__ == '__main__':
    build_scene()
    build_pictures()
