#!/usr/bin/env python3
"""Builds the scenes of the cell boards (light-up board, pipe-count board,
number paths) as assets/Scenes/Mini_<Name>.scene.json, and draws their
pictures in the style of docs/art.md at the size each is drawn (72 pixels a
world unit). Board layouts are checked here against their rules, so a scene
that cannot be solved is never written.

    python3 scripts/build-cell-boards.py"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, 'art'))
from svgkit import ACCENT, GLOW, INK, Svg, backdrop, circle, disc, ellipse, glyph_text, line, outline_width, piece, rect, shade, slot, swatch  # noqa: E402

_spec = importlib.util.spec_from_file_location('connection_boards', os.path.join(HERE, 'build-connection-boards.py'))
conn = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(conn)
Ids, camera, write_scene, world, PX = conn.Ids, conn.camera, conn.write_scene, conn.world, conn.PX
ROOT = os.path.join(HERE, '..')
WHITE = ACCENT['white']


def draw(path, w_units, h_units, fn):
    """Writes the picture `path` drawn at its on-screen size."""
    svg = Svg(w_units * PX, h_units * PX)
    fn(svg)
    svg.save(os.path.join(ROOT, 'assets/Resources', path + '.svg'))


def sprite_obj(ids, name, pos, scale, path, order=1, active=True, comps=(), children=(), rot=None):
    o = {'id': ids(), 'name': name, 'position': list(pos), 'scale': [scale[0], scale[1], 1],
         'components': [{'type': 'SpriteRenderer', 'id': ids(), 'sprite': path, 'sortingOrder': order}] + list(comps)}
    if rot is not None: o['rotation'] = [0, 0, rot]
    if not active: o['active'] = False
    if children: o['children'] = list(children)
    return o


def call(target, method, arg=None):
    c = {'target': target, 'method': method}
    if arg is not None: c['arg'] = arg
    return [c]


def backdrop_obj(ids, board, material='wall'):
    draw(f'Graphic/{board}/Backdrop', 1280 / PX, 720 / PX, lambda svg: backdrop(svg, material, floor=0.84))
    return sprite_obj(ids, 'Backdrop', (0, 0, 2), (1280 / PX, 720 / PX), f'Graphic/{board}/Backdrop', order=-10)


def digit_pictures(board, w, h, material='stone'):
    """Ten digit plates 0..9; returns their paths."""
    paths = []
    for n in range(10):
        p = f'Graphic/{board}/Digit{n}'

        def f(svg, n=n):
            x, y, iw, ih = piece(svg, material, radius=svg.w * 0.1, shadow=False)
            svg.add(glyph_text(str(n), svg.w / 2, svg.h / 2, svg.h * 0.55, WHITE, sw=svg.h * 0.09))
        draw(p, w, h, f)
        paths.append(p)
    return paths


def start_line(key, texts):
    """Puts the board's start line (and the row that ends it) into the shared
    table, at its end unless the key is already there."""
    import json
    p = os.path.join(ROOT, 'assets/Resources/Dialogue/MiniGames.json')
    table = json.load(open(p))
    rows = table['Speech_List']
    line_row = {'key': key, 'actionType': 'Dialogue', 'dialogueType': 'Narration', 'narrationSpeed': 0.02, 'startFadeTime': 0,
                'endFadeTime': 0, 'textList': texts}
    end_row = {'actionType': 'Dialogue', 'dialogueType': 'None', 'exitCheck': True, 'posCheck': [False] * 5}
    at = next((i for i, r in enumerate(rows) if r.get('key') == key), None)
    if at is None: rows.extend([line_row, end_row])
    else: rows[at] = line_row
    with open(p, 'w') as f:
        f.write(json.dumps(table, indent=1, ensure_ascii=False))


# ---- the light-up board -------------------------------------------------------------

LIGHT_DIRS = [(0, 1), (1, 1), (1, 0), (1, -1), (0, -1), (-1, -1), (-1, 0), (-1, 1)]


def light_tap(w, h, lit, c):
    new = set(lit) | {c}
    for dx, dy in LIGHT_DIRS:
        n, o = (c[0] + dx, c[1] + dy), (c[0] - dx, c[1] - dy)
        if n in lit and 0 <= o[0] < w and 0 <= o[1] < h and o not in lit:
            new.add(o)
    return new


OTHELLO = {'w': 4, 'h': 4, 'start': [(0, 0), (0, 1), (1, 3)], 'taps': 8,
           'answer': [(0, 2), (3, 2), (2, 2), (2, 1), (2, 3)]}
OTHELLO_ORIGIN = (-3.4, -2.1)
OTHELLO_PITCH = 1.2


def othello_cell_px(x, y):
    wx = OTHELLO_ORIGIN[0] + OTHELLO_PITCH * (x + 0.5)
    wy = OTHELLO_ORIGIN[1] + OTHELLO_PITCH * (y + 0.5)
    return round(640 + PX * wx), round(360 - PX * wy)


def build_othello():
    B = 'Mini_AldricOthello'
    G = f'Graphic/{B}/'
    o = OTHELLO
    lit = set(o['start'])
    for c in o['answer']:
        lit = light_tap(o['w'], o['h'], lit, c)
    assert len(lit) == o['w'] * o['h'] and len(o['answer']) <= o['taps'], 'the light-up answer does not solve it'
    ids = Ids(80000)
    root_id, game_id = ids(), ids()
    cam = camera(ids)
    cam_id = cam['components'][1]['id']
    grid_obj, grid_id, layout_id = ids(), ids(), ids()
    cell = OTHELLO_PITCH * 0.92

    def cell_art(svg, on):
        if on:
            x, y, iw, ih = piece(svg, 'yellow', radius=svg.w * 0.14)
            svg.add(circle(svg.w / 2, svg.h / 2, svg.w * 0.3, GLOW, opacity=0.7),
                    circle(svg.w / 2, svg.h / 2, svg.w * 0.16, WHITE, INK, outline_width(svg.w, svg.h)))
        else:
            slot(svg, 'stone', radius=svg.w * 0.14)
            svg.add(circle(svg.w / 2, svg.h / 2, svg.w * 0.16, shade(swatch('stone')[2], -0.15), INK, outline_width(svg.w, svg.h) * 0.7))
    draw(G + 'Cell', cell, cell, lambda svg: cell_art(svg, False))
    draw(G + 'CellOn', cell, cell, lambda svg: cell_art(svg, True))
    cells = []
    for y in range(o['h']):
        for x in range(o['w']):
            cid, bid, on_id = ids(), ids(), ids()
            on = sprite_obj(ids, 'On', (0, 0, -0.01), (1, 1), G + 'CellOn', order=3)
            on['id'] = on_id
            obj = sprite_obj(ids, f'Cell{x}{y}', (OTHELLO_PITCH * (x + 0.5), OTHELLO_PITCH * (y + 0.5), 0), (cell, cell), G + 'Cell', order=2,
                             comps=[{'type': 'BoxCollider3D', 'size': [1, 1, 0.2]},
                                    {'type': 'OthelloBlock', 'id': bid, 'stageGrid': layout_id, 'objBlockOn': on_id,
                                     'IsStartBlock': (x, y) in o['start']},
                                    {'type': 'ClickObject', 'clickEvent': call(bid, 'ClickBlock')},
                                    {'type': 'TweenAnimation', 'kind': 'PunchScale', 'endValue': [0.12, 0.12, 0], 'duration': 0.25,
                                     'autoPlay': False}],
                             children=[on])
            obj['id'] = cid
            cells.append(obj)
    gw = OTHELLO_PITCH * o['w']
    draw(G + 'Tray', gw + 0.5, gw + 0.5, lambda svg: slot(svg, 'wood', radius=svg.w * 0.04))
    tray = sprite_obj(ids, 'Tray', (OTHELLO_ORIGIN[0] + gw / 2, OTHELLO_ORIGIN[1] + gw / 2, 0.5), (gw + 0.5, gw + 0.5), G + 'Tray', order=0)
    trail_id = ids()
    trail = {'id': trail_id, 'name': 'Trail', 'position': [0, 0, -0.5],
             'components': [{'type': 'TrailRenderer', 'time': 0.45, 'width': 0.22, 'color': [1, 0.85, 0.54, 0.7], 'emitting': False,
                             'sortingOrder': 6}]}
    grid = {'id': grid_obj, 'name': 'Board', 'position': [OTHELLO_ORIGIN[0], OTHELLO_ORIGIN[1], 0],
            'components': [{'type': 'GridLayout', 'id': layout_id, 'cellSize': [OTHELLO_PITCH, OTHELLO_PITCH, 0]},
                           {'type': 'OthelloGrid', 'id': grid_id, 'clearInput': o['taps'], 'aldricOthello': game_id, 'objTrail': trail_id}],
            'children': cells}
    # The taps-left counter: two digit plates on a brass frame, a finger mark above.
    digits = digit_pictures(B, 0.9, 1.3)
    dx, dy = 3.9, 0.7
    draw(G + 'CounterFrame', 2.6, 2.9, lambda svg: piece(svg, 'brass', radius=svg.w * 0.08))

    def finger(svg):
        ow = outline_width(svg.w, svg.h)
        svg.add(circle(svg.w / 2, svg.h / 2, svg.w * 0.34, 'none', WHITE, ow * 1.6),
                circle(svg.w / 2, svg.h / 2, svg.w * 0.12, WHITE))
    draw(G + 'TapMark', 0.7, 0.7, finger)
    tens_sr, units_sr = ids(), ids()
    counter = [sprite_obj(ids, 'CounterFrame', (dx, dy, 0.4), (2.6, 2.9), G + 'CounterFrame', order=0),
               sprite_obj(ids, 'TapMark', (dx, dy + 0.95, 0.3), (0.7, 0.7), G + 'TapMark', order=1)]
    for name, x, sr in (('Tens', dx - 0.5, tens_sr), ('Units', dx + 0.5, units_sr)):
        num_id = ids()
        d = {'id': ids(), 'name': name, 'position': [x, dy - 0.35, 0.3], 'scale': [0.9, 1.3, 1],
             'components': [{'type': 'SpriteRenderer', 'id': sr, 'sprite': digits[0], 'sortingOrder': 1},
                            {'type': 'OthelloNumber', 'id': num_id, 'numbers': digits, 'spriteRenderer': sr}]}
        counter.append(d)
        if name == 'Tens': tens_id = num_id
        else: units_id = num_id
    grid['components'][1]['TenNumber'] = tens_id
    grid['components'][1]['Number'] = units_id
    children = [cam, backdrop_obj(ids, B), tray, grid, trail] + counter
    board = {'id': root_id, 'name': B, 'components': [
        {'type': B, 'id': game_id, 'key': B, 'OnExitButton': True, 'minigameCamera': cam_id, 'othelloGrid': grid_id,
         'startDialogueKey': B + '_Start', 'startAssetName': 'MiniGames'}], 'children': children}
    write_scene(B, 'Light-up board: a tap lights a cell, and a lit neighbour with a dark cell opposite lights that one too; '
                'every cell lit within the taps solves it. Built by scripts/build-cell-boards.py.', board)
    start_line(B + '_Start', [
        '칸을 눌러 불을 켜세요. 켜진 칸과 꺼진 칸 사이를 누르면 빛이 건너갑니다. 정해진 횟수 안에 모든 칸을 켜세요.',
        'Tap a cell to light it; tapping between a lit cell and a dark one carries the light across. Light every cell within the taps left.',
        'マスを押して灯そう。灯ったマスと暗いマスの間を押すと光が渡る。残りの回数で全マスを灯そう。',
        '点击格子把它点亮；点在亮格和暗格之间，光会传过去。在剩余次数内点亮所有格子。'])
    print('  answer taps:', ' '.join('%d,%d' % othello_cell_px(*c) for c in o['answer']))


if __name__ == '__main__':
    build_othello()
