#!/usr/bin/env python3
"""Draws the dining room's pictures (assets/Resources/Graphic/Chapter1_Stage1/)
in the style of docs/art.md: the wall, the door shut and open, and the three
things that open its boards, each plain and solved.

    python3 scripts/art/chapter1_stage1.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (ACCENT, GLOW, INK, Svg, backdrop, circle, ellipse, line, outline_width, piece, polygon, rect,  # noqa: E402
                    shade, swatch, symbol)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
G = 'Graphic/Chapter1_Stage1/'
OPENER = 115.2  # 1.6 units at 72 pixels a unit


def save(name, w, h, draw):
    svg = Svg(w, h)
    draw(svg)
    svg.save(os.path.join(ROOT, 'assets/Resources', G + name + '.svg'))


def wall(svg):
    backdrop(svg, 'wall', floor=0.76)
    wood = swatch('wood')[2]
    # Wainscot panels and a long table's silhouette, quiet behind the openers.
    for i in range(6):
        svg.add(rect(svg.w * (0.04 + 0.16 * i), svg.h * 0.6, svg.w * 0.13, svg.h * 0.14, shade(wood, -0.1), 6, opacity=0.3))
    svg.add(rect(svg.w * 0.1, svg.h * 0.58, svg.w * 0.6, svg.h * 0.03, shade(wood, -0.15), 4, opacity=0.45))
    svg.add(rect(svg.w * 0.62, svg.h * 0.1, svg.w * 0.1, svg.h * 0.3, swatch('wall')[1], 10, opacity=0.45))


def door(svg, open_):
    x, y, w, h = piece(svg, 'wood', radius=svg.w * 0.06)
    if open_:
        svg.add(rect(x + w * 0.08, y + h * 0.04, w * 0.84, h * 0.94, shade(swatch('wall')[2], -0.2), 4),
                polygon([(x + w * 0.08, y + h * 0.04), (x + w * 0.4, y + h * 0.1), (x + w * 0.4, y + h * 0.92), (x + w * 0.08, y + h * 0.98)],
                        swatch('wood')[0], INK, 2),
                rect(x + w * 0.5, y + h * 0.4, w * 0.3, h * 0.06, GLOW, 3, opacity=0.6))
    else:
        for k in range(2):
            svg.add(rect(x + w * 0.15, y + h * (0.08 + 0.46 * k), w * 0.7, h * 0.38, 'none', 4, swatch('wood')[2], 3))
        svg.add(circle(x + w * 0.8, y + h * 0.52, w * 0.06, swatch('brass')[0], INK, 2))


def soft_shadow(svg, cx, cy, rx, ry):
    svg.add(ellipse(cx, cy, rx, ry, INK, 0.25))


def opener(draw, solved):
    def f(svg):
        soft_shadow(svg, svg.w / 2, svg.h * 0.9, svg.w * 0.4, svg.h * 0.06)
        draw(svg, solved)
        if solved:
            svg.add(symbol('check', svg.w * 0.8, svg.h * 0.2, svg.w * 0.26, ACCENT['green']))
    return f


def candelabrum(svg, lit):
    ow = outline_width(svg.w, svg.h)
    base, light, dark = swatch('brass')
    w, h = svg.w, svg.h
    svg.add(rect(w * 0.3, h * 0.78, w * 0.4, h * 0.08, base, 4, INK, ow), rect(w * 0.46, h * 0.4, w * 0.08, h * 0.4, base, 3, INK, ow),
            rect(w * 0.16, h * 0.44, w * 0.68, h * 0.07, base, 3, INK, ow))
    for cx in (w * 0.2, w * 0.5, w * 0.8):
        svg.add(rect(cx - w * 0.05, h * 0.24, w * 0.1, h * 0.2, swatch('paper')[0], 3, INK, ow))
        if lit:
            svg.add(ellipse(cx, h * 0.16, w * 0.08, h * 0.09, GLOW, 0.8), ellipse(cx, h * 0.18, w * 0.03, h * 0.05, ACCENT['orange']))


def hatch(svg, solved):
    x, y, w, h = piece(svg, 'stone', radius=svg.w * 0.06, inset=svg.w * 0.08)
    brass = swatch('brass')[0]
    ow = outline_width(svg.w, svg.h)
    for i in range(3):
        svg.add(rect(x + w * (0.15 + 0.27 * i), y + h * 0.15, w * 0.14, h * 0.7, brass, 3, INK, ow * 0.8))
    svg.add(rect(x + w * 0.1, y + h * 0.45, w * 0.8, h * 0.12, brass, 3, INK, ow * 0.8))
    if solved:
        svg.add(circle(x + w * 0.5, y + h * 0.5, w * 0.1, GLOW, opacity=0.8))


def lamp(svg, lit):
    ow = outline_width(svg.w, svg.h)
    w, h = svg.w, svg.h
    svg.add(rect(w * 0.32, h * 0.78, w * 0.36, h * 0.08, swatch('wood')[0], 4, INK, ow), rect(w * 0.47, h * 0.46, w * 0.06, h * 0.34, swatch('stone')[0], 2, INK, ow))
    if lit:
        svg.add(circle(w * 0.5, h * 0.34, w * 0.36, GLOW, opacity=0.6))
    svg.add(polygon([(w * 0.28, h * 0.48), (w * 0.38, h * 0.14), (w * 0.62, h * 0.14), (w * 0.72, h * 0.48)],
                    ACCENT['yellow'] if lit else swatch('paper')[2], INK, ow))
    svg.add(rect(w * 0.12, h * 0.66, w * 0.16, h * 0.14, ACCENT['green'], 3, INK, ow * 0.8),
            line([(w * 0.28, h * 0.73), (w * 0.47, h * 0.62)], INK, ow * 0.8))


def main():
    save('DiningWall', 1440, 792, wall)
    save('DiningDoor', 144, 288, lambda svg: door(svg, False))
    save('DiningDoorOpen', 144, 288, lambda svg: door(svg, True))
    for name, draw in (('Candelabrum', candelabrum), ('ServingHatch', hatch), ('TableLamp', lamp)):
        save(name, OPENER, OPENER, opener(draw, False))
        save(name + 'Open', OPENER, OPENER, opener(draw, True))


if __name__ == '__main__':
    main()
