#!/usr/bin/env python3
"""Draws the pictures of the sea-escape boards (the sea, its rocks, the
harbour, the ship, waves, ice floes, enemy ships and the arrow buttons) in
the style of docs/art.md, at the size each is drawn: one board cell is 72
pixels. scripts/build-sea-boards.py calls it; it also runs alone.

    python3 scripts/art/seaboards.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (ACCENT, GLOW, INK, Svg, backdrop, circle, ellipse, line, outline_width, piece, polygon,  # noqa: E402
                    quad_points, rect, shade, swatch, symbol)

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'Resources'))
G = 'Graphic/Mini_ShipEscapeSea/'
WHITE = ACCENT['white']
CELL = 72.0


def soft_shadow(svg, cx, cy, rx, ry):
    svg.add(ellipse(cx, cy, rx, ry, INK, 0.25))


def sea_backdrop(svg):
    backdrop(svg, 'wall', floor=0.86)


def board_frame(svg):
    # The sea's frame: a wooden rim around the cells, recessed inside.
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    base, light, dark = swatch('wood')
    m = CELL * 0.18
    svg.add(rect(0, 0, w, h, dark, m), rect(ow * 0.4, ow * 0.4, w - ow * 1.4, h - ow * 1.4, base, m),
            rect(m, m, w - 2 * m, h - 2 * m, shade(swatch('wall')[2], -0.15), m * 0.4),
            rect(0, 0, w, h, 'none', m, INK, ow * 0.5))


def water(svg):
    base, light, dark = swatch('blue')
    w, h = svg.w, svg.h
    svg.add(rect(1, 1, w - 2, h - 2, shade(base, -0.12), w * 0.08),
            rect(1, 1, w - 2, h - 2, 'none', w * 0.08, shade(dark, -0.2), 1.5))
    for k, (x, y) in enumerate(((0.22, 0.35), (0.5, 0.66))):
        run = quad_points((w * x, h * y), (w * (x + 0.12), h * (y - 0.08)), (w * (x + 0.24), h * y), 6)
        svg.add(line(run, light, w * 0.035, opacity=0.55))


def rock(svg):
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    base, light, dark = swatch('stone')
    soft_shadow(svg, w * 0.52, h * 0.86, w * 0.38, h * 0.08)
    pts = [(w * 0.12, h * 0.82), (w * 0.2, h * 0.42), (w * 0.42, h * 0.16), (w * 0.7, h * 0.24), (w * 0.88, h * 0.56), (w * 0.86, h * 0.82)]
    svg.add(polygon([(x + ow * 0.6, y + ow * 0.6) for x, y in pts], dark), polygon(pts, base, INK, ow),
            ellipse(w * 0.4, h * 0.36, w * 0.13, h * 0.07, light, 0.7),
            line([(w * 0.5, h * 0.5), (w * 0.62, h * 0.7)], dark, ow * 0.8))
    # Foam at the waterline.
    svg.add(line([(w * 0.1, h * 0.84), (w * 0.9, h * 0.84)], WHITE, ow * 1.2, opacity=0.8))


def harbour(svg):
    # The goal: a pier of planks with a lamp post, lit.
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    x, y, iw, ih = piece(svg, 'wood', radius=w * 0.1, inset=w * 0.04)
    for k in range(1, 4):
        svg.add(line([(x + iw * k / 4, y + ih * 0.1), (x + iw * k / 4, y + ih * 0.9)], swatch('wood')[2], ow * 0.6))
    svg.add(circle(w * 0.5, h * 0.42, w * 0.26, GLOW, opacity=0.55),
            rect(w * 0.46, h * 0.42, w * 0.08, h * 0.4, swatch('stone')[2], w * 0.02, INK, ow * 0.6),
            circle(w * 0.5, h * 0.38, w * 0.1, ACCENT['yellow'], INK, ow * 0.7))


def hull(svg, sail, body, cue):
    """A boat seen from the side, bow to the right: hull, mast, sail, cue."""
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    soft_shadow(svg, w * 0.5, h * 0.86, w * 0.38, h * 0.07)
    hb, hl, hd = swatch(body)
    hullp = [(w * 0.08, h * 0.6), (w * 0.92, h * 0.6), (w * 0.78, h * 0.82), (w * 0.2, h * 0.82)]
    svg.add(polygon(hullp, hb, INK, ow), line([(w * 0.14, h * 0.66), (w * 0.86, h * 0.66)], hl, ow * 0.8))
    svg.add(line([(w * 0.48, h * 0.6), (w * 0.48, h * 0.1)], INK, ow * 1.1))
    sb, sl, sd = swatch(sail)
    svg.add(polygon([(w * 0.52, h * 0.12), (w * 0.86, h * 0.54), (w * 0.52, h * 0.54)], sb, INK, ow),
            polygon([(w * 0.44, h * 0.2), (w * 0.44, h * 0.54), (w * 0.18, h * 0.54)], sd, INK, ow))
    cue(svg, ow)


def ship(svg):
    def cue(svg, ow):
        # A round porthole on a white sail: the player's boat.
        svg.add(circle(svg.w * 0.62, svg.h * 0.42, svg.w * 0.05, ACCENT['blue'], INK, ow * 0.5))
    hull(svg, 'white', 'brass', cue)


def enemy(svg):
    def cue(svg, ow):
        # A black cross on the red sail, so it reads without its colour.
        c = (svg.w * 0.64, svg.h * 0.42)
        s = svg.w * 0.07
        svg.add(line([(c[0] - s, c[1] - s), (c[0] + s, c[1] + s)], ACCENT['black'], ow * 0.9),
                line([(c[0] - s, c[1] + s), (c[0] + s, c[1] - s)], ACCENT['black'], ow * 0.9))
    hull(svg, 'red', 'black', cue)


def wave(svg):
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    base, light, dark = swatch('blue')
    crest = quad_points((w * 0.08, h * 0.7), (w * 0.3, h * 0.05), (w * 0.72, h * 0.3), 12)
    body = crest + [(w * 0.92, h * 0.5), (w * 0.92, h * 0.84), (w * 0.08, h * 0.84)]
    svg.add(polygon(body, light, INK, ow))
    svg.add(line(crest[2:], WHITE, ow * 2.2))
    # Down-pointing foam marks: a wave only ever rolls down.
    svg.add(symbol('down', w * 0.5, h * 0.62, w * 0.28, WHITE))


def ice(vertical):
    def draw(svg):
        floe(svg)
        # Its axis as a two-headed arrow: which way it shuttles can be read.
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        c = swatch('blue')[2]
        if vertical:
            a, b = (w * 0.5, h * 0.28), (w * 0.5, h * 0.72)
            heads = [[(w * 0.4, h * 0.38), a, (w * 0.6, h * 0.38)], [(w * 0.4, h * 0.62), b, (w * 0.6, h * 0.62)]]
        else:
            a, b = (w * 0.26, h * 0.5), (w * 0.74, h * 0.5)
            heads = [[(w * 0.36, h * 0.4), a, (w * 0.36, h * 0.6)], [(w * 0.64, h * 0.4), b, (w * 0.64, h * 0.6)]]
        svg.add(line([a, b], c, ow * 1.1), *(line(hd, c, ow * 1.1) for hd in heads))
    return draw


def floe(svg):
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    soft_shadow(svg, w * 0.5, h * 0.86, w * 0.4, h * 0.07)
    pts = [(w * 0.1, h * 0.7), (w * 0.16, h * 0.3), (w * 0.46, h * 0.14), (w * 0.84, h * 0.24), (w * 0.9, h * 0.66), (w * 0.6, h * 0.84)]
    svg.add(polygon(pts, WHITE, INK, ow), polygon([(w * 0.56, h * 0.5), (w * 0.88, h * 0.62), (w * 0.6, h * 0.82)], swatch('stone')[1]),
            ellipse(w * 0.38, h * 0.34, w * 0.14, h * 0.06, GLOW, 0.4),
            line([(w * 0.3, h * 0.55), (w * 0.46, h * 0.46), (w * 0.52, h * 0.6)], swatch('stone')[0], ow * 0.6))


def arrow(sym):
    def draw(svg):
        x, y, w, h = piece(svg, 'orange', radius=svg.w * 0.22)
        svg.add(symbol(sym, x + w / 2, y + h / 2, w * 0.62, WHITE))
    return draw


# Picture name -> (drawing, drawn width and height in pixels).
def table(frame_size):
    t = {'Backdrop': (sea_backdrop, (1280, 720)), 'Frame': (board_frame, frame_size), 'Water': (water, (CELL, CELL)),
         'Rock': (rock, (CELL * 0.96, CELL * 0.96)), 'Harbour': (harbour, (CELL * 0.96, CELL * 0.96)),
         'Ship': (ship, (CELL * 0.92, CELL * 0.92)), 'EnemyShip': (enemy, (CELL * 0.92, CELL * 0.92)),
         'Wave': (wave, (CELL * 0.92, CELL * 0.92)), 'IceUpDown': (ice(True), (CELL * 0.92, CELL * 0.92)),
         'IceSideways': (ice(False), (CELL * 0.92, CELL * 0.92))}
    for sym in ('up', 'down', 'left', 'right'):
        t['Arrow' + sym.capitalize()] = (arrow(sym), (CELL * 1.1, CELL * 1.1))
    return t


def main(frame_size=(CELL * 7.5, CELL * 6.5)):
    for name, (draw, (w, h)) in table(frame_size).items():
        svg = Svg(w, h)
        draw(svg)
        svg.save(os.path.join(OUT, G + name + '.svg'))
    return 0


if __name__ == '__main__':
    sys.exit(main())
