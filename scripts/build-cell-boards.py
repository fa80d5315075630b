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


# ---- the pipe-count board ----------------------------------------------------------

def pipe_count(block, tiles, bounds):
    """The straight pipes in line with `block` (tiles: position -> type); None when a stopper darkens it."""
    top, left, bottom, right = bounds
    now = 0
    for dx, dy, bound, vert in ((0, 1, top, True), (0, -1, bottom, True), (-1, 0, left, False), (1, 0, right, False)):
        dis = abs((block[1] if vert else block[0]) - bound)
        if dis < 1: continue
        temp = 0
        for e in range(1, int(dis) + 1):
            t = tiles.get((block[0] + dx * e, block[1] + dy * e))
            if t is None: continue
            if t == (1 if vert else 0): temp += 1
            elif t == (0 if vert else 1): break
            elif t == 2:
                if temp + 1 == e: return None
                break
        now += temp
    return now


# Blocks want their numbers; the stopper darkens what it touches; the pipes start
# as authored and the answer turns the five listed once each.
PIPES = {'size': 4, 'blocks': {(3, 3): 2, (0, 2): 4, (2, 3): 4}, 'stopper': (1, 1),
         'start': {(0, 1): 0, (1, 3): 1, (2, 0): 0, (3, 0): 0, (1, 2): 0, (3, 1): 0, (2, 1): 0, (0, 3): 1, (0, 0): 1, (2, 2): 0,
                   (1, 0): 1, (3, 2): 1},
         'answer': [(0, 1), (1, 3), (2, 0), (2, 1), (2, 2)]}
PIPE_PITCH = 1.3
PIPE_ORIGIN = (-2.75, -1.65)


def pipe_cell_px(x, y):
    return round(640 + PX * (PIPE_ORIGIN[0] + PIPE_PITCH * x)), round(360 - PX * (PIPE_ORIGIN[1] + PIPE_PITCH * y))


