"""The heart drawn under the two heart boards (conduction and vessel cables):
background art in the style of docs/art.md, no outline, quiet reds."""
import math

from svgkit import polygon


def draw_heart(svg):
    w, h = svg.w, svg.h
    pts = []
    for k in range(120):
        t = 2 * math.pi * k / 120
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((w / 2 + x / 17 * w * 0.49, h * 0.42 - y / 17 * h * 0.5))
    svg.add(polygon(pts, '#8E3E35', opacity=0.9))
    svg.add(polygon([(w / 2 + (x - w / 2) * 0.88, h * 0.44 + (y - h * 0.42) * 0.88) for x, y in pts], '#B8564A', opacity=0.85))
