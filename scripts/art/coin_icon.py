#!/usr/bin/env python3
"""Writes the coin drawn beside every price: a brass coin from the front,
outlined, lit from the top left, with a star stamped in its face."""
import math

from svg import *
from ui import UI


def star(cx, cy, r_out, r_in, points=5):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / points
        pts.append(f'{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}')
    return 'M' + ' L'.join(pts) + ' Z'


def coin():
    base, light, shadow = BRASS
    body = (circle(50, 52, 40, shadow, stroke=INK, sw=4)
            + circle(48, 49, 38, base, stroke=INK, sw=4)
            + circle(48, 49, 28, 'none', stroke=shadow, sw=3)
            + path('M24,36 Q34,18 54,16', stroke=light, sw=6)
            + path(star(48, 50, 16, 7), fill=light, stroke=shadow, sw=2.5))
    return svg(64, 64, body, view=(100, 100))


def main():
    save(UI + 'Icon_Coin', coin())


if __name__ == '__main__':
    main()
