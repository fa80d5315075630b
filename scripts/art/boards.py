#!/usr/bin/env python3
"""Draws every picture that the mini-game boards listed in BOARDS name (their
scenes are assets/Scenes/<board>.scene.json), at the size each is drawn: its
objects' scales times 72 pixels a world unit (a board camera shows 10 units
over 720 pixels). Pieces carry numerals, the seats that want them carry as
many dots, so each seat reads without naming its piece. Lists any board
picture it has no drawing for.

    python3 scripts/art/boards.py            # writes assets/Resources/Graphic/Mini_*/... (and lists what it cannot draw)
    python3 scripts/art/boards.py --check    # only lists what is missing"""
import collections
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (ACCENT, GLOW, INK, NOMINAL, Svg, arc_points, backdrop, circle, disc, ellipse, gear, glyph_text, lamp,
                    lever, line, outline_width, path, piece, pips, plate, polygon, quad_points, rect, shade, slot,
                    star_points, swatch, symbol, wheel)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
PX = 72.0
WHITE = ACCENT['white']
COLORS = ['red', 'green', 'blue', 'purple', 'orange', 'yellow', 'black']


# The boards drawn here; boards added later draw their own pictures with the kit.
BOARDS = ['Mini_BookShelf', 'Mini_BoxFrame', 'Mini_CardOrdering', 'Mini_CircleLock', 'Mini_CookieGame', 'Mini_DeadBodyConnect',
          'Mini_DeerCircle', 'Mini_DrawerDoor', 'Mini_DyingMessage', 'Mini_FindPicture', 'Mini_FindPiers', 'Mini_GamblingCard',
          'Mini_GearMechanic', 'Mini_Gravity', 'Mini_HintPaper', 'Mini_KeyBinding', 'Mini_LetterButton', 'Mini_LockSlot',
          'Mini_MansionLogic', 'Mini_MedicineBox', 'Mini_OpenDoor2', 'Mini_PiersClock', 'Mini_RibbonTree', 'Mini_ShipMap',
          'Mini_TheaterArrange', 'Mini_Ticket', 'Mini_ToolBoxLock', 'Mini_WoodBoard', 'Mini_WoodenBox']


def drawn_sizes():
    """Every picture path the boards name, with the drawn sizes it appears at."""
    sizes = collections.defaultdict(collections.Counter)

    def walk(o, sx, sy):
        s = o.get('scale', [1, 1, 1])
        sx, sy = sx * s[0], sy * s[1]
        for c in o.get('components', []):
            refs = []
            for k in ('sprite', 'originSprite'):
                if isinstance(c.get(k), str) and c[k]:
                    refs.append(c[k])
            for e in c.get('valueList', []) or []:
                if isinstance(e, dict) and e.get('image'):
                    refs.append(e['image'])
            for r in c.get('numberImage', []) or []:
                refs.append(r)
            for r in refs:
                sizes[r][(round(sx * PX, 1), round(sy * PX, 1))] += 1
        for ch in o.get('children', []):
            walk(ch, sx, sy)

    for b in BOARDS:
        for o in json.load(open(os.path.join(ROOT, 'assets/Scenes/%s.scene.json' % b)))['objects']:
            walk(o, 1, 1)
    return sizes


# ---- shared looks ---------------------------------------------------------------------

def numbered(svg, material, n, ink=INK, round_=False):
    """A piece with a numeral on it."""
    if round_:
        cx, cy, r = disc(svg, material)
        svg.add(glyph_text(str(n), cx, cy, r * 0.95, ink))
    else:
        x, y, w, h = piece(svg, material)
        svg.add(glyph_text(str(n), x + w / 2, y + h / 2, min(h * 0.55, w * 0.8), ink))


def seat(svg, n, material='stone', round_=False, dots=None):
    """A recessed seat with the count cue of the piece it wants."""
    slot(svg, material, round_=round_)
    s = min(svg.w, svg.h) * 0.7
    svg.add(pips(n, svg.w / 2, svg.h / 2, s, dots or swatch('paper')[1]))


def tag(svg, n, material='paper'):
    """A small plate over a seat with dots counting what the seat wants."""
    plate(svg, material)
    s = min(svg.w * 0.9, svg.h * 1.6)
    step = min(svg.w / (n + 1), svg.h * 0.9)
    r = min(svg.h * 0.17, step * 0.32)
    x0 = svg.w / 2 - step * (n - 1) / 2
    svg.add(*[circle(x0 + i * step, svg.h / 2, r, INK) for i in range(n)])


def board_backdrop(material):
    return lambda svg: backdrop(svg, material, floor=0.82)


def face(svg, hair, skin, eyes, extra):
    """A head-and-shoulders figure; told apart by hair, glasses, hat, scarf."""
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    cx = w / 2
    svg.add(rect(0, 0, w, h, swatch('wall')[1], 0.12 * w), rect(0, 0, w, h, 'none', 0.12 * w, INK, ow))
    svg.add(polygon(quad_points((w * 0.15, h * 0.98), (cx, h * 0.5), (w * 0.85, h * 0.98)), swatch(extra.get('coat', 'stone'))[0], INK, ow))
    svg.add(circle(cx, h * 0.45, w * 0.24, skin, INK, ow))
    svg.add(polygon(quad_points((cx - w * 0.25, h * 0.42), (cx, h * 0.08), (cx + w * 0.25, h * 0.42)), hair, INK, ow * 0.8))
    ey = h * 0.47
    for dx in (-1, 1):
        svg.add(circle(cx + dx * w * 0.09, ey, w * 0.025, INK))
        if eyes == 'glasses':
            svg.add(circle(cx + dx * w * 0.09, ey, w * 0.06, 'none', INK, ow * 0.6))
    if eyes == 'glasses':
        svg.add(line([(cx - w * 0.03, ey), (cx + w * 0.03, ey)], INK, ow * 0.6))
    svg.add(line(quad_points((cx - w * 0.07, h * 0.56), (cx, h * (0.6 if extra.get('smile') else 0.57)), (cx + w * 0.07, h * 0.56), 6),
                 INK, ow * 0.6))
    if extra.get('scarf'):
        svg.add(rect(cx - w * 0.2, h * 0.68, w * 0.4, h * 0.08, swatch(extra['scarf'])[0], h * 0.03, INK, ow * 0.6))
    if extra.get('hat'):
        base = swatch(extra['hat'])[0]
        svg.add(rect(cx - w * 0.3, h * 0.24, w * 0.6, h * 0.05, base, h * 0.02, INK, ow * 0.6),
                rect(cx - w * 0.17, h * 0.08, w * 0.34, h * 0.17, base, h * 0.03, INK, ow * 0.6))
    if extra.get('beard'):
        svg.add(polygon(quad_points((cx - w * 0.15, h * 0.55), (cx, h * 0.78), (cx + w * 0.15, h * 0.55)), hair, INK, ow * 0.6))