def build_coffin():
    B = 'Mini_Coffin1'
    G = f'Graphic/{B}/'
    P = PIPES
    n = P['size']
    bounds = (n - 1, 0, 0, n - 1)

    def tiles_of(types):
        t = dict(types)
        t[P['stopper']] = 2
        return t
    start = tiles_of(P['start'])
    solved = dict(P['start'])
    for c in P['answer']: solved[c] = 1 - solved[c]
    assert all(pipe_count(b, tiles_of(solved), bounds) == want for b, want in P['blocks'].items()), 'the pipe answer does not solve it'
    assert not all(pipe_count(b, start, bounds) == want for b, want in P['blocks'].items()), 'the pipe board starts solved'
    ids = Ids(81000)
    root_id, game_id = ids(), ids()
    cam = camera(ids)
    cam_id = cam['components'][1]['id']
    routine_id = ids()
    board_id, pipes_obj, blocks_obj = ids(), ids(), ids()
    tile = 1.0  # the board object's scale makes it PIPE_PITCH on screen
    side = PIPE_PITCH * 0.96

    def pipe_art(svg):
        slot(svg, 'stone', radius=svg.w * 0.1)
        ow = outline_width(svg.w, svg.h)
        base, light, dark = swatch('brass')
        y0, hh = svg.h * 0.34, svg.h * 0.32
        svg.add(rect(0, y0, svg.w, hh, dark, 0), rect(0, y0, svg.w, hh * 0.8, base, 0),
                rect(0, y0 + hh * 0.12, svg.w, hh * 0.22, light, 0, opacity=0.7),
                rect(0, y0, svg.w, ow, INK, 0), rect(0, y0 + hh - ow, svg.w, ow, INK, 0))
        for x in (svg.w * 0.12, svg.w * 0.88):
            svg.add(rect(x - svg.w * 0.05, y0 - svg.h * 0.05, svg.w * 0.1, hh + svg.h * 0.1, base, svg.w * 0.02, INK, ow * 0.8))
    draw(G + 'Pipe', side, side, pipe_art)

    def stopper_art(svg):
        x, y, iw, ih = piece(svg, 'stone', radius=svg.w * 0.1)
        ow = outline_width(svg.w, svg.h)
        r = svg.w * 0.26
        svg.add(circle(svg.w / 2, svg.h / 2, r, ACCENT['red'], INK, ow),
                rect(svg.w / 2 - r * 0.7, svg.h / 2 - r * 0.18, r * 1.4, r * 0.36, WHITE, r * 0.1))
    draw(G + 'Stopper', side, side, stopper_art)

    def block_art(svg, num, lit):
        if lit:
            svg.add(circle(svg.w / 2, svg.h / 2, svg.w * 0.48, GLOW, opacity=0.6))
        cx, cy, r = disc(svg, 'yellow' if lit else 'stone', r=svg.w * 0.4)
        svg.add(glyph_text(str(num), cx, cy, svg.h * 0.42, INK if lit else WHITE, sw=svg.h * 0.08))
    pipes, blocks = [], []
    for (x, y), kind in sorted(P['start'].items()):
        pid, info_id, type_id = ids(), ids(), ids()
        o = sprite_obj(ids, f'Pipe{x}{y}', (x * tile, y * tile, 0), (side / PIPE_PITCH, side / PIPE_PITCH), G + 'Pipe', order=2,
                       rot=90 if kind == 1 else 0,
                       comps=[{'type': 'BoxCollider3D', 'size': [1, 1, 0.2]},
                              {'type': 'TileTypeInfo', 'id': type_id, 'tileType': kind},
                              {'type': 'PipeInfo', 'id': info_id, 'coffin': game_id, 'routine': routine_id, 'pipeType': type_id,
                               'pipeSound': {'sound': 'Sound/SFX/click'}},
                              {'type': 'ClickObject', 'clickEvent': call(info_id, 'ClickPipe')}])
        o['id'] = pid
        pipes.append(o)
    sx, sy = P['stopper']
    pipes.append(sprite_obj(ids, 'Stopper', (sx * tile, sy * tile, 0), (side / PIPE_PITCH, side / PIPE_PITCH), G + 'Stopper', order=2,
                            comps=[{'type': 'TileTypeInfo', 'tileType': 2}]))
    for (x, y), want in sorted(P['blocks'].items()):
        on_path, off_path = G + f'Block{want}On', G + f'Block{want}Off'
        draw(on_path, side, side, lambda svg, w=want: block_art(svg, w, True))
        draw(off_path, side, side, lambda svg, w=want: block_art(svg, w, False))
        lit = pipe_count((x, y), start, bounds) == want
        on, off = ids(), ids()
        on_o = sprite_obj(ids, 'On', (0, 0, -0.01), (side / PIPE_PITCH, side / PIPE_PITCH), on_path, order=3, active=lit)
        on_o['id'] = on
        off_o = sprite_obj(ids, 'Off', (0, 0, -0.01), (side / PIPE_PITCH, side / PIPE_PITCH), off_path, order=3, active=not lit)
        off_o['id'] = off
        blocks.append({'id': ids(), 'name': f'Block{x}{y}', 'position': [x * tile, y * tile, 0], 'components': [
            {'type': 'PipeNumBlock', 'routine': routine_id, 'lightOn': on, 'lightOff': off, 'clearCount': want, 'tileObj': pipes_obj,
             'lightSound': {'sound': 'Sound/SFX/success'}, 'lightOnCheck': lit}], 'children': [on_o, off_o]})
    span = PIPE_PITCH * (n - 1)
    draw(G + 'Tray', span + 1.8, span + 1.8, lambda svg: slot(svg, 'wood', radius=svg.w * 0.04))
    tray = sprite_obj(ids, 'Tray', (PIPE_ORIGIN[0] + span / 2, PIPE_ORIGIN[1] + span / 2, 0.5), (span + 1.8, span + 1.8), G + 'Tray', order=0)
    board = {'id': board_id, 'name': 'Board', 'position': [PIPE_ORIGIN[0], PIPE_ORIGIN[1], 0], 'scale': [PIPE_PITCH, PIPE_PITCH, 1],
             'components': [{'type': 'PipeRoutine', 'id': routine_id, 'coffin': game_id, 'maxTop': n - 1, 'maxLeft': 0, 'maxBottom': 0,
                             'maxRight': n - 1, 'blockObj': blocks_obj}],
             'children': [{'id': pipes_obj, 'name': 'Pipes', 'components': [], 'children': pipes},
                          {'id': blocks_obj, 'name': 'Blocks', 'components': [], 'children': blocks}]}
    root = {'id': root_id, 'name': B, 'components': [
        {'type': B, 'id': game_id, 'key': B, 'OnExitButton': True, 'OnCheckButton': True, 'minigameCamera': cam_id,
         'pipeObj': pipes_obj, 'blockObj': blocks_obj, 'routine': routine_id,
         'startDialogueKey': B + '_Start', 'startAssetName': 'MiniGames'}],
        'children': [cam, backdrop_obj(ids, B, 'stone'), tray, board]}
    write_scene(B, 'Pipe-count board: a tap turns a pipe a quarter turn; each lamp lights when the straight pipes in line with it '
                '(upright above and below, level left and right) add up to its number. Built by scripts/build-cell-boards.py.', root)
    start_line(B + '_Start', [
        '관을 눌러 돌리세요. 각 등은 위아래의 세로 관과 좌우의 가로 관 수가 적힌 숫자와 같을 때 켜집니다. 모두 켜고 확인을 누르세요.',
        'Tap a pipe to turn it. Each lamp lights when the upright pipes above and below it and the level ones beside it add up to its number. Light them all, then check.',
        '管を押して回そう。上下の縦の管と左右の横の管の数が数字と同じとき灯がつく。全部灯したら確認を押そう。',
        '点击管子旋转。每盏灯上下的竖管与左右的横管数量等于它的数字时就会亮。全部点亮后按确认。'])
    print('  answer taps:', ' '.join('%d,%d' % pipe_cell_px(*c) for c in P['answer']))


