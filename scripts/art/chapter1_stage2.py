#!/usr/bin/env python3
"""Draws the kitchen's pictures (assets/Resources/Graphic/Chapter1_Stage2/) in
the style of docs/art.md: the wall with its shelves and its window on the
night sea, the tin toy sea that opens the sea escape, and the back door.

    python3 scripts/art/chapter1_stage2.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import ACCENT, GLOW, INK, Svg, backdrop, circle, ellipse, line, outline_width, piece, polygon, rect, shade, swatch, symbol  # noqa: E402

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'Resources',
                                    'Graphic', 'Chapter1_Stage2'))
WHITE = ACCENT['white']


def wall(svg):
    w, h = svg.w, svg.h
    backdrop(svg, 'wall', floor=0.74)
    base, light, dark = swatch('wood')
    # The worktop, a tiled band, shelves and a window on the night sea:
    # background shapes only, low contrast.
    svg.add(rect(0, h * 0.6, w, h * 0.14, shade(dark, -0.1), 0, opacity=0.7),
            rect(0, h * 0.58, w, h * 0.025, base, 0, opacity=0.7))
    for k in range(24):
        svg.add(rect(w * k / 24 + 3, h * 0.46, w / 24 - 6, h * 0.1, swatch('wall')[1], 4, opacity=0.35))
    wx, wy, ww, wh = w * 0.38, h * 0.1, w * 0.24, h * 0.3
    svg.add(rect(wx - 10, wy - 10, ww + 20, wh + 20, shade(dark, -0.05), 8, opacity=0.8),
            rect(wx, wy, ww, wh, swatch('wall')[2], 4),
            rect(wx, wy + wh * 0.6, ww, wh * 0.4, shade(swatch('wall')[0], -0.1), 0, opacity=0.8),
            circle(wx + ww * 0.75, wy + wh * 0.25, wh * 0.08, GLOW, opacity=0.5),
            rect(wx + ww / 2 - 5, wy, 10, wh, shade(dark, -0.05), 0, opacity=0.8))
    for y in (0.26, 0.4):
        svg.add(rect(w * 0.06, h * y, w * 0.22, h * 0.02, dark, 3, opacity=0.6))
        for k in range(4):
            svg.add(rect(w * (0.075 + 0.05 * k), h * (y - 0.07), w * 0.03, h * 0.07, shade(light, -0.1), 6, opacity=0.4))


def toy_sea(solved):
    def draw(svg):
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        svg.add(ellipse(w / 2, h * 0.92, w * 0.4, h * 0.05, INK, 0.25))
        x, y, iw, ih = piece(svg, 'stone', radius=w * 0.08, inset=w * 0.06)
        # A tin tray painted as a little sea of cells, a boat and a harbour lamp.
        px, py, pw, ph = x + iw * 0.08, y + ih * 0.1, iw * 0.84, ih * 0.7
        svg.add(rect(px, py, pw, ph, swatch('blue')[0], w * 0.03, INK, ow * 0.6))
        for k in range(1, 4):
            svg.add(line([(px + pw * k / 4, py + ph * 0.08), (px + pw * k / 4, py + ph * 0.92)], swatch('blue')[2], ow * 0.4),
                    line([(px + pw * 0.06, py + ph * k / 4), (px + pw * 0.94, py + ph * k / 4)], swatch('blue')[2], ow * 0.4))
        svg.add(polygon([(px + pw * 0.5, py + ph * 0.3), (px + pw * 0.66, py + ph * 0.36), (px + pw * 0.58, py + ph * 0.5),
                         (px + pw * 0.44, py + ph * 0.44)], WHITE, INK, ow * 0.4))
        bx, by = px + pw * 0.22, py + ph * 0.75
        svg.add(polygon([(bx - w * 0.07, by), (bx + w * 0.07, by), (bx + w * 0.05, by + h * 0.04), (bx - w * 0.05, by + h * 0.04)],
                        swatch('brass')[0], INK, ow * 0.5),
                polygon([(bx, by - h * 0.1), (bx + w * 0.06, by - h * 0.01), (bx, by - h * 0.01)], WHITE, INK, ow * 0.5))
        svg.add(circle(px + pw * 0.8, py + ph * 0.2, w * 0.05, GLOW if solved else swatch('stone')[1], INK, ow * 0.5))
        if solved:
            svg.add(symbol('check', w * 0.78, h * 0.2, w * 0.26, ACCENT['green']))
    return draw


def door(open_):
    def draw(svg):
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        svg.add(ellipse(w / 2, h - 6, w * 0.45, 6, INK, 0.25))
        svg.add(rect(6, 6, w - 12, h - 16, swatch('wood')[2], 9, INK, ow))
        if open_:
            svg.add(rect(18, 18, w - 36, h - 46, swatch('wall')[2], 6),
                    polygon([(18, 18), (54, 32), (54, h - 42), (18, h - 28)], swatch('wood')[0], INK, ow * 0.6),
                    rect(w / 2 - 10, h / 2 - 8, 40, 16, GLOW, 4, opacity=0.6))
        else:
            svg.add(rect(18, 18, w - 36, h - 46, swatch('wood')[0], 6),
                    circle(w / 2, h * 0.26, w * 0.18, swatch('wall')[1], INK, ow * 0.6),
                    rect(26, h / 2 - 8, w - 52, 16, swatch('brass')[0], 4, INK, ow * 0.6),
                    circle(w - 34, h / 2 + 30, 7, swatch('brass')[1], INK, ow * 0.5))
    return draw


def main():
    pictures = {'KitchenWall': (wall, (1440, 792)), 'ToySea': (toy_sea(False), (115.2, 115.2)),
                'ToySeaOpen': (toy_sea(True), (115.2, 115.2)),
                'KitchenDoor': (door(False), (144, 288)), 'KitchenDoorOpen': (door(True), (144, 288))}
    for name, (draw, (w, h)) in pictures.items():
        svg = Svg(w, h)
        draw(svg)
        svg.save(os.path.join(OUT, name + '.svg'))
    return 0


if __name__ == '__main__':
    sys.exit(main())