FACES = {  # the sought figure is FaceC: glasses, a red scarf, brown hair
    'A': dict(hair='#5E3B25', skin='#F2D2B0', eyes='plain', extra={'scarf': 'blue'}),
    'B': dict(hair='#26221E', skin='#E8C09A', eyes='glasses', extra={'hat': 'black', 'coat': 'wood'}),
    'C': dict(hair='#8A5A3B', skin='#F2D2B0', eyes='glasses', extra={'scarf': 'red', 'smile': True}),
    'D': dict(hair='#C9A040', skin='#F2D2B0', eyes='glasses', extra={'scarf': 'green'}),
    'E': dict(hair='#8A5A3B', skin='#E8C09A', eyes='plain', extra={'scarf': 'red', 'beard': True, 'coat': 'wall'}),
}


def pictogram(name, cx, cy, s, color=INK):
    """Small line pictures for the timetable's destinations."""
    r = s / 2
    sw = max(1.5, s * 0.08)
    L = lambda *p: line([(cx + x * r, cy + y * r) for x, y in p], color, sw)
    if name == 'Harbor':  # an anchor
        return (L((0, -0.8), (0, 0.8)) + L((-0.4, -0.45), (0.4, -0.45)) + circle(cx, cy - r * 0.85, r * 0.15, 'none', color, sw) +
                line(quad_points((cx - r * 0.7, cy + r * 0.3), (cx - r * 0.6, cy + r * 0.85), (cx, cy + r * 0.8), 8) +
                     quad_points((cx, cy + r * 0.8), (cx + r * 0.6, cy + r * 0.85), (cx + r * 0.7, cy + r * 0.3), 8)[1:], color, sw))
    if name == 'Mill':
        return (L((-0.3, 0.9), (-0.15, 0), (0.15, 0), (0.3, 0.9), (-0.3, 0.9)) + L((-0.7, -0.7), (0.7, 0.7)) + L((0.7, -0.7), (-0.7, 0.7)))
    if name == 'Bridge':
        return (L((-0.9, -0.1), (0.9, -0.1)) + line(quad_points((cx - r * 0.7, cy + r * 0.7), (cx, cy - r * 0.5), (cx + r * 0.7, cy + r * 0.7)),
                                                    color, sw) + L((-0.9, 0.7), (0.9, 0.7)))
    if name == 'Market':
        return L((-0.8, -0.3), (0.8, -0.3), (0.6, -0.8), (-0.6, -0.8), (-0.8, -0.3)) + L((-0.6, -0.3), (-0.6, 0.8)) + L((0.6, -0.3), (0.6, 0.8)) + L((-0.8, 0.8), (0.8, 0.8))
    if name == 'Chapel':
        return L((-0.6, 0.9), (-0.6, -0.1), (0, -0.6), (0.6, -0.1), (0.6, 0.9), (-0.6, 0.9)) + L((0, -0.6), (0, -1)) + L((-0.2, -0.85), (0.2, -0.85))
    if name == 'Well':
        return L((-0.6, 0.2), (-0.6, 0.9), (0.6, 0.9), (0.6, 0.2), (-0.6, 0.2)) + L((-0.5, 0.2), (-0.5, -0.7), (0.5, -0.7), (0.5, 0.2)) + L((0, -0.7), (0, -0.2))
    if name == 'Tower':
        return L((-0.35, 0.9), (-0.35, -0.6), (0.35, -0.6), (0.35, 0.9), (-0.35, 0.9)) + L((-0.45, -0.6), (-0.45, -0.9), (-0.2, -0.9), (-0.2, -0.75), (0.2, -0.75), (0.2, -0.9), (0.45, -0.9), (0.45, -0.6))
    if name == 'Lighthouse':
        return (L((-0.3, 0.9), (-0.2, -0.4), (0.2, -0.4), (0.3, 0.9), (-0.3, 0.9)) + L((-0.25, -0.4), (-0.25, -0.7), (0.25, -0.7), (0.25, -0.4)) +
                L((0.35, -0.55), (0.9, -0.8)) + L((0.35, -0.55), (0.9, -0.3)) + L((-0.24, 0.25), (0.24, 0.25)))
    raise KeyError(name)


def clock_face(svg, cx, cy, r, hour, minute, sw):
    svg.add(circle(cx, cy, r, swatch('paper')[1], INK, sw))
    for i in range(12):
        a = math.radians(i * 30)
        svg.add(line([(cx + r * 0.78 * math.sin(a), cy - r * 0.78 * math.cos(a)), (cx + r * 0.92 * math.sin(a), cy - r * 0.92 * math.cos(a))], INK, sw * 0.6))
    am = math.radians(minute * 6)
    ah = math.radians((hour % 12) * 30 + minute * 0.5)
    svg.add(line([(cx, cy), (cx + r * 0.75 * math.sin(am), cy - r * 0.75 * math.cos(am))], INK, sw),
            line([(cx, cy), (cx + r * 0.5 * math.sin(ah), cy - r * 0.5 * math.cos(ah))], INK, sw * 1.3))


def hint(*steps):
    """A strip showing, left to right, piece -> arrow -> seat (no words)."""
    def draw(svg):
        plate(svg, 'paper')
        h = svg.h * 0.6
        n = len(steps)
        xs = [svg.w / 2 + (i - (n - 1) / 2) * h * 1.6 for i in range(n)]
        for x, st in zip(xs, steps):
            svg.add(st(x, svg.h / 2, h))
    return draw


def mini_piece(x, y, s):
    return rect(x - s * 0.4, y - s * 0.4, s * 0.8, s * 0.8, swatch('wood')[0], s * 0.12, INK, s * 0.06) + glyph_text('2', x, y, s * 0.45, WHITE)


def mini_seat(x, y, s):
    return rect(x - s * 0.4, y - s * 0.4, s * 0.8, s * 0.8, swatch('stone')[2], s * 0.12, INK, s * 0.05) + pips(2, x, y, s * 0.8, swatch('paper')[1])


def mini_arrow(x, y, s):
    return symbol('arrow', x, y, s)


# ---- the boards' pictures -------------------------------------------------------------