# ---- the battery board ------------------------------------------------------------

# Each circuit: a start, a two-row ladder of three columns, an end. The only
# pair of complete paths adding up to 100 is the answer below.
BATTERY = {
    'A': {'y': 2.0, 'numbers': {'S': 4, (0, 0): 7, (0, 1): 2, (1, 0): 11, (1, 1): 3, (2, 0): 4, (2, 1): 9, 'E': 2},
          'answer': [(0, 0), (1, 0), (2, 0), (2, 1), 'E']},
    'B': {'y': -1.4, 'numbers': {'S': 21, (0, 0): 10, (0, 1): 20, (1, 0): 21, (1, 1): 23, (2, 0): 6, (2, 1): 24, 'E': 5},
          'answer': [(0, 0), (1, 0), (2, 0), 'E']},
}
BAT_X = {'S': -5.4, 0: -3.3, 1: -1.2, 2: 0.9, 'E': 3.0}
BAT_ROW = 0.75


def battery_links():
    links = [('S', (0, 0)), ('S', (0, 1)), ((2, 0), 'E'), ((2, 1), 'E')]
    links += [((c, 0), (c, 1)) for c in range(3)]
    links += [((c, r), (c + 1, r)) for c in range(2) for r in range(2)]
    return links


def battery_paths():
    adj = {}
    for a, b in battery_links():
        adj.setdefault(a, set()).add(b)
        adj.setdefault(b, set()).add(a)
    out = []

    def go(p):
        if p[-1] == 'E': out.append(p); return
        for m in adj[p[-1]]:
            if m != 'S' and m not in p: go(p + [m])
    go(['S'])
    return out, adj


def battery_pos(circuit, node):
    y = BATTERY[circuit]['y']
    if node in ('S', 'E'): return BAT_X[node], y
    return BAT_X[node[0]], y + (BAT_ROW if node[1] == 0 else -BAT_ROW)


