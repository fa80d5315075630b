#!/usr/bin/env python3
"""Writes the pictures of the study above the square (Chapter2_Stage1): its
wall, the town map on its easel that opens the information walk, and the
door. Drawn at the sizes the room builder gives them.

    python3 scripts/art/chapter2_stage1.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg import BRASS, GLOW, INK, PAPER, RED, WALL, WOOD, circle, path, rect, save, shadow  # noqa: E402
from rooms import background, hall_door, tile, wainscot  # noqa: E402

S = 'Graphic/Chapter2_Stage1/'


def study_wall():
    b = ''
    # A wide window onto the square at dusk, and a desk's silhouette below it.
    b += rect(560, 140, 880, 440, WALL[2], r=24, opacity=0.9)
    b += rect(584, 164, 832, 392, WALL[1], r=16, opacity=0.5)
    b += path('M1000,164 V556 M584,360 H1416', stroke=WALL[2], sw=14)
    for x, h in ((640, 90), (760, 130), (1120, 110), (1260, 80)):
        b += rect(x, 556 - h, 90, h, WALL[2], r=6, opacity=0.8)
        b += rect(x + 30, 556 - h + 20, 20, 24, GLOW, r=3, opacity=0.45)
    b += rect(620, 640, 760, 40, WOOD[2], r=8, opacity=0.8)
    b += wainscot(770)
    return background(WALL[1], WALL[0], b, natural=(100, 100), gid='study')


def town_map(open_):
    b = shadow(50, 95, 40, 4)
    # The easel's legs, then the map pinned to its board.
    b += path('M30,92 L44,20 M70,92 L56,20', stroke=WOOD[2], sw=6)
    b += rect(12, 14, 76, 58, WOOD[0], r=4, stroke=INK, sw=3)
    b += rect(18, 20, 64, 46, PAPER[0], r=3, stroke=INK, sw=2)
    b += path('M22,48 Q40,30 52,44 T78,32', stroke=WOOD[1], sw=3)
    b += rect(30, 26, 12, 8, WOOD[1], r=1) + rect(60, 48, 10, 10, WOOD[1], r=1)
    if open_:
        for x, y in ((28, 40), (66, 30), (48, 56)):
            b += circle(x, y, 4.5, RED, stroke=INK, sw=1.5)
    else:
        b += circle(50, 40, 6, 'none', stroke=RED, sw=2.5)
        b += path('M47,37 L53,43 M53,37 L47,43', stroke=RED, sw=2)
    b += rect(44, 6, 12, 10, BRASS[0], r=2, stroke=INK, sw=2)
    return tile(b)


def main():
    save(S + 'StudyWall', study_wall())
    save(S + 'TownMap', town_map(False))
    save(S + 'TownMapOpen', town_map(True))
    save(S + 'StudyDoor', hall_door(False))
    save(S + 'StudyDoorOpen', hall_door(True))
    print('Chapter2_Stage1 pictures written')


if __name__ == '__main__':
    main()