def art_table():
    A = {}

    def put(p, fn):
        A[p] = fn

    # Every board: its backdrop.
    wood_boards = {'Mini_BookShelf', 'Mini_WoodBoard', 'Mini_WoodenBox', 'Mini_LockSlot', 'Mini_Ticket', 'Mini_RibbonTree',
                   'Mini_ToolBoxLock', 'Mini_TheaterArrange', 'Mini_MansionLogic'}
    for b in BOARDS:
        put('Graphic/%s/Backdrop' % b, board_backdrop('wood' if b in wood_boards else 'wall'))

    # Book shelf: coloured books with numerals, seats with dots.
    def shelf(svg):
        base, light, dark = swatch('wood')
        svg.add(rect(0, 0, svg.w, svg.h, svg.gradient(shade(base, -0.1), dark), svg.h * 0.05),
                rect(0, svg.h * 0.9, svg.w, svg.h * 0.1, light, 0))
    put('Graphic/Mini_BookShelf/Shelf', shelf)
    for k in range(1, 5):
        put('Graphic/Mini_BookShelf/Seat%d' % k, lambda svg, k=k: seat(svg, k, 'wood'))

        def book(svg, k=k):
            x, y, w, h = piece(svg, COLORS[k - 1], radius=0.1 * svg.w)
            svg.add(rect(x + w * 0.1, y + h * 0.3, w * 0.8, h * 0.4, swatch('paper')[0], w * 0.08, INK, 1.5),
                    glyph_text(str(k), x + w / 2, y + h / 2, h * 0.22, INK),
                    rect(x, y + h * 0.08, w, h * 0.04, swatch('brass')[0], 0), rect(x, y + h * 0.88, w, h * 0.04, swatch('brass')[0], 0))
        put('Graphic/Mini_BookShelf/Book%d' % k, book)

    # Card ordering.
    for k in range(1, 6):
        def card(svg, k=k):
            x, y, w, h = piece(svg, 'paper', radius=0.1 * svg.w)
            svg.add(glyph_text(str(k), x + w / 2, y + h / 2, h * 0.4, INK), symbol('star', x + w * 0.2, y + h * 0.12, w * 0.22, INK, ACCENT['red']),
                    symbol('star', x + w * 0.8, y + h * 0.88, w * 0.22, INK, ACCENT['red']))
        put('Graphic/Mini_CardOrdering/Card%d' % k, card)
        put('Graphic/Mini_CardOrdering/Seat%d' % k, lambda svg, k=k: seat(svg, k))

    # Rings of symbols.
    sym_colour = {'Sun': 'yellow', 'Moon': 'blue', 'Star': 'purple', 'Leaf': 'green', 'Cloud': 'white'}
    for name, col in sym_colour.items():
        if name != 'Cloud':
            def token(svg, name=name, col=col):
                cx, cy, r = disc(svg, col)
                svg.add(symbol(name.lower(), cx, cy, r * 1.25, INK, WHITE))
            put('Graphic/Mini_CircleLock/' + name, token)

        def tile(svg, name=name, col=col):
            x, y, w, h = piece(svg, 'paper', radius=0.15 * svg.h)
            svg.add(symbol(name.lower(), svg.w / 2, svg.h / 2, h * 0.95, INK, ACCENT[col] if col != 'white' else WHITE))
        put('Graphic/Mini_LockSlot/' + name, tile)
    put('Graphic/Mini_CircleLock/Ring0', lambda svg: wheel(svg, 'brass', hub=False))
    # Each small ring shows, faintly inside each of its pieces, the symbol that piece must end with.
    lock = json.load(open(os.path.join(ROOT, 'assets/Scenes/Mini_CircleLock.scene.json')))['objects'][0]
    names = {1: 'sun', 2: 'moon', 3: 'star', 4: 'leaf'}
    for k in range(1, 5):
        ring = next(o for o in next(c for c in lock['children'] if c['name'] == 'CircleLock')['children'] if o['name'] == 'Ring%d' % k)
        goals = [(o['position'], c['clearNumber']) for o in ring['children'] for c in o.get('components', [])
                 if c['type'] == 'CircleSmallPiece']

        def ring_art(svg, goals=goals):
            cx, cy, r = wheel(svg, 'wood', hub=False)
            half = svg.w / PX / 2
            for (x, y, _), n in goals:
                d = math.hypot(x, y)
                f = (d - 0.48) / d
                svg.add('<g opacity="0.45">%s</g>' % symbol(names[n], cx + x * f / half * r, cy - y * f / half * r, r * 0.26, INK,
                                                              swatch('paper')[1]))
        put('Graphic/Mini_CircleLock/Ring%d' % k, ring_art)

    def turn_button(svg, col='orange'):
        cx, cy, r = disc(svg, col)
        svg.add(symbol('turn', cx, cy, r * 1.4, WHITE))
    put('Graphic/Mini_CircleLock/Turn', turn_button)

    # Cookies, stones, wooden blocks: numbered pieces on hollows with dot tags.
    for k in range(1, 5):
        def cookie(svg, k=k):
            cx, cy, r = disc(svg, 'wood')
            svg.add(glyph_text(str(k), cx, cy, r * 0.9, ACCENT['white']))
            for i in range(k + 2):
                a = math.radians(40 + i * 360 / (k + 2))
                svg.add(circle(cx + r * 0.7 * math.cos(a), cy + r * 0.7 * math.sin(a), r * 0.08, ACCENT['black']))
        put('Graphic/Mini_CookieGame/Cookie%d' % k, cookie)
        put('Graphic/Mini_CookieGame/Want%d' % k, lambda svg, k=k: tag(svg, k))
        put('Graphic/Mini_DyingMessage/Stone%d' % k, lambda svg, k=k: numbered(svg, 'stone', k, WHITE, round_=True))
        put('Graphic/Mini_DyingMessage/Want%d' % k, lambda svg, k=k: tag(svg, k))
    put('Graphic/Mini_CookieGame/Plate', lambda svg: slot(svg, 'paper', round_=True))
    put('Graphic/Mini_DyingMessage/Hollow', lambda svg: slot(svg, 'stone', round_=True))
    for k in range(1, 4):
        put('Graphic/Mini_WoodenBox/Block%d' % k, lambda svg, k=k: numbered(svg, 'wood', k, WHITE))
        put('Graphic/Mini_WoodenBox/Want%d' % k, lambda svg, k=k: tag(svg, k))
    put('Graphic/Mini_WoodenBox/Hollow', lambda svg: slot(svg, 'wood'))

    # The body outline: chalk on the floor, with the parts' numbered pieces.
    def outline(svg):
        w, h = svg.w, svg.h
        chalk = swatch('paper')[1]
        sw = w * 0.025
        svg.add(rect(0, 0, w, h, swatch('wall')[2], w * 0.05, opacity=0.6))
        svg.add(circle(w * 0.5, h * 0.14, w * 0.13, 'none', chalk, sw),
                line([(w * 0.38, h * 0.23), (w * 0.08, h * 0.45), (w * 0.16, h * 0.5), (w * 0.36, h * 0.36), (w * 0.36, h * 0.62),
                      (w * 0.34, h * 0.96), (w * 0.46, h * 0.96), (w * 0.5, h * 0.68), (w * 0.54, h * 0.96), (w * 0.66, h * 0.96),
                      (w * 0.64, h * 0.62), (w * 0.64, h * 0.36), (w * 0.84, h * 0.5), (w * 0.92, h * 0.45)], chalk, sw),
                line([(w * 0.92, h * 0.45), (w * 0.62, h * 0.23), (w * 0.38, h * 0.23)], chalk, sw))
    put('Graphic/Mini_DeadBodyConnect/Outline', outline)
    for k in range(1, 6):
        put('Graphic/Mini_DeadBodyConnect/Part%d' % k, lambda svg, k=k: numbered(svg, 'paper', k))
        put('Graphic/Mini_DeadBodyConnect/Seat%d' % k, lambda svg, k=k: seat(svg, k, 'stone', round_=True))

    # Deer circle: a deer to turn, grow and move onto its dashed aims.
    def aim(svg):
        sw = outline_width(svg.w, svg.h)
        rx, ry = svg.w / 2 - sw, svg.h / 2 - sw
        svg.add(ellipse(svg.w / 2, svg.h / 2, rx, ry, GLOW, 0.25))
        for i in range(16):  # a dashed rim
            a0, a1 = 2 * math.pi * i / 16, 2 * math.pi * (i + 0.55) / 16
            svg.add(line([(svg.w / 2 + rx * math.cos(a0 + (a1 - a0) * t / 4), svg.h / 2 + ry * math.sin(a0 + (a1 - a0) * t / 4)) for t in range(5)],
                         GLOW, sw))
    put('Graphic/Mini_DeerCircle/Aim', aim)

    def deer(svg):
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        base = swatch('wood')[1]
        svg.add(polygon([(w * 0.2, h * 0.95), (w * 0.25, h * 0.55), (w * 0.3, h * 0.5), (w * 0.75, h * 0.5), (w * 0.8, h * 0.55),
                         (w * 0.8, h * 0.95), (w * 0.7, h * 0.95), (w * 0.68, h * 0.68), (w * 0.35, h * 0.68), (w * 0.32, h * 0.95)],
                        base, INK, ow),
                polygon([(w * 0.62, h * 0.52), (w * 0.7, h * 0.25), (w * 0.9, h * 0.3), (w * 0.78, h * 0.52)], base, INK, ow),
                line([(w * 0.72, h * 0.26), (w * 0.6, h * 0.05)], INK, ow), line([(w * 0.8, h * 0.27), (w * 0.9, h * 0.05)], INK, ow),
                circle(w * 0.8, h * 0.33, ow * 0.6, INK))
    put('Graphic/Mini_DeerCircle/Deer', deer)

    def antler(svg):
        w, h = svg.w, svg.h
        ow = outline_width(w, h) * 2
        c = swatch('brass')[0]
        for dx in (-1, 1):
            svg.add(line([(w / 2, h * 0.9), (w / 2 + dx * w * 0.2, h * 0.5), (w / 2 + dx * w * 0.35, h * 0.1)], INK, ow * 1.6),
                    line([(w / 2 + dx * w * 0.25, h * 0.4), (w / 2 + dx * w * 0.42, h * 0.35)], INK, ow * 1.6))
            svg.add(line([(w / 2, h * 0.9), (w / 2 + dx * w * 0.2, h * 0.5), (w / 2 + dx * w * 0.35, h * 0.1)], c, ow),
                    line([(w / 2 + dx * w * 0.25, h * 0.4), (w / 2 + dx * w * 0.42, h * 0.35)], c, ow))
    put('Graphic/Mini_DeerCircle/Antler', antler)

    def dial(svg, material='brass', marks=12):
        cx, cy, r = disc(svg, material)
        ow = outline_width(svg.w, svg.h)
        for i in range(marks):
            a = math.radians(i * 360 / marks)
            svg.add(line([(cx + r * 0.72 * math.sin(a), cy - r * 0.72 * math.cos(a)), (cx + r * 0.88 * math.sin(a), cy - r * 0.88 * math.cos(a))],
                         INK, ow * (1.2 if i % 3 == 0 else 0.6)))
        svg.add(circle(cx, cy, r * 0.14, swatch('stone')[2], INK, ow * 0.7))
    put('Graphic/Mini_DeerCircle/Dial', dial)
    put('Graphic/Mini_DrawerDoor/Dial', lambda svg: dial(svg, 'brass', 24))

    def pointer(svg):
        ow = outline_width(svg.w, svg.h)
        svg.add(polygon([(svg.w / 2, ow), (svg.w - ow, svg.h - ow), (ow, svg.h - ow)], ACCENT['red'], INK, ow))
    for b in ('Mini_DeerCircle', 'Mini_DrawerDoor', 'Mini_GearMechanic'):
        put('Graphic/%s/Mark' % b, pointer)

    def knob(svg):
        x, y, w, h = piece(svg, 'orange', radius=0.3 * svg.w)
        for i in range(3):
            svg.add(line([(x + w * 0.25, y + h * (0.35 + i * 0.15)), (x + w * 0.75, y + h * (0.35 + i * 0.15))], INK, 2))
    put('Graphic/Mini_DeerCircle/Knob', knob)
    put('Graphic/Mini_DeerCircle/Pivot', lambda svg: disc(svg, 'brass'))

    def rail(svg):
        slot(svg, 'stone', radius=svg.h * 0.4)
        for i in range(9):
            x = svg.w * (0.1 + 0.8 * i / 8)
            svg.add(line([(x, svg.h * 0.3), (x, svg.h * 0.7)], swatch('stone')[1], 2))
    put('Graphic/Mini_DeerCircle/Rail', rail)
    put('Graphic/Mini_DeerCircle/TurnLever', lambda svg: lever(svg, 'iron', 'orange'))
    put('Graphic/Mini_DeerCircle/ScaleLever', lambda svg: lever(svg, 'iron', 'blue'))

    # Drawer door and gear mechanism: lamps that light, dials, pads.
    for b in ('Mini_DrawerDoor', 'Mini_GearMechanic'):
        for k in range(1, 4):
            put('Graphic/%s/Light%d' % (b, k), lambda svg: lamp(svg, 'green', True))
        put('Graphic/%s/LightBase' % b, lambda svg: slot(svg, 'stone', round_=True))

    def hold(svg):
        cx, cy, r = disc(svg, 'blue')
        svg.add(circle(cx, cy, r * 0.7, 'none', WHITE, outline_width(svg.w, svg.h) * 0.6), symbol('hand', cx, cy, r * 1.0, INK, WHITE))
    put('Graphic/Mini_DrawerDoor/Hold', hold)
    put('Graphic/Mini_GearMechanic/Gear1', lambda svg: gear(svg, 12))
    put('Graphic/Mini_GearMechanic/Gear2', lambda svg: gear(svg, 16, 'wood'))
    put('Graphic/Mini_GearMechanic/Gear3', lambda svg: gear(svg, 8, 'stone'))

    def pad(svg, sym):
        x, y, w, h = piece(svg, 'orange')
        svg.add(symbol(sym, x + w / 2, y + h / 2, min(w, h) * 0.9, WHITE))
    put('Graphic/Mini_GearMechanic/PadLeft', lambda svg: pad(svg, 'turnback'))
    put('Graphic/Mini_GearMechanic/PadRight', lambda svg: pad(svg, 'turn'))

    def switch(svg, up):
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        svg.add(rect(w * 0.2, h * 0.1, w * 0.6, h * 0.8, swatch('stone')[2], w * 0.1, INK, ow))
        y = h * 0.3 if up else h * 0.7
        svg.add(rect(w * 0.3, y - h * 0.2, w * 0.4, h * 0.4, swatch('red' if up else 'green')[0], w * 0.08, INK, ow),
                symbol('up' if up else 'down', w / 2, y, h * 0.3, INK, WHITE))
    put('Graphic/Mini_GearMechanic/SwitchUp', lambda svg: switch(svg, True))
    put('Graphic/Mini_GearMechanic/SwitchDown', lambda svg: switch(svg, False))

    # Pictures to find and hang: each painting shows its count of stars.
    scenes = {'A': ('wall', 2), 'B': ('green', 4), 'C': ('blue', 1), 'D': ('purple', 3)}
    for letter, (sky, n) in scenes.items():
        def painting(svg, sky=sky, n=n):
            x, y, w, h = piece(svg, 'brass', radius=0.05 * svg.w)
            m = w * 0.08
            svg.add(rect(x + m, y + m, w - 2 * m, h - 2 * m, svg.gradient(swatch(sky)[1], swatch(sky)[2]), 2))
            svg.add(path('M%f %f Q%f %f %f %f L%f %f Z' % (x + m, y + h * 0.75, x + w / 2, y + h * 0.55, x + w - m, y + h * 0.78,
                                                         x + w - m, y + h - m), fill=swatch('wood')[2]))
            svg.add(rect(x + m, y + h * 0.77, w - 2 * m, h * 0.23 - m, swatch('wood')[2], 0))
            for i in range(n):
                svg.add(polygon(star_points(x + w * (0.3 + 0.4 * ((i % 2))), y + h * (0.2 + 0.15 * i), w * 0.09, w * 0.04), GLOW, INK, 1.5))
        put('Graphic/Mini_FindPicture/Painting' + letter, painting)
    for k in range(1, 5):
        put('Graphic/Mini_FindPicture/Plaque%d' % k, lambda svg, k=k: tag(svg, k, 'brass'))

    # The figure search: five figures, the signs show whom to find.
    for letter, spec in FACES.items():
        put('Graphic/Mini_FindPiers/Face' + letter, lambda svg, spec=spec: face(svg, **spec))
    for k in range(1, 4):
        def sign(svg, k=k):
            x, y, w, h = plate(svg, 'brass')
            sub = Svg(h, h)
            face(sub, **FACES['C'])
            svg.add('<g transform="translate(%s %s)">%s</g>' % (x + w * 0.08, y, ''.join(sub.parts)))
            svg.add(pips(k, x + w * 0.62, y + h / 2, h * 0.9, INK))
        put('Graphic/Mini_FindPiers/Sign%d' % k, sign)

    # Card expression: numbers, plus and times; the display's digits; the goal.
    for k in range(1, 7):
        put('Graphic/Mini_GamblingCard/%d' % k, lambda svg, k=k: numbered(svg, 'paper', k))

    def op(svg, ch):
        x, y, w, h = piece(svg, 'orange')
        svg.add(glyph_text(ch, x + w / 2, y + h / 2, h * 0.45, WHITE))
    put('Graphic/Mini_GamblingCard/Plus', lambda svg: op(svg, '+'))
    put('Graphic/Mini_GamblingCard/Multi', lambda svg: op(svg, 'x'))
    for k in range(7):
        put('Graphic/Mini_GamblingCard/Place%d' % k, lambda svg: slot(svg, 'stone'))

    def goal(svg):
        x, y, w, h = plate(svg, 'stone')
        svg.add(glyph_text('>2200', x + w / 2, y + h / 2, h * 0.5, GLOW))
    put('Graphic/Mini_GamblingCard/Goal', goal)

    # Gravity: a ball carried to the cup.
    put('Graphic/Mini_Gravity/Ball', lambda svg: disc(svg, 'red'))
    put('Graphic/Mini_Gravity/Cup', lambda svg: piece(svg, 'stone', radius=svg.w * 0.3))
    put('Graphic/Mini_Gravity/Floor', lambda svg: piece(svg, 'wood', radius=svg.h * 0.3))

    def handle(svg):
        # A ring round the ball it carries, with a grip on top.
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        r = min(w, h) * 0.44
        svg.add(circle(w / 2, h / 2, r, 'none', INK, ow * 3.2), circle(w / 2, h / 2, r, 'none', swatch('brass')[0], ow * 1.8),
                rect(w * 0.4, h * 0.02, w * 0.2, h * 0.14, swatch('brass')[0], 2, INK, ow * 0.7))
    put('Graphic/Mini_Gravity/Handle', handle)

    def target(svg):
        sw = outline_width(svg.w, svg.h)
        svg.add(rect(sw, sw, svg.w - 2 * sw, svg.h - 2 * sw, GLOW, svg.h * 0.1, opacity=0.35),
                symbol('down', svg.w / 2, svg.h / 2, svg.h * 0.6, INK, GLOW))
    put('Graphic/Mini_Gravity/TargetArea', target)

    # Paper strips, letters, guests and props on panels.
    for b in ('Mini_HintPaper', 'Mini_LetterButton', 'Mini_MansionLogic', 'Mini_TheaterArrange'):
        put('Graphic/%s/Panel' % b, lambda svg, b=b: backdrop(svg, 'paper' if b == 'Mini_HintPaper' else 'wood', panel=True))
        put('Graphic/%s/Hint' % b, hint(mini_piece, mini_arrow, mini_seat))
    for k in range(1, 7):
        put('Graphic/Mini_HintPaper/Line%d' % k, lambda svg, k=k: seat(svg, k, 'paper', dots=INK))

        def strip(svg, k=k):
            x, y, w, h = piece(svg, 'paper', radius=svg.h * 0.1)
            svg.add(glyph_text(str(k), x + h * 0.6, y + h / 2, h * 0.6, INK),
                    *[line([(x + h * 1.3, y + h * (0.3 + 0.2 * i)), (x + w * (0.9 - 0.1 * i), y + h * (0.3 + 0.2 * i))], swatch('paper')[2], 2)
                      for i in range(3)])
        put('Graphic/Mini_HintPaper/Strip%d' % k, strip)
    for i, c in enumerate('ABCDEF'):
        def letter(svg, c=c, i=i):
            x, y, w, h = piece(svg, COLORS[i % 6])
            svg.add(glyph_text(c, x + w / 2, y + h / 2, h * 0.55, WHITE))
        put('Graphic/Mini_LetterButton/' + c, letter)
        put('Graphic/Mini_LetterButton/Seat%d' % (i + 1), lambda svg, i=i: seat(svg, i + 1))
    for k in range(1, 5):
        def room(svg, k=k):
            slot(svg, 'wood')
            ow = outline_width(svg.w, svg.h)
            svg.add(rect(svg.w * 0.4, svg.h - ow * 2.2, svg.w * 0.2, ow * 1.4, swatch('paper')[2], 1))
            svg.add(pips(k, svg.w / 2, svg.h / 2, svg.h * 0.6, swatch('paper')[1]))
        put('Graphic/Mini_MansionLogic/Room%d' % k, room)

        def guest(svg, k=k):
            cx, cy, r = disc(svg, COLORS[k - 1])
            svg.add(circle(cx, cy - r * 0.3, r * 0.28, swatch('paper')[0], INK, 1.5),
                    polygon(quad_points((cx - r * 0.5, cy + r * 0.55), (cx, cy - r * 0.3), (cx + r * 0.5, cy + r * 0.55)), swatch('paper')[0], INK, 1.5),
                    glyph_text(str(k), cx + r * 0.45, cy - r * 0.45, r * 0.45, WHITE))
        put('Graphic/Mini_MansionLogic/Guest%d' % k, guest)
    put('Graphic/Mini_TheaterArrange/Place0', lambda svg: slot(svg, 'wood'))
    prop_syms = ['star', 'moon', 'sun', 'leaf', 'cloud', 'lamp', 'check']
    for k in range(1, 8):
        put('Graphic/Mini_TheaterArrange/Place%d' % k, lambda svg, k=k: seat(svg, k, 'wood'))

        def prop(svg, k=k):
            x, y, w, h = piece(svg, COLORS[k - 1])
            svg.add(symbol(prop_syms[k - 1], x + w * 0.38, y + h * 0.6, w * 0.6, WHITE if COLORS[k - 1] == 'black' else INK, WHITE),
                    glyph_text(str(k), x + w * 0.8, y + h * 0.22, h * 0.3, WHITE))
        put('Graphic/Mini_TheaterArrange/Prop%d' % k, prop)

    # Key binding: bars whose dots say which keys they hold, hooks, keys.
    def bar(svg, groups):
        x, y, w, h = plate(svg, 'brass')
        for gx, n in groups:
            svg.add(pips(n, x + w * gx, y + h / 2, h * 0.9, INK) if n <= 1 else
                    ''.join(circle(x + w * gx + (i - (n - 1) / 2) * h * 0.32, y + h / 2, h * 0.11, INK) for i in range(n)))
    put('Graphic/Mini_KeyBinding/BarA', lambda svg: bar(svg, [(0.27, 1), (0.73, 3)]))
    put('Graphic/Mini_KeyBinding/BarB', lambda svg: bar(svg, [(0.5, 2)]))

    def hook(svg):
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        hook_line = [(w / 2, h * 0.2)] + arc_points(w / 2 - w * 0.15, h * 0.6, w * 0.15, 0, math.pi, 12)
        svg.add(circle(w / 2, h * 0.15, w * 0.08, swatch('brass')[0], INK, ow),
                line(hook_line, INK, ow * 3), line(hook_line, swatch('stone')[1], ow * 1.6))
    put('Graphic/Mini_KeyBinding/Hook', hook)
    for k in range(1, 4):
        def key(svg, k=k):
            w, h = svg.w, svg.h
            ow = outline_width(w, h)
            base = swatch(COLORS[k - 1])[0]
            svg.add(rect(w * 0.38, h * 0.4, w * 0.24, h * 0.55, base, w * 0.06, INK, ow))
            for i in range(k):
                svg.add(rect(w * 0.6, h * (0.62 + i * 0.1), w * 0.16, h * 0.06, base, 1, INK, ow * 0.6))
            svg.add(circle(w / 2, h * 0.25, w * 0.4, base, INK, ow), glyph_text(str(k), w / 2, h * 0.25, w * 0.42, WHITE))
        put('Graphic/Mini_KeyBinding/Key%d' % k, key)

    # Lock slot: the wheels' window, body, buttons and the clue note.
    def body(svg):
        piece(svg, 'stone', radius=svg.h * 0.08)
    put('Graphic/Mini_LockSlot/Body', body)
    put('Graphic/Mini_LockSlot/Window', lambda svg: slot(svg, 'wall', radius=svg.h * 0.2))

    def updown(svg, sym):
        x, y, w, h = piece(svg, 'brass', radius=svg.h * 0.3)
        svg.add(symbol(sym, x + w / 2, y + h / 2, h * 0.9, INK, WHITE))
    put('Graphic/Mini_LockSlot/Button/Up', lambda svg: updown(svg, 'up'))
    put('Graphic/Mini_LockSlot/Button/Down', lambda svg: updown(svg, 'down'))

    def lock_clue(svg):
        x, y, w, h = plate(svg, 'paper')
        for i, (s, col) in enumerate([('star', 'purple'), ('leaf', 'green'), ('moon', 'blue'), ('sun', 'yellow')]):
            svg.add(symbol(s, x + w * (0.2 + 0.2 * i), y + h / 2, h * 0.85, INK, ACCENT[col]))
    put('Graphic/Mini_LockSlot/Clue', lock_clue)

    # Medicine box: two sliding blocks, the key's path, walls and spots.
    def block(svg, col, diag):
        x, y, w, h = piece(svg, col)
        cx, cy = x + w / 2, y + h / 2
        d = w * 0.3
        a, b = ((cx - d, cy + d), (cx + d, cy - d)) if diag == 'up' else ((cx - d, cy - d), (cx + d, cy + d))
        svg.add(line([a, b], WHITE, w * 0.1))
        for p, q in ((a, b), (b, a)):
            ux, uy = (p[0] - q[0]) / (2 * d * 1.414), (p[1] - q[1]) / (2 * d * 1.414)
            svg.add(polygon([(p[0] + ux * w * 0.08, p[1] + uy * w * 0.08), (p[0] - uy * w * 0.14 - ux * w * 0.1, p[1] + ux * w * 0.14 - uy * w * 0.1),
                             (p[0] + uy * w * 0.14 - ux * w * 0.1, p[1] - ux * w * 0.14 - uy * w * 0.1)], WHITE))
    put('Graphic/Mini_MedicineBox/BlockA', lambda svg: block(svg, 'orange', 'up'))
    put('Graphic/Mini_MedicineBox/BlockB', lambda svg: block(svg, 'blue', 'down'))

    def keyicon(svg):
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        c = swatch('brass')[0]
        svg.add(circle(w * 0.5, h * 0.28, w * 0.2, c, INK, ow), rect(w * 0.43, h * 0.42, w * 0.14, h * 0.5, c, 1, INK, ow),
                rect(w * 0.55, h * 0.75, w * 0.15, h * 0.08, c, 1, INK, ow * 0.7))
    put('Graphic/Mini_MedicineBox/Key', keyicon)
    for k in range(3):
        put('Graphic/Mini_MedicineBox/Path%d' % k, lambda svg: svg.add(circle(svg.w / 2, svg.h / 2, svg.w * 0.4, GLOW, INK, 1)))
    put('Graphic/Mini_MedicineBox/SpotA', lambda svg: svg.add(circle(svg.w / 2, svg.h / 2, svg.w * 0.4, ACCENT['orange'], INK, 1.2)))
    put('Graphic/Mini_MedicineBox/SpotB', lambda svg: svg.add(circle(svg.w / 2, svg.h / 2, svg.w * 0.4, ACCENT['blue'], INK, 1.2)))
    put('Graphic/Mini_MedicineBox/Wall', lambda svg: piece(svg, 'stone', radius=svg.w * 0.2))

    # Open door: handles and a lever on a wide door, lamps above.
    put('Graphic/Mini_OpenDoor2/Door', lambda svg: (piece(svg, 'wood', radius=svg.h * 0.05),
                                                    [svg.add(rect(svg.w * (0.04 + 0.24 * i), svg.h * 0.12, svg.w * 0.2, svg.h * 0.76, 'none',
                                                                  svg.h * 0.05, swatch('wood')[2], 3)) for i in range(4)]))
    for n, col in (('Handle0', 'brass'), ('Handle1', 'brass'), ('Handle3', 'brass')):
        put('Graphic/Mini_OpenDoor2/' + n, lambda svg, col=col: lever(svg, col, 'black'))
    put('Graphic/Mini_OpenDoor2/Lever2', lambda svg: lever(svg, 'iron', 'red'))
    put('Graphic/Mini_OpenDoor2/Hub', lambda svg: disc(svg, 'stone'))
    put('Graphic/Mini_OpenDoor2/Turn', lambda svg: pad(svg, 'turn'))
    put('Graphic/Mini_OpenDoor2/Lamp', lambda svg: slot(svg, 'stone', radius=svg.h * 0.4))
    put('Graphic/Mini_OpenDoor2/Blue', lambda svg: lamp(svg, 'blue', True))
    put('Graphic/Mini_OpenDoor2/Red', lambda svg: lamp(svg, 'red', True))

    # The clock: a face, two hands, a tape and a drawer.
    def clock(svg):
        cx, cy, r = disc(svg, 'paper')
        ow = outline_width(svg.w, svg.h)
        for i in range(60):
            a = math.radians(i * 6)
            k = 0.82 if i % 5 else 0.74
            svg.add(line([(cx + r * k * math.sin(a), cy - r * k * math.cos(a)), (cx + r * 0.9 * math.sin(a), cy - r * 0.9 * math.cos(a))],
                         INK, ow * (0.6 if i % 5 == 0 else 0.25)))
        svg.add(circle(cx, cy, r * 0.05, INK))
    put('Graphic/Mini_PiersClock/Face', clock)

    def hand(svg, col):
        w, h = svg.w, svg.h
        ow = max(1.5, w * 0.12)
        svg.add(polygon([(w / 2, ow), (w - ow, h * 0.25), (w * 0.62, h - ow), (w * 0.38, h - ow), (ow, h * 0.25)], col, INK, ow))
    put('Graphic/Mini_PiersClock/HourHand', lambda svg: hand(svg, ACCENT['black']))
    put('Graphic/Mini_PiersClock/MinuteHand', lambda svg: hand(svg, swatch('brass')[2]))

    def tape(svg):
        x, y, w, h = piece(svg, 'black', radius=svg.h * 0.1)
        svg.add(rect(x + w * 0.1, y + h * 0.12, w * 0.8, h * 0.3, swatch('paper')[0], 2),
                circle(x + w * 0.32, y + h * 0.65, h * 0.16, WHITE, INK, 1.5), circle(x + w * 0.68, y + h * 0.65, h * 0.16, WHITE, INK, 1.5))
    put('Graphic/Mini_PiersClock/Tape', tape)

    def drawer(svg, open_):
        x, y, w, h = piece(svg, 'wood', radius=svg.h * 0.06)
        if open_:
            svg.add(rect(x + w * 0.05, y + h * 0.05, w * 0.9, h * 0.45, swatch('wood')[2], 3))
        svg.add(rect(x + w * 0.4, y + h * (0.7 if open_ else 0.42), w * 0.2, h * 0.12, swatch('brass')[0], 3, INK, 1.5))
    put('Graphic/Mini_PiersClock/DrawerClose', lambda svg: drawer(svg, False))
    put('Graphic/Mini_PiersClock/DrawerOpen', lambda svg: drawer(svg, True))

    # Ribbon tree: each colour also has its shape.
    shapes = {'Red': 'star', 'Blue': 'moon', 'Yellow': 'sun', 'Green': 'leaf'}
    for col, sym in shapes.items():
        def button(svg, col=col, sym=sym):
            cx, cy, r = disc(svg, col.lower())
            svg.add(symbol(sym, cx, cy, r * 1.1, INK, WHITE))
        put('Graphic/Mini_RibbonTree/Button/' + col, button)

        def ribbon(svg, col=col, sym=sym):
            x, y, w, h = piece(svg, col.lower(), radius=svg.h * 0.3)
            for i in range(5):
                svg.add(symbol(sym, x + w * (0.1 + 0.2 * i), y + h / 2, h * 0.85, INK, WHITE))
        put('Graphic/Mini_RibbonTree/Ribbon' + col, ribbon)

    def tree(svg):
        w, h = svg.w, svg.h
        base, light, dark = swatch('wood')
        svg.add(rect(w * 0.3, 0, w * 0.4, h, dark, w * 0.1), rect(w * 0.33, 0, w * 0.12, h, base, w * 0.05))
    put('Graphic/Mini_RibbonTree/Tree', tree)

    # Ship map: a sea chart, numbered ships and dot tags on anchorages.
    def seamap(svg):
        x, y, w, h = piece(svg, 'paper', radius=svg.h * 0.04)
        svg.add(rect(x + w * 0.03, y + h * 0.05, w * 0.94, h * 0.9, shade('#3F74C8', 0.2), 4, opacity=0.35))
        for cx, cy, r in ((0.15, 0.7, 0.09), (0.45, 0.3, 0.07), (0.7, 0.65, 0.1), (0.88, 0.25, 0.06)):
            svg.add(ellipse(x + w * cx, y + h * cy, w * r, h * r * 1.2, swatch('wood')[1], 0.8))
    put('Graphic/Mini_ShipMap/Map', seamap)
    for k in range(1, 5):
        def ship(svg, k=k):
            cx, cy, r = disc(svg, COLORS[k - 1])
            svg.add(polygon([(cx - r * 0.55, cy + r * 0.15), (cx + r * 0.55, cy + r * 0.15), (cx + r * 0.35, cy + r * 0.5), (cx - r * 0.35, cy + r * 0.5)],
                            WHITE), glyph_text(str(k), cx, cy - r * 0.3, r * 0.6, WHITE))
        put('Graphic/Mini_ShipMap/Token%d' % k, ship)
        put('Graphic/Mini_ShipMap/Want%d' % k, lambda svg, k=k: tag(svg, k))
    put('Graphic/Mini_ShipMap/Anchorage', lambda svg: slot(svg, 'wall', round_=True))

    # Ticket: three timetables, a clue with a clock and a light.
    lines = [('0710', 'Harbor'), ('0930', 'Mill'), ('1115', 'Bridge'), ('1200', 'Market'), ('1245', 'Chapel'), ('1330', 'Well'),
             ('1400', 'Tower'), ('1430', 'Lighthouse'), ('1515', 'Harbor')]
    for t, place in lines:
        def row(svg, t=t, place=place):
            plate(svg, 'paper')
            svg.add(glyph_text(t[:2] + ':' + t[2:], svg.w * 0.38, svg.h / 2, svg.h * 0.42, INK),
                    pictogram(place, svg.w * 0.8, svg.h / 2, svg.h * 0.7))
        put('Graphic/Mini_Ticket/Line/' + t, row)
    for k in range(1, 4):
        def ticket(svg, k=k):
            x, y, w, h = piece(svg, 'paper', radius=svg.w * 0.04)
            svg.add(rect(x, y, w, h * 0.08, ACCENT[COLORS[k - 1]], 2))
            for i in range(12):
                svg.add(circle(x + w * (0.04 + i * 0.084), y + h, w * 0.015, swatch('paper')[2]))
        put('Graphic/Mini_Ticket/Ticket%d' % k, ticket)

    def ticket_clue(svg):
        x, y, w, h = plate(svg, 'paper')
        sw = max(1.5, h * 0.06)
        sub = []
        clock_face(svg, x + w * 0.4, y + h / 2, h * 0.42, 2, 30, sw)
        svg.add(symbol('lamp', x + w * 0.6, y + h / 2, h * 0.85, INK))
    put('Graphic/Mini_Ticket/Clue', ticket_clue)

    def select(svg):
        sw = outline_width(svg.w, svg.h) * 1.5
        svg.add(rect(sw, sw, svg.w - 2 * sw, svg.h - 2 * sw, GLOW, svg.h * 0.2, opacity=0.3),
                rect(sw, sw, svg.w - 2 * sw, svg.h - 2 * sw, 'none', svg.h * 0.2, ACCENT['orange'], sw))
    put('Graphic/Mini_Ticket/Select', select)

    # Tool box: a walled floor, points to hold the numbered balls.
    put('Graphic/Mini_ToolBoxLock/Floor', lambda svg: backdrop(svg, 'wood'))
    put('Graphic/Mini_ToolBoxLock/Wall', lambda svg: piece(svg, 'stone', radius=min(svg.w, svg.h) * 0.2))
    put('Graphic/Mini_ToolBoxLock/Block', lambda svg: piece(svg, 'stone', radius=min(svg.w, svg.h) * 0.06))
    put('Graphic/Mini_ToolBoxLock/Point', lambda svg: slot(svg, 'wood', round_=True))
    for k in (1, 2):
        put('Graphic/Mini_ToolBoxLock/Want%d' % k, lambda svg, k=k: seat(svg, k, 'wood', round_=True, dots=GLOW))
        put('Graphic/Mini_ToolBoxLock/Ball%d' % k, lambda svg, k=k: numbered(svg, COLORS[k + 1], k, WHITE, round_=True))

    # Wood board: nine tiles to press after the clue's pattern.
    for k in range(9):
        def tile9(svg, k=k):
            x, y, w, h = piece(svg, 'wood')
            for i in range(3):
                svg.add(line(quad_points((x + w * 0.1, y + h * (0.25 + 0.25 * i)), (x + w / 2, y + h * (0.2 + 0.25 * i + 0.05 * (k % 3))),
                                         (x + w * 0.9, y + h * (0.25 + 0.25 * i)), 8), swatch('wood')[2], 2))
        put('Graphic/Mini_WoodBoard/Board%d' % k, tile9)
    put('Graphic/Mini_WoodBoard/Pressed', lambda svg: (slot(svg, 'wood'), svg.add(symbol('check', svg.w / 2, svg.h / 2, svg.w * 0.5, GLOW))))
    put('Graphic/Mini_WoodBoard/Clue', lambda svg: plate(svg, 'paper'))
    put('Graphic/Mini_WoodBoard/Mark', lambda svg: svg.add(rect(svg.w * 0.1, svg.h * 0.1, svg.w * 0.8, svg.h * 0.8, INK, svg.w * 0.12)))
    put('Graphic/Mini_WoodBoard/Blank', lambda svg: svg.add(rect(svg.w * 0.1, svg.h * 0.1, svg.w * 0.8, svg.h * 0.8, 'none', svg.w * 0.12,
                                                                   swatch('paper')[2], 2)))
    put('Graphic/Mini_WoodBoard/Frame', lambda svg: (slot(svg, 'wood', radius=svg.w * 0.04)))

    # Box frame: crates to fit into the frame's cells.
    for n in ('BoxTall', 'BoxWide1', 'BoxWide2'):
        def crate(svg):
            x, y, w, h = piece(svg, 'wood', radius=min(svg.w, svg.h) * 0.08)
            svg.add(line([(x + w * 0.1, y + h * 0.1), (x + w * 0.9, y + h * 0.9)], swatch('wood')[2], 3),
                    rect(x + w * 0.05, y + h * 0.05, w * 0.9, h * 0.9, 'none', 4, swatch('wood')[2], 2))
        put('Graphic/Mini_BoxFrame/' + n, crate)
    put('Graphic/Mini_BoxFrame/Cell', lambda svg: slot(svg, 'stone'))

    def boxhint(svg):
        plate(svg, 'paper')
        svg.add(symbol('grid', svg.w / 2, svg.h / 2, svg.h * 0.8, INK, swatch('wood')[0]))
    put('Graphic/Mini_BoxFrame/Hint', boxhint)
    return A


