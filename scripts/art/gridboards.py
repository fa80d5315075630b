#!/usr/bin/env python3
"""Draws the pictures of the grid boards (documents, bandages, hexagon way,
track laying) and of the archive room, at the size each is drawn, in the
style of docs/art.md. Fails listing any picture of theirs it has no drawing for.

    python3 scripts/art/gridboards.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from boards import ROOT, drawn_sizes, board_backdrop  # noqa: E402
from svgkit import (ACCENT, GLOW, INK, Svg, backdrop, circle, disc, ellipse, glyph_text, line, outline_width,  # noqa: E402
                    piece, polygon, quad_points, rect, shade, slot, soft_shadow, swatch, symbol)

BOARDS = ('Mini_FindDocument', 'Mini_Bandage', 'Mini_HexaWay', 'Mini_PoliceFire')
ROOM = 'Graphic/Chapter0_Stage4/'
WHITE = ACCENT['white']


def hexagon(svg, fill, stroke=INK, inset=0.0, sw=None, opacity=None):
    w, h = svg.w, svg.h
    sw = outline_width(w, h) if sw is None else sw
    m = sw / 2 + inset
    cx, cy, rx, ry = w / 2, h / 2, w / 2 - m, h / 2 - m
    p = [(cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a))) for a in range(0, 360, 60)]
    svg.add(polygon(p, fill, stroke, sw, opacity))


def hex_tile(svg, worn):
    base, light, dark = swatch('stone')
    hexagon(svg, dark)
    hexagon(svg, base, None, inset=outline_width(svg.w, svg.h) * 1.2, sw=0)
    svg.add(ellipse(svg.w * 0.38, svg.h * 0.3, svg.w * 0.2, svg.h * 0.1, light, 0.5))
    if worn:
        # Scuffs where feet passed: a quiet cue, not an arrow.
        for dx, dy in ((-0.12, 0.08), (0.1, -0.06)):
            svg.add(ellipse(svg.w * (0.5 + dx), svg.h * (0.55 + dy), svg.w * 0.07, svg.h * 0.12, shade(dark, -0.1), 0.45))
    hexagon(svg, 'none')


def tool_button(svg, sym, on):
    x, y, w, h = piece(svg, 'orange' if on else 'stone', radius=svg.h * 0.18)
    color = WHITE if on else shade(swatch('stone')[2], -0.1)
    if sym == 'open':
        svg.add(circle(x + w / 2, y + h / 2, h * 0.3, 'none', color, h * 0.1))
    else:
        s = h * 0.28
        svg.add(line([(x + w / 2 - s, y + h / 2 - s), (x + w / 2 + s, y + h / 2 + s)], color, h * 0.1),
                line([(x + w / 2 - s, y + h / 2 + s), (x + w / 2 + s, y + h / 2 - s)], color, h * 0.1))


def hexa(put):
    G = 'Graphic/Mini_HexaWay/'
    put(G + 'Tile', lambda svg: hex_tile(svg, False))
    put(G + 'WornTile', lambda svg: hex_tile(svg, True))
    put(G + 'Selected', lambda svg: hexagon(svg, 'none', GLOW, sw=outline_width(svg.w, svg.h) * 2.2))

    def xmark(svg):
        s, sw = svg.w * 0.32, svg.w * 0.16
        c = svg.w / 2
        svg.add(line([(c - s, c - s), (c + s, c + s)], INK, sw * 1.4), line([(c - s, c + s), (c + s, c - s)], INK, sw * 1.4),
                line([(c - s, c - s), (c + s, c + s)], ACCENT['red'], sw), line([(c - s, c + s), (c + s, c - s)], ACCENT['red'], sw))
    put(G + 'XMark', xmark)
    put(G + 'OpenMark', lambda svg: hexagon(svg, GLOW, shade(ACCENT['yellow'], -0.2), inset=svg.w * 0.05, opacity=0.75))
    for sym, name in (('open', 'OpenTool'), ('x', 'XTool')):
        put(G + name + 'On', lambda svg, sym=sym: tool_button(svg, sym, True))
        put(G + name + 'Off', lambda svg, sym=sym: tool_button(svg, sym, False))

    def token(svg):
        soft_shadow(svg, svg.w / 2, svg.h * 0.85, svg.w * 0.3, svg.h * 0.08)
        disc(svg, 'blue', r=svg.w * 0.36)
        svg.add(circle(svg.w / 2, svg.h * 0.42, svg.w * 0.12, WHITE, INK, 2))
    put(G + 'Token', token)

    def flag(svg):
        ow = outline_width(svg.w, svg.h)
        x = svg.w * 0.3
        svg.add(line([(x, svg.h * 0.9), (x, svg.h * 0.1)], INK, ow * 1.5),
                polygon([(x, svg.h * 0.12), (svg.w * 0.85, svg.h * 0.28), (x, svg.h * 0.46)], ACCENT['red'], INK, ow))
    put(G + 'EndFlag', flag)


def documents(put):
    G = 'Graphic/Mini_FindDocument/'
    put(G + 'Desk', lambda svg: slot(svg, 'wood', radius=svg.h * 0.03))

    def paper(svg):
        x, y, w, h = piece(svg, 'paper', radius=svg.w * 0.06)
        for i in range(3):
            svg.add(line([(x + w * 0.15, y + h * (0.7 + 0.1 * i)), (x + w * 0.85, y + h * (0.7 + 0.1 * i))], swatch('paper')[2], 2))
    put(G + 'Paper', paper)

    def half(svg, left):
        base, light, dark = swatch('paper')
        ow = outline_width(svg.w, svg.h)
        w, h = svg.w, svg.h
        # The torn edge faces the other half.
        tear = [(w - ow if left else ow, h * k / 8 + (0 if k % 2 else h * 0.02)) for k in range(9)]
        jag = [(x + (-w * 0.08 if (i % 2) == (1 if left else 0) else 0), y) for i, (x, y) in enumerate(tear)]
        outer = [(ow, ow), (w - ow, ow)] if left else [(w - ow, ow), (ow, ow)]
        pts_ = ([(ow, ow)] + jag + [(ow, h - ow)]) if left else ([(w - ow, ow)] + jag + [(w - ow, h - ow)])
        svg.add(polygon(pts_, base, INK, ow))
        svg.add(rect(w * 0.2, h * 0.1, w * 0.5, h * 0.12, light, 2, opacity=0.7))
        for i in range(4):
            svg.add(line([(w * 0.2, h * (0.3 + 0.12 * i)), (w * 0.7, h * (0.3 + 0.12 * i))], dark, 1.5))
    put(G + 'LeftHalf', lambda svg: half(svg, True))
    put(G + 'RightHalf', lambda svg: half(svg, False))
    put(G + 'NumberPlate', lambda svg: svg.add(rect(2, 2, svg.w - 4, svg.h - 4, WHITE, svg.h * 0.2, INK, 2)))
    put(G + 'Selected', lambda svg: svg.add(rect(3, 3, svg.w - 6, svg.h - 6, 'none', svg.w * 0.1, GLOW, 6)))


def bandages(put):
    G = 'Graphic/Mini_Bandage/'
    put(G + 'Tray', lambda svg: slot(svg, 'wood', radius=svg.h * 0.05))
    put(G + 'Cell', lambda svg: slot(svg, 'stone'))

    def bandage(svg):
        # One picture for both types: type 2 is drawn mirrored and darkened.
        x, y, w, h = piece(svg, 'paper', radius=svg.w * 0.14)
        pad = swatch('paper')[2]
        svg.add(line([(x + w * 0.1, y + h * 0.75), (x + w * 0.75, y + h * 0.1)], pad, w * 0.22),
                rect(x + w * 0.33, y + h * 0.33, w * 0.34, h * 0.34, shade(pad, -0.1), w * 0.06, INK, 1.5),
                circle(x + w * 0.2, y + h * 0.2, w * 0.05, ACCENT['red']))
    put(G + 'Bandage', bandage)

    def arrow(svg):
        x, y, w, h = piece(svg, 'orange', radius=svg.w * 0.2)
        svg.add(symbol('up', x + w / 2, y + h / 2, w * 0.7, WHITE))
    put(G + 'Arrow', arrow)
    put(G + 'ChartFrame', lambda svg: piece(svg, 'paper', radius=svg.h * 0.08))
    put(G + 'WantLight', lambda svg: svg.add(rect(1, 1, svg.w - 2, svg.h - 2, swatch('paper')[1], 3, INK, 1.5)))

    def want_dark(svg):
        d = shade(swatch('paper')[2], -0.2)
        svg.add(rect(1, 1, svg.w - 2, svg.h - 2, d, 3, INK, 1.5), circle(svg.w / 2, svg.h / 2, svg.w * 0.15, INK))
    put(G + 'WantDark', want_dark)


TRACK_ENDS = {1: ('n', 's'), 2: ('w', 'e'), 3: ('e', 's'), 4: ('w', 's'), 5: ('n', 'e'), 6: ('w', 'n')}


def rails(svg, ends, color, sw):
    w, h = svg.w, svg.h
    pt = {'n': (w / 2, 0), 's': (w / 2, h), 'w': (0, h / 2), 'e': (w, h / 2)}
    a, b = pt[ends[0]], pt[ends[1]]
    run = [a, b] if a[0] == b[0] or a[1] == b[1] else quad_points(a, (w / 2, h / 2), b)
    svg.add(line(run, swatch('wood')[2], sw * 2.6), line(run, color, sw))


def tracks(put):
    G = 'Graphic/Mini_PoliceFire/'
    put(G + 'Tray', lambda svg: slot(svg, 'wood', radius=svg.h * 0.04))
    put(G + 'Ground', lambda svg: slot(svg, 'stone'))

    def rock(svg):
        base, light, dark = swatch('stone')
        ow = outline_width(svg.w, svg.h)
        w, h = svg.w, svg.h
        svg.add(rect(0, 0, w, h, shade(dark, -0.15), w * 0.1))
        svg.add(polygon([(w * 0.15, h * 0.8), (w * 0.25, h * 0.35), (w * 0.5, h * 0.2), (w * 0.8, h * 0.4), (w * 0.85, h * 0.8)],
                        base, INK, ow), ellipse(w * 0.42, h * 0.38, w * 0.12, h * 0.06, light, 0.6))
    put(G + 'Rock', rock)

    def station(svg):
        x, y, w, h = piece(svg, 'brass', radius=svg.w * 0.1)
        svg.add(polygon([(x + w * 0.2, y + h * 0.45), (x + w / 2, y + h * 0.2), (x + w * 0.8, y + h * 0.45)], ACCENT['red'], INK, 2),
                rect(x + w * 0.28, y + h * 0.45, w * 0.44, h * 0.35, swatch('paper')[0], 2, INK, 2),
                rect(x + w * 0.44, y + h * 0.58, w * 0.12, h * 0.22, INK, 1))
    put(G + 'Station', station)
    for s, ends in TRACK_ENDS.items():
        def track(svg, ends=ends):
            piece(svg, 'wood', radius=svg.w * 0.1)
            rails(svg, ends, swatch('stone')[1], svg.w * 0.08)
        put(G + 'Track%d' % s, track)
    for n in range(4):
        def count(svg, n=n):
            cx, cy, r = disc(svg, 'green' if n == 0 else 'paper')
            svg.add(glyph_text(str(n), cx, cy, r * 0.9, WHITE if n == 0 else INK))
        put(G + 'Count%d' % n, count)


def room(put):
    def wall(svg):
        backdrop(svg, 'wall', floor=0.78)
        base = swatch('wood')[2]
        for i in range(4):
            svg.add(rect(svg.w * (0.05 + 0.12 * i), svg.h * 0.12, svg.w * 0.09, svg.h * 0.6, shade(base, -0.1), 6, opacity=0.35))
    put(ROOM + 'ArchiveWall', wall)

    def door(svg, open_):
        x, y, w, h = piece(svg, 'wood', radius=svg.w * 0.06)
        if open_:
            svg.add(rect(x + w * 0.08, y + h * 0.04, w * 0.84, h * 0.94, shade(swatch('wall')[2], -0.2), 4),
                    polygon([(x + w * 0.08, y + h * 0.04), (x + w * 0.4, y + h * 0.1), (x + w * 0.4, y + h * 0.92), (x + w * 0.08, y + h * 0.98)],
                            swatch('wood')[0], INK, 2))
        else:
            for k in range(2):
                svg.add(rect(x + w * 0.15, y + h * (0.08 + 0.46 * k), w * 0.7, h * 0.38, 'none', 4, swatch('wood')[2], 3))
            svg.add(circle(x + w * 0.8, y + h * 0.52, w * 0.06, swatch('brass')[0], INK, 2),
                    rect(x - 2, y + h * 0.46, w + 4, h * 0.05, swatch('stone')[0], 2, INK, 2))
    put(ROOM + 'ArchiveDoor', lambda svg: door(svg, False))
    put(ROOM + 'ArchiveDoorOpen', lambda svg: door(svg, True))

    def opener(draw):
        def both(open_):
            def f(svg):
                soft_shadow(svg, svg.w / 2, svg.h * 0.9, svg.w * 0.4, svg.h * 0.06)
                draw(svg)
                if open_:
                    svg.add(symbol('check', svg.w * 0.78, svg.h * 0.22, svg.w * 0.28, ACCENT['green']))
            return f
        return both

    def desk(svg):
        x, y, w, h = piece(svg, 'wood', radius=svg.w * 0.06, inset=svg.w * 0.06)
        for i, (dx, dy) in enumerate(((0.1, 0.15), (0.45, 0.1), (0.2, 0.5))):
            svg.add(rect(x + w * dx, y + h * dy, w * 0.35, h * 0.3, swatch('paper')[0], 3, INK, 1.5))

    def aid(svg):
        x, y, w, h = piece(svg, 'paper', radius=svg.w * 0.08, inset=svg.w * 0.08)
        svg.add(rect(x + w * 0.4, y + h * 0.2, w * 0.2, h * 0.6, ACCENT['red'], 2), rect(x + w * 0.2, y + h * 0.4, w * 0.6, h * 0.2, ACCENT['red'], 2))

    def floor_map(svg):
        x, y, w, h = piece(svg, 'paper', radius=svg.w * 0.06, inset=svg.w * 0.06)
        for i in range(3):
            for j in range(2):
                cx, cy, r = x + w * (0.22 + 0.28 * i), y + h * (0.3 + 0.4 * j) + (h * 0.2 if i % 2 else 0) - h * 0.05, w * 0.13
                svg.add(polygon([(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(0, 360, 60)],
                                swatch('stone')[1], INK, 1.5))

    def railway(svg):
        x, y, w, h = piece(svg, 'green', radius=svg.w * 0.06, inset=svg.w * 0.06)
        run = quad_points((x + w * 0.1, y + h * 0.8), (x + w * 0.5, y + h * 0.1), (x + w * 0.9, y + h * 0.7))
        svg.add(line(run, swatch('wood')[2], w * 0.12), line(run, swatch('stone')[1], w * 0.04))
    for name, draw in (('FilingDesk', desk), ('FirstAidBox', aid), ('TiledFloorMap', floor_map), ('ToyRailway', railway)):
        put(ROOM + name, opener(draw)(False))
        put(ROOM + name + 'Open', opener(draw)(True))


ROOM_SIZES = {'ArchiveWall': (1440, 792), 'ArchiveDoor': (144, 288), 'ArchiveDoorOpen': (144, 288)}


def main():
    table = {}

    def put(p, fn):
        table[p] = fn
    for b in BOARDS:
        put('Graphic/%s/Backdrop' % b, board_backdrop('wood' if b == 'Mini_FindDocument' else 'wall'))
    for part in (hexa, documents, bandages, tracks, room):
        part(put)
    sizes = {p: s for p, s in drawn_sizes().items() if any(p.startswith('Graphic/%s/' % b) for b in BOARDS)}
    missing = sorted(p for p in sizes if p not in table)
    if missing:
        print('no drawing for:\n  ' + '\n  '.join(missing))
        return 1
    out = os.path.join(ROOT, 'assets/Resources')
    for p, draw in sorted(table.items()):
        if p.startswith(ROOM):
            w, h = ROOM_SIZES.get(p[len(ROOM):], (115.2, 115.2))
        elif p in sizes:
            (w, h), _ = sizes[p].most_common(1)[0]
        elif p.startswith('Graphic/Mini_PoliceFire/Count'):
            w, h = 57.6, 57.6  # named only in the counters' picture lists
        else:
            continue
        svg = Svg(w, h)
        draw(svg)
        svg.save(os.path.join(out, p + '.svg'))
    return 0


if __name__ == '__main__':
    sys.exit(main())