def battery_px(circuit, node):
    x, y = battery_pos(circuit, node)
    return round(640 + PX * x), round(360 - PX * y)


def node_key(n):
    return n if isinstance(n, str) else '%d%d' % n


def build_battery():
    import math
    B = 'Mini_BatteryConnect'
    G = f'Graphic/{B}/'
    paths, adj = battery_paths()
    sums = {c: [sum(BATTERY[c]['numbers'][n] for n in p) for p in paths] for c in BATTERY}
    pairs = [(i, j) for i in range(len(paths)) for j in range(len(paths)) if sums['A'][i] + sums['B'][j] == 100]
    want = (paths.index(['S'] + BATTERY['A']['answer']), paths.index(['S'] + BATTERY['B']['answer']))
    assert pairs == [want], 'the battery answer is not the one pair adding up to 100'
    ids = Ids(82000)
    root_id, game_id = ids(), ids()
    cam = camera(ids)
    size = 0.95

    def block_art(svg, num, kind):
        material = {'start': 'brass', 'end': 'green', 'mid': 'paper'}[kind]
        x, y, iw, ih = piece(svg, material, radius=svg.w * (0.5 if kind == 'end' else 0.16))
        svg.add(glyph_text(str(num), svg.w / 2, svg.h / 2, svg.h * 0.38, WHITE if kind != 'mid' else INK, sw=svg.h * 0.075))
    drawn = set()

    def block_picture(num, kind):
        path = G + {'start': 'Start', 'end': 'End', 'mid': 'Block'}[kind] + str(num)
        if path not in drawn:
            draw(path, size, size, lambda svg: block_art(svg, num, kind))
            drawn.add(path)
        return path

    def ring(svg):
        ow = outline_width(svg.w, svg.h)
        svg.add(rect(ow, ow, svg.w - 2 * ow, svg.h - 2 * ow, 'none', svg.w * 0.2, GLOW, ow * 2.4))
    draw(G + 'OnMark', size + 0.2, size + 0.2, ring)

    def wire(svg, lit):
        base = ACCENT['yellow'] if lit else swatch('stone')[2]
        svg.add(rect(0, 0, svg.w, svg.h, INK, svg.h * 0.5), rect(0, svg.h * 0.2, svg.w, svg.h * 0.6, base, svg.h * 0.3))
        if lit: svg.add(rect(0, svg.h * 0.3, svg.w, svg.h * 0.2, GLOW, svg.h * 0.1, opacity=0.8))
    wire_h = 0.16

    def line_obj(name, a, b, fixed=False, lit_only=False, active=True):
        """A drawn line from a to b with an end piece at each end (behind the blocks)."""
        (ax, ay), (bx, by) = a, b
        length = math.hypot(bx - ax, by - ay)
        ang = math.degrees(math.atan2(by - ay, bx - ax))
        lid, on_id = ids(), ids()
        wire_path, on_path = G + 'Wire%02d' % round(length * 10), G + 'WireOn%02d' % round(length * 10)
        if wire_path not in drawn:
            draw(wire_path, length, wire_h, lambda svg: wire(svg, False))
            draw(on_path, length, wire_h, lambda svg: wire(svg, True))
            drawn.update((wire_path, on_path))
        on = sprite_obj(ids, 'On', (0, 0, 0.05), (length, wire_h), on_path, order=1, active=fixed or lit_only)
        on['id'] = on_id
        kids = [on]
        if not lit_only:
            kids.insert(0, sprite_obj(ids, 'Wire', (0, 0, 0.06), (length, wire_h), wire_path, order=0))
            for i, x in enumerate((-length / 2, length / 2)):
                kids.append({'id': ids(), 'name': 'End%d' % i, 'position': [x, 0, 0.12],
                             'components': [{'type': 'BoxCollider3D', 'isTrigger': True, 'size': [0.2, 0.2, 0.2]},
                                            {'type': 'LineCollider'}]})
        o = {'id': lid, 'name': name, 'position': [(ax + bx) / 2, (ay + by) / 2, 0], 'rotation': [0, 0, ang], 'components': [],
             'children': kids}
        if not lit_only:
            o['components'] = [{'type': 'NumberLine', 'objOn': on_id, 'IsFixedLight': fixed}]
        if not active: o['active'] = False
        return o
    digits = digit_pictures(B, 0.5, 0.75, 'stone')
    draw(G + 'Battery', 1.0, 1.4, lambda svg: (piece(svg, 'stone', radius=svg.w * 0.15),
                                                svg.add(rect(svg.w * 0.3, svg.h * 0.18, svg.w * 0.4, svg.h * 0.64, ACCENT['green'], svg.w * 0.08, INK,
                                                             outline_width(svg.w, svg.h)),
                                                        rect(svg.w * 0.4, svg.h * 0.06, svg.w * 0.2, svg.h * 0.1, swatch('brass')[0], svg.w * 0.04))))
    draw(G + 'SumFrame', 2.0, 1.1, lambda svg: piece(svg, 'brass', radius=svg.w * 0.08))
    circuits = []
    for c, spec in BATTERY.items():
        stack_id, sum_id = ids(), ids()
        kids = []
        block_ids = {}
        for node, num in spec['numbers'].items():
            kind = 'start' if node == 'S' else 'end' if node == 'E' else 'mid'
            bid, comp_id, mark_id = ids(), ids(), ids()
            block_ids[node] = comp_id
            mark = sprite_obj(ids, 'OnMark', (0, 0, -0.02), ((size + 0.2) / size, (size + 0.2) / size), G + 'OnMark', order=4,
                              active=kind == 'start')
            mark['id'] = mark_id
            x, y = battery_pos(c, node)
            comp = {'type': 'NumberBlock', 'id': comp_id, 'blockKey': node_key(node), 'StartBlock': kind == 'start',
                    'EndBlock': kind == 'end', 'number': num, 'objOnMark': mark_id,
                    'wayToBlocks': sorted(node_key(m) for m in adj[node] if m != 'S'), 'blockSound': {'sound': 'Sound/SFX/click'}}
            children = [mark]
            if kind == 'end':
                lead = line_obj('EndLine', (0.5, 0), (1.55, 0), lit_only=True, active=False)
                comp['objEndLine'] = lead['id']
                children.append(lead)
            o = sprite_obj(ids, f'{c}_{node_key(node)}', (x, y, 0), (size, size), block_picture(num, kind), order=3,
                           comps=[{'type': 'BoxCollider3D', 'size': [1, 1, 0.2]}, comp,
                                  {'type': 'ClickObject', 'clickEvent': call(comp_id, 'PressBlock')}] if kind != 'start' else
                           [{'type': 'BoxCollider3D', 'size': [1, 1, 0.2]}, comp],
                           children=children)
            o['id'] = bid
            kids.append(o)
        for a, b in battery_links():
            kids.append(line_obj(f'Line_{node_key(a)}_{node_key(b)}', battery_pos(c, a), battery_pos(c, b)))
        sx, sy = battery_pos(c, 'S')
        kids.append(sprite_obj(ids, 'Battery', (sx - 1.45, sy, 0.2), (1.0, 1.4), G + 'Battery', order=2))
        kids.append(line_obj('Lead', (sx - 1.0, sy), (sx, sy), fixed=True))
        ex, ey = battery_pos(c, 'E')
        sr = [ids(), ids(), ids()]
        mon = {'id': sum_id, 'name': 'Sum', 'position': [ex + 2.4, ey, 0], 'active': False,
               'components': [{'type': 'NumberMornitor', 'numberImage': digits, 'renderer100': sr[0], 'renderer10': sr[1], 'renderer1': sr[2]}],
               'children': [sprite_obj(ids, 'SumFrame', (0, 0, 0.1), (2.0, 1.1), G + 'SumFrame', order=2)] +
                           [{'id': ids(), 'name': 'Digit%d' % i, 'position': [(i - 1) * 0.56, 0, 0], 'scale': [0.5, 0.75, 1],
                             'components': [{'type': 'SpriteRenderer', 'id': sr[i], 'sprite': digits[0], 'sortingOrder': 3}]} for i in range(3)]}
        kids.append(mon)
        circuits.append({'id': ids(), 'name': 'Circuit' + c, 'components': [
            {'type': 'NumberStack', 'id': stack_id, 'EndBlock': block_ids['E'], 'objSum': sum_id, 'ConnectBase': game_id}], 'children': kids})
    root = {'id': root_id, 'name': B, 'components': [
        {'type': B, 'id': game_id, 'key': B, 'OnExitButton': True, 'minigameCamera': cam['components'][1]['id'],
         'startDialogueKey': B + '_Start', 'startAssetName': 'MiniGames'}],
        'children': [cam, backdrop_obj(ids, B, 'wall')] + circuits}
    write_scene(B, 'Battery board: tap blocks one after another from each battery to its lamp; the lamp shows the sum of the path. '
                'Both sums together must make exactly 100. Built by scripts/build-cell-boards.py.', root)
    start_line(B + '_Start', [
        '배터리에서 등까지 이어진 블록을 차례로 눌러 길을 만드세요. 마지막 블록을 다시 누르면 취소됩니다. 두 길의 합이 꼭 100이 되게 하세요.',
        'Tap blocks one after another to lead each battery to its lamp; tap the last one again to take it back. Together the two sums must make exactly 100.',
        '電池から灯まで、ブロックを順に押して道を作ろう。最後のブロックをもう一度押すと戻せる。二つの合計をちょうど100にしよう。',
        '依次点击方块，把每个电池连到灯；再点最后一个方块可撤回。两条路的和加起来必须正好是100。'])
    for c, spec in BATTERY.items():
        print('  circuit', c, 'taps:', ' '.join('%d,%d' % battery_px(c, n) for n in spec['answer']))


