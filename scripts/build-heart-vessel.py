#!/usr/bin/env python3
"""Builds the turning-heart vessel board: its scene
(assets/Scenes/Mini_HeartBloodVessel.scene.json) and its pictures
(assets/Resources/Graphic/Mini_HeartBloodVessel/*.svg, in the style of
docs/art.md, drawn with scripts/art/svgkit.py at the size each is drawn).

Three vessel rings ride on the heart, two of them carrying a badge with a
round (left) and a square (right) socket. Blue and red cables bring the
parts on their tags; a cable plugs only into a ring of its colour. The
button turns the heart 60 degrees; a ring finishing its third turn swaps
colour and cuts its cable. Prints where the sockets stand after each turn
(screen pixels), for the solving script.

    python3 scripts/build-heart-vessel.py"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, 'art'))
from heartart import draw_heart  # noqa: E402
from scenekit import Ids, board_camera, node, sprite  # noqa: E402
from svgkit import ACCENT, INK, Svg, backdrop, circle, disc, line, outline_width, piece, polygon, rect, shade, slot, swatch  # noqa: E402

ROOT = os.path.join(HERE, '..')
B = 'Mini_HeartBloodVessel'
G = 'Graphic/%s/' % B
PX = 72.0
HEART = (-1.8, 0.1)
START = -60          # the heart's authored turn; its turn targets are absolute
RADIUS = 2.3
SOCKET = 0.78        # a socket's distance from its badge's centre
BLUE, RED = ACCENT['blue'], ACCENT['red']
# Stations: heart-local angle, vessel phase, blue, the parts its badge wants (none: a bare ring).
STATIONS = [(150, 1, True, ['Drop', 'Bubble']), (270, 2, False, None), (30, 3, True, ['Spark', 'Drop'])]
# Cables: the part on its tag, blue, square plug (right-hand socket).
CABLES = [('Drop', True, False), ('Bubble', True, True), ('Spark', False, False), ('Drop', False, True)]


def rgb(hexs):
    return [round(int(hexs[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)] + [1]


def rotate(p, deg):
    a = math.radians(deg)
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))


def screen(p):
    return round(640 + p[0] * PX), round(360 - p[1] * PX)


def build_scene():
    ids = Ids(350000)
    root_id, game_id = ids(), ids()
    camera, mcam = board_camera(ids)
    heart_oid, heart_id, vessels_oid = ids(), ids(), ids()
    vessels, stations = [], []
    sockets_at = []
    for k, (angle, phase, blue, parts) in enumerate(STATIONS):
        at = (RADIUS * math.cos(math.radians(angle)), RADIUS * math.sin(math.radians(angle)))
        voi, vid, bo, ro = ids(), ids(), ids(), ids()
        vessels.append(node(ids, 'Vessel%d' % k, at, [{'type': 'HoldBloodVessel', 'id': vid, 'blueVessel': bo, 'redVessel': ro,
                                                       'onBlue': blue, 'vesselType': phase}],
                            [sprite(ids, 'Blue', G + 'RingBlue', (2.0, 2.0), 2, active=blue, oid=bo),
                             sprite(ids, 'Red', G + 'RingRed', (2.0, 2.0), 2, active=not blue, oid=ro)],
                            rot=-START, oid=voi))
        # Phase pips: how many turns this ring has made since its last colour swap.
        if parts is None:
            continue
        fig_oid, fig_id = ids(), ids()
        kids, part_ids = [sprite(ids, 'Badge', G + 'Badge', (1.3, 1.3), 3)], []
        for j, part in enumerate(parts):
            px = (-0.26 + 0.52 * j, 0)
            kids.append(sprite(ids, 'Want' + part, G + part + 'Faint', (0.45, 0.45), 4, pos=px))
            o = sprite(ids, part, G + part, (0.45, 0.45), 5, pos=px, active=False)
            kids.append(o)
            part_ids.append(o['id'])
        for side, dx, lr in (('Left', -SOCKET, False), ('Right', SOCKET, True)):
            link, inside = ids(), ids()
            kids.append(node(ids, side + 'Socket', (dx, 0), [
                {'type': 'BloodCableEnd', 'hold': vid, 'cableDir': side, 'LRCheck': lr, 'objShapeConLinkPoint': link,
                 'objShapeConEndPoint': inside}], [
                node(ids, 'Link', (0, 0), oid=link), node(ids, 'Inside', (0.04 if lr else -0.04, 0), oid=inside),
                sprite(ids, 'Look', G + ('SocketSquare' if lr else 'SocketRound'), (0.5, 0.5), 6)]))
            sockets_at.append(('%s%s' % (k, side), (at[0] + dx, at[1])))
        stations.append(node(ids, 'Figure%d' % k, at, [{'type': 'BloodResultCable', 'id': fig_id, 'objValue': part_ids,
                                                        'parentObj': fig_oid}], kids, oid=fig_oid))
    cable_ids, cables = [], []
    for i, (part, blue, square) in enumerate(CABLES):
        cid, shape_id, end_oid, end_id, drag_id = ids(), ids(), ids(), ids(), ids()
        cable_ids.append(end_id)
        anchor = (6.6, 3.0 - 1.5 * i)
        colour = 'Blue' if blue else 'Red'
        end = node(ids, 'End%d' % i, (-1.2, 0), [
            {'type': 'BoxCollider3D', 'size': [0.7, 0.7, 0.6]}, {'type': 'DragObject'},
            {'type': 'BloodCableStart', 'id': end_id, 'routine': heart_id, 'objDragPoint': drag_id, 'shapeCon': shape_id,
             'LRCheck': square, 'onBlue': blue, 'cableSound': {'sound': 'Sound/SFX/click'}}], [
            sprite(ids, 'Plug', G + ('PlugSquare' if square else 'PlugRound') + colour, (0.5, 0.5), 8),
            node(ids, 'Values', (0, 0), [], [node(ids, part, (0, 0))], oid=drag_id)])
        cables.append(node(ids, 'Cable%d' % i, anchor, [
            {'type': 'SpriteShape', 'id': shape_id, 'points': [[0, 0, 0], [-0.6, 0, 0], [-1.2, 0, 0]], 'width': 0.14,
             'color': rgb(BLUE if blue else RED)}], [
            sprite(ids, 'Reel', G + 'Reel' + colour, (0.9, 0.9), 4),
            sprite(ids, 'Tag', G + part, (0.42, 0.42), 5, pos=(0.05, 0.62))] + [end], oid=cid))
    heart = node(ids, 'Heart', HEART, [
        {'type': 'BloodHeartRotate', 'id': heart_id, 'cambase': game_id, 'vesselObj': vessels_oid, 'cableStarts': cable_ids,
         'rotateSound': {'sound': 'Sound/SFX/click'}}],
        [sprite(ids, 'Look', G + 'Heart', (4.4, 4.2), 1), node(ids, 'Vessels', (0, 0), [], vessels, oid=vessels_oid)] + stations,
        rot=START, oid=heart_oid)
    button = node(ids, 'TurnButton', (-6.6, -3.4), [
        {'type': 'BoxCollider3D', 'size': [1.2, 1.2, 0.6]},
        {'type': 'ClickObject', 'clickEvent': [{'target': heart_id, 'method': 'ClickRotate'}], 'clickSound': {'sound': 'Sound/SFX/click'}}],
        [sprite(ids, 'Look', G + 'TurnButton', (1.2, 1.2), 3)])
    children = [camera, sprite(ids, 'Backdrop', G + 'Backdrop', (1280 / PX, 720 / PX), -10), heart, button] + cables
    game = {'type': B, 'id': game_id, 'key': B, 'OnExitButton': True, 'OnCheckButton': True, 'minigameCamera': mcam,
            'vesselRoutine': heart_id, 'startDialogueKey': B + '_Start', 'startAssetName': 'MiniGames'}
    root = node(ids, B, (0, 0), [game], children, oid=root_id)
    scene = {'comment': 'Built by scripts/build-heart-vessel.py; edit it there.',
             'objects': [root, {'template': 'Templates/MiniGameTestStand'}]}
    with open(os.path.join(ROOT, 'assets/Scenes/%s.scene.json' % B), 'w') as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write('\n')
    for i, (part, blue, square) in enumerate(CABLES):
        print('cable', i, part, 'blue' if blue else 'red', 'square' if square else 'round', 'end at', screen((6.6 - 1.2, 3.0 - 1.5 * i)))
    for turn in range(3):
        for name, p in sockets_at:
            q = rotate(p, START - 60 * turn)
            print('turn', turn, 'socket', name, screen((HEART[0] + q[0], HEART[1] + q[1])))


# ---- pictures ----------------------------------------------------------------------

def save(name, w_units, h_units, draw):
    svg = Svg(w_units * PX, h_units * PX)
    draw(svg)
    svg.save(os.path.join(ROOT, 'assets/Resources', G + name + '.svg'))


def ring(svg, colour):
    c = svg.w / 2
    ow = outline_width(svg.w, svg.h)
    dark, light = shade(colour, -0.2), shade(colour, 0.2)
    svg.add(circle(c, c, svg.w * 0.47, INK), circle(c, c, svg.w * 0.45, colour), circle(c, c, svg.w * 0.3, INK),
            circle(c, c, svg.w * 0.285, dark))
    svg.add(circle(c - svg.w * 0.2, c - svg.w * 0.24, svg.w * 0.07, light, opacity=0.7))
    del ow


def badge(svg):
    disc(svg, 'paper')


def part_icon(svg, kind, faint):
    w = svg.w
    c = w / 2
    ow = outline_width(w, w)
    fill = {'Drop': ACCENT['red'], 'Bubble': ACCENT['white'], 'Spark': ACCENT['yellow']}[kind]
    ink = INK
    op = 0.3 if faint else None
    if kind == 'Drop':
        pts = [(c + w * 0.3 * math.sin(t) * (1 - math.cos(t)) * 0.9, w * 0.12 + w * 0.38 * (1 - math.cos(t)))
               for t in [i * math.pi / 24 for i in range(49)]]
        svg.add(polygon(pts, fill, ink, ow, opacity=op))
    elif kind == 'Bubble':
        svg.add(circle(c, c, w * 0.36, fill, ink, ow, opacity=op), circle(c - w * 0.12, c - w * 0.12, w * 0.08, swatch('stone')[1], opacity=op))
    else:
        bolt = [(c + w * 0.1, w * 0.06), (c - w * 0.22, c + w * 0.06), (c, c + w * 0.06), (c - w * 0.1, w * 0.94),
                (c + w * 0.22, c - w * 0.06), (c, c - w * 0.06)]
        svg.add(polygon(bolt, fill, ink, ow, opacity=op))


def socket(svg, square):
    w = svg.w
    ow = outline_width(w, w)
    if square:
        svg.add(rect(ow, ow, w - 2 * ow, w - 2 * ow, swatch('stone')[2], w * 0.12, INK, ow), rect(w * 0.3, w * 0.3, w * 0.4, w * 0.4, INK, w * 0.06))
    else:
        svg.add(circle(w / 2, w / 2, w / 2 - ow, swatch('stone')[2], INK, ow), circle(w / 2, w / 2, w * 0.2, INK))


def plug(svg, square, colour):
    w = svg.w
    ow = outline_width(w, w)
    if square:
        svg.add(rect(ow, ow, w - 2 * ow, w - 2 * ow, colour, w * 0.12, INK, ow), rect(w * 0.22, w * 0.2, w * 0.3, w * 0.18, shade(colour, 0.2), w * 0.05))
    else:
        svg.add(circle(w / 2, w / 2, w / 2 - ow, colour, INK, ow), circle(w * 0.38, w * 0.36, w * 0.13, shade(colour, 0.2)))


def reel(svg, colour):
    c = svg.w / 2
    disc(svg, 'wood')
    svg.add(circle(c, c, svg.w * 0.24, colour), circle(c, c, svg.w * 0.24, 'none', INK, outline_width(svg.w, svg.h)))


def turn_button(svg):
    x, y, w, h = piece(svg, 'orange', radius=svg.w * 0.2)
    cx, cy, r = svg.w / 2, svg.h / 2, svg.w * 0.24
    pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(-200, 70, 10)]
    svg.add(line(pts, ACCENT['white'], svg.w * 0.09))
    ex, ey = pts[-1]
    svg.add(polygon([(ex + svg.w * 0.12, ey - svg.w * 0.02), (ex - svg.w * 0.1, ey - svg.w * 0.08), (ex - svg.w * 0.02, ey + svg.w * 0.14)],
                    ACCENT['white']))


def build_pictures():
    save('Backdrop', 1280 / PX, 720 / PX, lambda svg: backdrop(svg, 'wall', floor=0.82))
    save('Heart', 4.4, 4.2, draw_heart)
    save('RingBlue', 2.0, 2.0, lambda svg: ring(svg, BLUE))
    save('RingRed', 2.0, 2.0, lambda svg: ring(svg, RED))
    save('Badge', 1.3, 1.3, badge)
    for kind in ('Drop', 'Bubble', 'Spark'):
        save(kind, 0.45, 0.45, lambda svg, k=kind: part_icon(svg, k, False))
        save(kind + 'Faint', 0.45, 0.45, lambda svg, k=kind: part_icon(svg, k, True))
    save('SocketRound', 0.5, 0.5, lambda svg: socket(svg, False))
    save('SocketSquare', 0.5, 0.5, lambda svg: socket(svg, True))
    for colour, hexs in (('Blue', BLUE), ('Red', RED)):
        save('PlugRound' + colour, 0.5, 0.5, lambda svg, c=hexs: plug(svg, False, c))
        save('PlugSquare' + colour, 0.5, 0.5, lambda svg, c=hexs: plug(svg, True, c))
        save('Reel' + colour, 0.9, 0.9, lambda svg, c=hexs: reel(svg, c))
    save('TurnButton', 1.2, 1.2, turn_button)


if __name__ == '__main__':
    build_scene()
    build_pictures()
