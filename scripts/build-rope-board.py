#!/usr/bin/env python3
"""Builds the rope grid board: its scene (assets/Scenes/Mini_Rope.scene.json)
and its pictures (assets/Resources/Graphic/Mini_Rope/*.svg, in the style of
docs/art.md, drawn with scripts/art/svgkit.py at the size each is drawn).

Each stage is written as rows of posts, top row first, one token a post:
  .   plain post          |  plain, passable along its column only
  -   plain, along its row only
  1-3 drag post of that colour (1 red, 2 blue, 3 yellow)
  S1> start post of colour 1 leaving right (> < ^ v), E1 end post of colour 1
  X12 crossing drag post: vertical colour 1, horizontal colour 2
Colour 0 is the plain hemp a post holds before a rope is drawn into it.

    python3 scripts/build-rope-board.py"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, 'art'))
from scenekit import Ids, board_camera, node, sprite  # noqa: E402
from svgkit import ACCENT, GLOW, INK, Svg, backdrop, circle, disc, line, outline_width, pips, polygon, rect, shade, slot, swatch  # noqa: E402

ROOT = os.path.join(HERE, '..')
B = 'Mini_Rope'
G = 'Graphic/%s/' % B
PX = 72.0
CELL = 0.8                  # world units a grid cell; posts stand two cells apart
ROPE_W = 0.3 * CELL         # rope thickness
CENTRE = (0.0, 0.3)         # the board's centre in world units
COLOURS = {0: '#C9B78F', 1: ACCENT['red'], 2: ACCENT['blue'], 3: ACCENT['yellow']}
WAYS = {'^': 'Top', 'v': 'Down', '<': 'Left', '>': 'Right'}
TURN = {'Top': 0, 'Left': 90, 'Down': 180, 'Right': 270}

STAGES = [
    ['.12',
     '...',
     '1.2'],
    ['S1> .  .  .',
     'S2v |  3  3',
     '.  X12 -  .',
     'E1 .  E2 .'],
]


def parse(token):
    """The layout node and the look of one post token."""
    n = {}
    if token in ('|', '-', '.'):
        n.update({'|': {'VerticalLink': True}, '-': {'HorizonLink': True}, '.': {}}[token])
        look = {'|': 'PegVertical', '-': 'PegHorizontal', '.': 'Peg'}[token]
        return n, look, None
    if token[0] == 'X':
        n.update(DragPoint=True, BothLink=True, verticalImage=int(token[1]), horizonImage=int(token[2]))
        return n, 'Cross_%s_%s' % (token[1], token[2]), None
    mark = None
    if token[0] == 'S':
        n.update(StartPoint=True, openWay=WAYS[token[2]])
        mark = ('StartMark', TURN[WAYS[token[2]]])
        token = token[1]
    elif token[0] == 'E':
        n.update(EndPoint=True)
        mark = ('EndMark', None)
        token = token[1]
    n.update(DragPoint=True, linkImage=int(token))
    return n, 'Post_%s' % token, mark


def stage_object(ids, s, rows, game_id):
    grid = [r.split() if ' ' in r else list(r) for r in rows]
    h, w = len(grid), len(grid[0])
    cells_w, cells_h = 2 * w - 1, 2 * h - 1
    origin = (CENTRE[0] - cells_w * CELL / 2, CENTRE[1] - cells_h * CELL / 2)
    stage_oid, stage_id = ids(), ids()
    grid_oid, layout_id, grid_id = ids(), ids(), ids()
    links_oid, links_id = ids(), ids()
    level_oid, level_id = ids(), ids()
    posts, ropes, nodes = [], [], []
    for r, row in enumerate(grid):
        j = h - 1 - r
        for i, token in enumerate(row):
            layout, look, mark = parse(token)
            cx, cy = (2 * i + 0.5) * CELL, (2 * j + 0.5) * CELL
            pid, bid = ids(), ids()
            corner = None if layout.get('BothLink') else ids()
            glow = ids()
            big = layout.get('DragPoint')
            d = (1.05 if big else 0.7) * CELL
            kids = [sprite(ids, 'Look', G + look, (d, d), 4),
                    sprite(ids, 'Held', G + 'Glow', (1.5 * CELL, 1.5 * CELL), 3, active=False, oid=glow)]
            if corner:
                kids.append(sprite(ids, 'Corner', G + 'Corner_0_0', (1.2 * CELL, 1.2 * CELL), 5, active=False, oid=corner))
            if mark:
                kids.append(sprite(ids, mark[0], G + mark[0], (1.3 * CELL, 1.3 * CELL), 6, rot=mark[1]))
            block = {'type': 'RopeBlock', 'id': bid, 'objPushBack': glow}
            if corner:
                block['objConnect'] = corner
            calls = {e: [{'target': bid, 'method': m}] for e, m in
                     (('pressEvent', 'PressBlock'), ('overEvent', 'OverBlock'), ('releaseEvent', 'ReleaseBlock'))}
            comps = [block, {'type': 'BoxCollider3D', 'size': [2 * CELL, 2 * CELL, 0.2]},
                     dict({'type': 'ClickObject', 'IsClickSound': True}, **calls)]
            posts.append(node(ids, 'Post_%d_%d' % (i, j), (cx, cy), comps, kids, oid=pid))
            nodes.append(node(ids, 'Node_%d_%d' % (i, j), (cx, cy), [dict({'type': 'RopeBridge'}, **layout)]))
            for di, dj, rot in ((1, 0, None), (0, 1, 90)):
                if i + di < w and j + dj < h:
                    mx, my = (2 * i + di + 0.5) * CELL, (2 * j + dj + 0.5) * CELL
                    ropes.append(node(ids, 'Rope_%d_%d' % (2 * i + di, 2 * j + dj), (mx, my),
                                      [{'type': 'SpriteRenderer', 'sprite': G + 'Rope_0', 'sortingOrder': 2}, {'type': 'LinkRope'}],
                                      scale=(2 * CELL, ROPE_W), rot=rot, active=False))
    colours = sorted(COLOURS)
    links = node(ids, 'Links', (0, 0), [{'type': 'LinkGrid', 'id': links_id, 'stageGrid': layout_id,
                                         'linkImage': [G + 'Rope_%d' % c for c in colours]}], ropes, oid=links_oid)
    level = node(ids, 'Level', (0, 0), [{'type': 'RopeLevel', 'id': level_id, 'stageGrid': layout_id}], nodes, oid=level_oid)
    grid_obj = node(ids, 'Grid', origin, [
        {'type': 'GridLayout', 'id': layout_id, 'cellSize': [CELL, CELL, 0]},
        {'type': 'RopeGrid', 'id': grid_id, 'stageGrid': layout_id, 'linkGrid': links_id, 'ropeLevel': level_id,
         'connectImage': [G + 'Corner_%d_%d' % (c, k) for c in colours for k in range(4)]}],
        posts + [links, level], oid=grid_oid)
    side = max(cells_w, cells_h) * CELL + 1.2 * CELL
    board = sprite(ids, 'Board', G + 'Board', (side, side), 0, pos=CENTRE)
    mark = sprite(ids, 'StageMark', G + 'StageMark_%d_%d' % (s, len(STAGES)), (0.5 * len(STAGES) + 0.3, 0.5), 1,
                  pos=(CENTRE[0], CENTRE[1] + side / 2 + 0.45))
    stage = node(ids, 'Stage%d' % s, (0, 0), [{'type': 'RopeStage', 'id': stage_id, 'ropeGrid': grid_id, 'ropeBase': game_id}],
                 [board, mark, grid_obj], oid=stage_oid)
    return stage, stage_id


def build_scene():
    ids = Ids(310000)
    root_id, game_id = ids(), ids()
    camera, mcam = board_camera(ids)
    children = [camera, sprite(ids, 'Backdrop', G + 'Backdrop', (1280 / PX, 720 / PX), -10)]
    stage_ids = []
    for s, rows in enumerate(STAGES):
        obj, sid = stage_object(ids, s, rows, game_id)
        children.append(obj)
        stage_ids.append(sid)
    game = {'type': 'Mini_Rope', 'id': game_id, 'key': B, 'OnExitButton': True, 'minigameCamera': mcam,
            'ropeStages': stage_ids, 'startDialogueKey': B + '_Start', 'startAssetName': 'MiniGames'}
    root = node(ids, B, (0, 0), [game], children, oid=root_id)
    scene = {'comment': 'Built by scripts/build-rope-board.py; edit it there.',
             'objects': [root, {'template': 'Templates/MiniGameTestStand'}]}
    with open(os.path.join(ROOT, 'assets/Scenes/%s.scene.json' % B), 'w') as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write('\n')


# ---- pictures ----------------------------------------------------------------------

def px(units):
    return units * PX


def save(name, w, h, draw):
    svg = Svg(w, h)
    draw(svg)
    svg.save(os.path.join(ROOT, 'assets/Resources', G + name + '.svg'))


def peg(svg, groove=None):
    c, r = svg.w / 2, svg.w * 0.42
    disc(svg, 'brass', r=r)
    ow = outline_width(svg.w, svg.h)
    dark = swatch('wood')[2]
    if groove == 'v':
        svg.add(line([(c, c - r * 0.55), (c, c + r * 0.55)], shade(dark, -0.2), ow * 1.6))
    elif groove == 'h':
        svg.add(line([(c - r * 0.55, c), (c + r * 0.55, c)], shade(dark, -0.2), ow * 1.6))


def colour_post(svg, k):
    c = svg.w / 2
    base = COLOURS[k]
    ow = outline_width(svg.w, svg.h)
    r = svg.w * 0.44
    svg.add(circle(c, c, r, shade(base, -0.2)), circle(c - ow * 0.4, c - ow * 0.4, r - ow * 0.6, base),
            circle(c - r * 0.3, c - r * 0.35, r * 0.3, shade(base, 0.2), opacity=0.6), circle(c, c, r, 'none', INK, ow))
    # The count of dots tells the colours apart without colour.
    svg.add(pips(k, c, c, r * 1.2, ACCENT['white']))


def cross_post(svg, v, h):
    w = svg.w
    ow = outline_width(w, w)
    m = ow / 2 + w * 0.06
    svg.add(rect(m, m, w - 2 * m, w - 2 * m, swatch('wood')[0], w * 0.16))
    band = w * 0.3
    svg.add(rect((w - band) / 2, m, band, w - 2 * m, COLOURS[v], 0), rect(m, (w - band) / 2, w - 2 * m, band, COLOURS[h], 0))
    svg.add(pips(v, w / 2, m + w * 0.14, w * 0.3, ACCENT['white']), pips(h, m + w * 0.14, w / 2, w * 0.3, ACCENT['white']))
    svg.add(rect(m, m, w - 2 * m, w - 2 * m, 'none', w * 0.16, INK, ow))


def rope(svg, k):
    w, h = svg.w, svg.h
    base = COLOURS[k]
    dark = shade(base, -0.2)
    svg.add(rect(0, 0, w, h, INK, h / 2), rect(h * 0.12, h * 0.12, w - h * 0.24, h * 0.76, base, h * 0.38))
    # Twist marks along the rope.
    step = h * 0.9
    x = h * 0.5
    while x < w - h * 0.5:
        svg.add(line([(x, h * 0.2), (x + h * 0.4, h * 0.8)], dark, h * 0.16))
        x += step


def corner(svg, k, shape):
    # Down-right, right-up, up-left, left-down: the rope bends round the peg on those two sides.
    start = {0: 0, 1: 270, 2: 180, 3: 90}[shape]
    c = svg.w / 2
    rr = svg.w * 0.36
    pts = [(c + rr * math.cos(math.radians(a)), c + rr * math.sin(math.radians(a))) for a in range(start, start + 91, 10)]
    t = px(ROPE_W)
    svg.add(line(pts, INK, t), line(pts, COLOURS[k], t * 0.72))


def glow(svg):
    c = svg.w / 2
    svg.add(circle(c, c, svg.w * 0.46, GLOW, opacity=0.55), circle(c, c, svg.w * 0.34, GLOW, opacity=0.5))


def start_mark(svg):
    # An arrowhead beside the post on the side its rope must leave (drawn pointing up, turned by the scene).
    c = svg.w / 2
    ow = outline_width(svg.w, svg.h)
    tip, base_y, half = svg.h * 0.02, svg.h * 0.16, svg.w * 0.14
    svg.add(polygon([(c, tip), (c + half, base_y), (c - half, base_y)], ACCENT['white'], INK, ow))


def end_mark(svg):
    c = svg.w / 2
    ow = outline_width(svg.w, svg.h)
    svg.add(circle(c, c, svg.w * 0.43, 'none', INK, ow * 2.4), circle(c, c, svg.w * 0.43, 'none', swatch('brass')[1], ow * 1.2))


def stage_mark(svg, s, n):
    x0 = svg.w / 2 - (n - 1) * svg.h * 0.5
    for i in range(n):
        filled = i <= s
        svg.add(circle(x0 + i * svg.h, svg.h / 2, svg.h * 0.3, swatch('brass')[1] if filled else swatch('wall')[2], INK,
                       outline_width(svg.h, svg.h)))


def build_pictures():
    save('Backdrop', 1280, 720, lambda svg: backdrop(svg, 'wall', floor=0.82))
    side = px(8.2 * CELL)
    save('Board', side, side, lambda svg: slot(svg, 'wood', radius=svg.w * 0.04))
    post = px(1.05 * CELL)
    plain = px(0.7 * CELL)
    save('Peg', plain, plain, lambda svg: peg(svg))
    save('PegVertical', plain, plain, lambda svg: peg(svg, 'v'))
    save('PegHorizontal', plain, plain, lambda svg: peg(svg, 'h'))
    for k in (1, 2, 3):
        save('Post_%d' % k, post, post, lambda svg, k=k: colour_post(svg, k))
    save('Cross_1_2', post, post, lambda svg: cross_post(svg, 1, 2))
    for k in COLOURS:
        save('Rope_%d' % k, px(2 * CELL), px(ROPE_W), lambda svg, k=k: rope(svg, k))
        for shape in range(4):
            save('Corner_%d_%d' % (k, shape), px(1.2 * CELL), px(1.2 * CELL), lambda svg, k=k, s=shape: corner(svg, k, s))
    save('Glow', px(1.5 * CELL), px(1.5 * CELL), glow)
    save('StartMark', px(1.3 * CELL), px(1.3 * CELL), start_mark)
    save('EndMark', px(1.3 * CELL), px(1.3 * CELL), end_mark)
    for s in range(len(STAGES)):
        save('StageMark_%d_%d' % (s, len(STAGES)), px(0.5 * len(STAGES) + 0.3), px(0.5), lambda svg, s=s: stage_mark(svg, s, len(STAGES)))


if __name__ == '__main__':
    build_scene()
    build_pictures()