# ---- the sliding bridge -------------------------------------------------------------

# Places four to a row, three rows; each covers a 2 x 2 block of the 48 root
# cells (8 to a row). Tile kinds and the roots of their own block they cover:
BRIDGE_COVER = {'H': ['BL', 'BR'], 'V': ['TL', 'BL'], 'X': []}
BRIDGE = {'start': ['X', 'X', 'H', 'X', 'H', 'H', 'X', None, None, 'V', 'X', 'H'], 'answer': [4, 11, 10, 6, 2]}
BRIDGE_CENTRE = (-0.6, 0.3)
BRIDGE_PITCH = 1.6


def bridge_roots(place, kind):
    pc, pr = place % 4, place // 4
    return [(pr * 2 + (1 if q[0] == 'B' else 0)) * 8 + pc * 2 + (1 if q[1] == 'R' else 0) for q in BRIDGE_COVER[kind]]


def bridge_path(layout):
    cov = set()
    for p, k in enumerate(layout):
        if k: cov.update(bridge_roots(p, k))
    if 31 not in cov or not ({32, 40} & cov): return False
    seen, todo = {31}, [31]
    while todo:
        c = todo.pop()
        if c in (32, 40): return True
        for n in (c - 8, c + 8, None if c % 8 == 0 else c - 1, None if c % 8 == 7 else c + 1):
            if n is not None and 0 <= n < 48 and n not in seen and n in cov:
                seen.add(n)
                todo.append(n)
    return False