def digits_atlas():
    """The card expression's display digits: one strip picture and its atlas."""
    w, h = 0.9 * PX, 1.2 * PX
    # Each digit is one unit square of the strip, as an unpictured sprite is.
    svg = Svg(w * 10, h, size=(NOMINAL * 10, NOMINAL))
    for d in range(10):
        x = d * w
        svg.add(rect(x + 3, 3, w - 6, h - 6, swatch('wall')[2], w * 0.1, INK, 2), glyph_text(str(d), x + w / 2, h / 2, h * 0.55, GLOW))
    atlas = {'texture': 'Graphic/Mini_GamblingCard/Digits', 'pixelsPerUnit': NOMINAL,
             'sprites': {str(d): {'rect': [d * NOMINAL, 0, NOMINAL, NOMINAL]} for d in range(10)}}
    return svg, atlas


def main():
    check = '--check' in sys.argv
    sizes = drawn_sizes()
    table = art_table()
    missing = sorted(p for p in sizes if '#' not in p and p not in table)
    if missing:
        print('no drawing for:\n  ' + '\n  '.join(missing))
    if check:
        return 1 if missing else 0
    out = os.path.join(ROOT, 'assets/Resources')
    for p, draw in sorted(table.items()):
        if p not in sizes:
            continue
        (w, h), _ = sizes[p].most_common(1)[0]
        svg = Svg(w, h)
        draw(svg)
        svg.save(os.path.join(out, p + '.svg'))
    # The HUD's solved mark on a board: a UI icon, a white check on transparent.
    mark = Svg(48, 48, size=None)
    mark.add(line([(48 * 0.2, 48 * 0.52), (48 * 0.42, 48 * 0.74), (48 * 0.8, 48 * 0.28)], WHITE, 48 * 0.12))
    mark.save(os.path.join(out, 'Graphic/Mini/Solved.svg'))
    svg, atlas = digits_atlas()
    svg.save(os.path.join(out, 'Graphic/Mini_GamblingCard/Digits.svg'))
    with open(os.path.join(out, 'Graphic/Mini_GamblingCard/Digits.json'), 'w') as f:
        json.dump(atlas, f, indent=1)
        f.write('\n')
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main())
