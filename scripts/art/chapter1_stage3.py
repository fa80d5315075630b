#!/usr/bin/env python3
"""Draws the guardroom of Chapter1_Stage3 (its wall, door and the two openers
of its boards), at the sizes the room scene draws them.

    python3 scripts/art/chapter1_stage3.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (ACCENT, INK, Svg, backdrop, circle, ellipse, outline_width, piece, polygon, rect, shade, swatch,  # noqa: E402
                    symbol)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
ROOM = 'Graphic/Chapter1_Stage3/'


def soft_shadow(svg, cx, cy, rx, ry):
    svg.add(ellipse(cx, cy, rx, ry, INK, 0.25))


def wall(svg):
    backdrop(svg, 'wall', floor=0.78)
    # Stone courses and two arrow slits, low contrast.
    dark = shade(swatch('wall')[2], -0.1)
    for row in range(1, 6):
        svg.add(rect(0, svg.h * 0.13 * row, svg.w, 4, dark, 1, opacity=0.35))
    for x in (0.12, 0.62):
        svg.add(rect(svg.w * x - 10, svg.h * 0.2, 20, svg.h * 0.28, shade(dark, -0.2), 8, opacity=0.6))


def door(svg, open_):
    x, y, w, h = piece(svg, 'wood', radius=svg.w * 0.06)
    if open_:
        svg.add(rect(x + w * 0.08, y + h * 0.04, w * 0.84, h * 0.94, shade(swatch('wall')[2], -0.2), 4),
                polygon([(x + w * 0.08, y + h * 0.04), (x + w * 0.4, y + h * 0.1), (x + w * 0.4, y + h * 0.92), (x + w * 0.08, y + h * 0.98)],
                        swatch('wood')[0], INK, 2))
    else:
        for k in range(3):
            svg.add(rect(x - 2, y + h * (0.15 + 0.33 * k), w + 4, h * 0.05, swatch('stone')[0], 2, INK, 2))
        svg.add(circle(x + w * 0.8, y + h * 0.55, w * 0.06, swatch('brass')[0], INK, 2))


def opener(draw, open_):
    def f(svg):
        soft_shadow(svg, svg.w / 2, svg.h * 0.9, svg.w * 0.4, svg.h * 0.06)
        draw(svg)
        if open_:
            svg.add(symbol('check', svg.w * 0.78, svg.h * 0.22, svg.w * 0.28, ACCENT['green']))
    return f


def cannon(svg):
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    base, light, dark = swatch('stone')
    svg.add(rect(w * 0.45, h * 0.3, w * 0.45, h * 0.16, dark, h * 0.05, INK, ow))
    svg.add(ellipse(w * 0.45, h * 0.45, w * 0.22, h * 0.2, base, stroke=INK, sw=ow),
            ellipse(w * 0.4, h * 0.38, w * 0.08, h * 0.06, light, 0.7))
    svg.add(rect(w * 0.2, h * 0.58, w * 0.5, h * 0.2, swatch('wood')[0], h * 0.05, INK, ow),
            circle(w * 0.3, h * 0.8, h * 0.08, dark, INK, ow), circle(w * 0.6, h * 0.8, h * 0.08, dark, INK, ow))
    # Two small gauges under it, the board's cue.
    svg.add(rect(w * 0.12, h * 0.1, w * 0.3, h * 0.08, ACCENT['blue'], 2, INK, ow * 0.7),
            rect(w * 0.58, h * 0.1, w * 0.3, h * 0.08, ACCENT['red'], 2, INK, ow * 0.7))


def target(svg):
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    svg.add(rect(w * 0.46, h * 0.5, w * 0.08, h * 0.38, swatch('wood')[2], 2, INK, ow))
    cx, cy, r = w / 2, h * 0.42, w * 0.32
    svg.add(circle(cx, cy, r, ACCENT['white'], INK, ow), circle(cx, cy, r * 0.66, ACCENT['red']),
            circle(cx, cy, r * 0.36, ACCENT['white']), circle(cx, cy, r * 0.14, ACCENT['red']))
    svg.add(polygon([(w * 0.9, h * 0.2), (w * 0.62, h * 0.38), (w * 0.66, h * 0.42)], swatch('brass')[0], INK, ow * 0.7))


def main():
    table = {
        'GuardroomWall': ((1440, 792), wall),
        'GuardDoor': ((144, 288), lambda svg: door(svg, False)),
        'GuardDoorOpen': ((144, 288), lambda svg: door(svg, True)),
    }
    for name, draw in (('IceCannon', cannon), ('TargetStand', target)):
        table[name] = ((115.2, 115.2), opener(draw, False))
        table[name + 'Open'] = ((115.2, 115.2), opener(draw, True))
    out = os.path.join(ROOT, 'assets/Resources')
    for name, ((w, h), draw) in sorted(table.items()):
        svg = Svg(w, h)
        draw(svg)
        svg.save(os.path.join(out, ROOM + name + '.svg'))
    print('written', len(table), 'pictures')


if __name__ == '__main__':
    main()