def bridge_slide(layout, p):
    for n in (p - 4, p + 4, None if p % 4 == 0 else p - 1, None if p % 4 == 3 else p + 1):
        if n is not None and 0 <= n < len(layout) and layout[n] is None:
            out = list(layout)
            out[n], out[p] = out[p], None
            return out
    return None


def bridge_place_pos(p):
    return (BRIDGE_CENTRE[0] + (p % 4 - 1.5) * BRIDGE_PITCH, BRIDGE_CENTRE[1] - (p // 4 - 1) * BRIDGE_PITCH)


def bridge_root_pos(r):
    return (BRIDGE_CENTRE[0] + (r % 8 - 3.5) * BRIDGE_PITCH / 2, BRIDGE_CENTRE[1] - (r // 8 - 2.5) * BRIDGE_PITCH / 2)


def build_bridge():
    B = 'Mini_ConnectBridge'
    G = f'Graphic/{B}/'
    layout = list(BRIDGE['start'])
    assert not bridge_path(layout), 'the bridge starts solved'
    tile_at = {p: i for i, p in enumerate(p for p, k in enumerate(layout) if k)}
    taps = []
    for p in BRIDGE['answer']:
        taps.append(bridge_place_pos(p))
        nxt = bridge_slide(layout, p)
        assert nxt, 'a tap of the bridge answer moves nothing'
        layout = nxt
    assert bridge_path(layout), 'the bridge answer does not join the banks'
    ids = Ids(83000)
    root_id, game_id = ids(), ids()
    cam = camera(ids)
    tiles_obj, places_obj, roots_obj, check_id = ids(), ids(), ids(), ids()
    side = BRIDGE_PITCH * 0.94
    half = BRIDGE_PITCH / 4

    def tile_art(svg, kind):
        x, y, w, h = piece(svg, 'wood', radius=svg.w * 0.08)
        ow = outline_width(svg.w, svg.h)
        plank, light, dark = swatch('paper')
        if kind == 'H':
            y0 = svg.h * 0.62
            svg.add(rect(0, y0, svg.w, svg.h * 0.22, dark, 2, INK, ow))
            for i in range(6):
                svg.add(line([(svg.w * (0.08 + 0.168 * i), y0 + 2), (svg.w * (0.08 + 0.168 * i), y0 + svg.h * 0.22 - 2)], INK, ow * 0.6))
        elif kind == 'V':
            x0 = svg.w * 0.14
            svg.add(rect(x0, 0, svg.w * 0.22, svg.h, dark, 2, INK, ow),
                    rect(0, svg.h * 0.62, svg.w * 0.36, svg.h * 0.22, dark, 2, INK, ow))
            for i in range(5):
                svg.add(line([(x0 + 2, svg.h * (0.1 + 0.18 * i)), (x0 + svg.w * 0.22 - 2, svg.h * (0.1 + 0.18 * i))], INK, ow * 0.6))
        else:
            # A broken stub that crosses nothing.
            svg.add(rect(svg.w * 0.3, svg.h * 0.42, svg.w * 0.3, svg.h * 0.16, dark, 2, INK, ow),
                    line([(svg.w * 0.6, svg.h * 0.42), (svg.w * 0.68, svg.h * 0.5), (svg.w * 0.6, svg.h * 0.58)], INK, ow))
    for kind in BRIDGE_COVER:
        draw(G + 'Tile' + kind, side, side, lambda svg, k=kind: tile_art(svg, k))
    draw(G + 'Place', side, side, lambda svg: slot(svg, 'wall', radius=svg.w * 0.08))
    frame_w, frame_h = BRIDGE_PITCH * 4 + 0.4, BRIDGE_PITCH * 3 + 0.4
    draw(G + 'Frame', frame_w, frame_h, lambda svg: slot(svg, 'wood', radius=svg.w * 0.03))

    def bank(svg):
        x, y, w, h = piece(svg, 'stone', radius=svg.w * 0.1)
        svg.add(rect(svg.w * 0.2, svg.h * 0.3, svg.w * 0.6, svg.h * 0.4, swatch('wood')[0], 3, INK, outline_width(svg.w, svg.h)))
    draw(G + 'Bank', 1.0, 0.9, bank)
    places, tiles, roots = [], [], []
    for p in range(12):
        x, y = bridge_place_pos(p)
        places.append(sprite_obj(ids, 'Place%02d' % p, (x, y, 0.3), (side, side), G + 'Place', order=1,
                                 comps=[{'type': 'BridgePlaceInfo', 'WoodTileObj': tiles_obj}]))
    for p, kind in enumerate(BRIDGE['start']):
        if not kind: continue
        x, y = bridge_place_pos(p)
        tid = ids()
        pieces = []
        for q in BRIDGE_COVER[kind]:
            pieces.append({'id': ids(), 'name': 'Piece' + q, 'position': [(half if q[1] == 'R' else -half) / side, (-half if q[0] == 'B' else half) / side, 0.5],
                           'components': [{'type': 'BoxCollider3D', 'isTrigger': True, 'size': [0.3 / side, 0.3 / side, 0.3]}]})
        o = sprite_obj(ids, 'Tile%02d' % tile_at[p], (x, y, 0), (side, side), G + 'Tile' + kind, order=3,
                       comps=[{'type': 'BoxCollider3D', 'size': [1, 1, 0.2]},
                              {'type': 'BridgeMoveTile', 'id': tid, 'woodTileObj': places_obj, 'woodMoveObj': tiles_obj, 'startCount': p,
                               'blockSound': {'sound': 'Sound/SFX/click'}},
                              {'type': 'ClickObject', 'IsClickSound': False, 'clickEvent': call(tid, 'MovePossibleCheck')}],
                       children=pieces)
        tiles.append(o)
    for r in range(48):
        x, y = bridge_root_pos(r)
        roots.append({'id': ids(), 'name': 'Root%02d' % r, 'position': [x, y, 0.5],
                      'components': [{'type': 'BoxCollider3D', 'isTrigger': True, 'size': [0.3, 0.3, 0.3]}, {'type': 'BridgeRootCheck'}]})
    fx, fy = BRIDGE_CENTRE
    right = bridge_root_pos(31)
    left = bridge_root_pos(32), bridge_root_pos(40)
    banks = [sprite_obj(ids, 'RightBank', (fx + frame_w / 2 + 0.5, right[1], 0.2), (1.0, 0.9), G + 'Bank', order=2),
             sprite_obj(ids, 'LeftBank', (fx - frame_w / 2 - 0.5, (left[0][1] + left[1][1]) / 2, 0.2), (1.0, 0.9), G + 'Bank', order=2)]
    children = [cam, backdrop_obj(ids, B, 'wall'),
                sprite_obj(ids, 'Frame', (fx, fy, 0.6), (frame_w, frame_h), G + 'Frame', order=0)] + banks + [
        {'id': places_obj, 'name': 'Places', 'components': [], 'children': places},
        {'id': tiles_obj, 'name': 'Tiles', 'components': [], 'children': tiles},
        {'id': roots_obj, 'name': 'Roots', 'components': [{'type': 'BridgeClearCheck', 'id': check_id, 'rootObj': roots_obj}], 'children': roots}]
    root = {'id': root_id, 'name': B, 'components': [
        {'type': B, 'id': game_id, 'key': B, 'OnExitButton': True, 'OnCheckButton': True, 'minigameCamera': cam['components'][1]['id'],
         'tileObj': tiles_obj, 'placeObj': places_obj, 'rootClearCheck': check_id,
         'startDialogueKey': B + '_Start', 'startAssetName': 'MiniGames'}], 'children': children}
    write_scene(B, 'Sliding bridge: a tap slides a tile into a free place beside it; lay the planks into one bridge from the right bank '
                'to the left one, then check. Built by scripts/build-cell-boards.py.', root)
    start_line(B + '_Start', [
        '판을 누르면 옆의 빈자리로 밀려납니다. 오른쪽 기슭에서 왼쪽 기슭까지 다리가 이어지게 한 뒤 확인을 누르세요.',
        'Tap a tile to slide it into the free place beside it. Join the planks into one bridge from the right bank to the left, then check.',
        '板を押すと隣の空きに滑る。右の岸から左の岸まで橋をつなげたら確認を押そう。',
        '点击木板，它会滑到旁边的空位。把木板连成一座从右岸到左岸的桥，然后按确认。'])
    print('  answer taps:', ' '.join('%d,%d' % (round(640 + PX * x), round(360 - PX * y)) for x, y in taps))


if __name__ == '__main__':
    build_othello()
    build_coffin()
    build_battery()
    build_bridge()
