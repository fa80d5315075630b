#!/usr/bin/env python3
"""Writes the screens' pictures: the title's, main menu's and loading
screen's backdrops, and the HUD's white icons (the button behind an icon
gives its colour)."""
from svg import *

UI = 'Graphic/UI/'


def mansion(x0, base, scale, lit=True):
    """The house on the hill: a silhouette with a clock tower and a few lit windows."""
    s = scale
    b = path(f'M{x0},{base} V{base - 150 * s} L{x0 + 90 * s},{base - 230 * s} L{x0 + 180 * s},{base - 150 * s} V{base - 180 * s}'
             f' H{x0 + 200 * s} V{base - 330 * s} L{x0 + 240 * s},{base - 390 * s} L{x0 + 280 * s},{base - 330 * s} V{base - 180 * s}'
             f' H{x0 + 300 * s} V{base - 150 * s} L{x0 + 390 * s},{base - 230 * s} L{x0 + 480 * s},{base - 150 * s} V{base} Z',
             fill=WALL[2])
    b += circle(x0 + 240 * s, base - 290 * s, 22 * s, PAPER[2], opacity=0.8)
    b += path(f'M{x0 + 240 * s},{base - 290 * s} V{base - 306 * s} M{x0 + 240 * s},{base - 290 * s} H{x0 + 252 * s}', stroke=WALL[2], sw=4 * s)
    if lit:
        for wx, wy in ((60, 120), (110, 120), (370, 120), (420, 120), (230, 140), (60, 70), (420, 70)):
            b += rect(x0 + wx * s, base - wy * s, 24 * s, 34 * s, GLOW, r=3 * s, opacity=0.7)
    return b


def title_backdrop(w=1280, h=720):
    b = gradient('sky', WALL[1], WALL[2]) + rect(0, 0, w, h, 'url(#sky)', r=0)
    b += circle(1060, 120, 46, PAPER[1], opacity=0.5)
    b += path(f'M0,{h - 120} Q{w * 0.3},{h - 190} {w * 0.55},{h - 140} T{w},{h - 150} V{h} H0 Z', fill='#1A2A3E')
    b += mansion(880, h - 150, 0.8)
    return svg(w, h, b)


def menu_backdrop(w=1280, h=720):
    b = gradient('room', WALL[0], WALL[2]) + rect(0, 0, w, h, 'url(#room)', r=0)
    # A hall seen from its door: two tall windows and the panelling.
    for x in (90, 1040):
        b += path(f'M{x},470 V170 Q{x},90 {x + 75},90 Q{x + 150},90 {x + 150},170 V470 Z', fill=WALL[2], opacity=0.8)
        b += path(f'M{x + 75},100 V470 M{x},300 H{x + 150}', stroke=WALL[0], sw=6)
    b += rect(0, 520, w, 200, WOOD[2], r=0, opacity=0.8)
    for x in range(20, w, 160):
        b += rect(x, 550, 120, 140, WOOD[0], r=8, opacity=0.3)
    return svg(w, h, b)


def loading_backdrop(w=1280, h=720):
    b = gradient('load', WALL[2], '#16243A') + rect(0, 0, w, h, 'url(#load)', r=0)
    # A big quiet clock face, faint, behind the hint line.
    b += circle(w / 2, 300, 190, WALL[0], opacity=0.6)
    for i in range(12):
        b += group(rect(w / 2 - 4, 124, 8, 26, WALL[1], r=3, opacity=0.8), f'rotate({i * 30} {w / 2} 300)')
    b += path(f'M{w / 2},300 V180 M{w / 2},300 L{w / 2 + 80},340', stroke=WALL[1], sw=10)
    return svg(w, h, b)


def icon(body, size=64):
    """A white glyph, stroke 8 % of the icon, 15 % margin, on transparent."""
    return svg(size, size, body, view=(100, 100))


G = dict(stroke=WHITE, sw=8)


def icon_back():
    return icon(path('M62,22 L34,50 L62,78', **G))


def icon_help():
    return icon(path('M36,36 Q36,18 50,18 Q66,18 66,34 Q66,46 50,52 V62', **G) + circle(50, 78, 6, WHITE))


def icon_pause():
    return icon(path('M38,22 V78 M62,22 V78', **G))


def icon_setting():
    return icon(path(gear_path(50, 50, 34, 26, 8), stroke=WHITE, sw=7) + circle(50, 50, 10, 'none', stroke=WHITE, sw=7))


def icon_log():
    return icon(path('M18,26 H82 V66 H46 L28,82 V66 H18 Z', **G) + path('M32,42 H68 M32,54 H58', stroke=WHITE, sw=6))


def icon_handle():
    return icon(path('M40,24 L64,50 L40,76', **G))


def icon_lock():
    return icon(rect(24, 46, 52, 38, WHITE, r=6) + path('M34,46 V34 Q34,18 50,18 Q66,18 66,34 V46', **G))


def icon_sync():
    return icon(path('M78,50 A28,28 0 1,1 64,26', **G) + path('M60,14 L68,28 L54,34', **G))


def main():
    save(UI + 'TitleBackdrop', title_backdrop())
    save(UI + 'MenuBackdrop', menu_backdrop())
    save(UI + 'LoadingBackdrop', loading_backdrop())
    for name, draw in (('Icon_Back', icon_back), ('Icon_Help', icon_help), ('Icon_Pause', icon_pause), ('Icon_Setting', icon_setting),
                       ('Icon_Log', icon_log), ('Icon_Handle', icon_handle), ('Icon_Lock', icon_lock), ('Icon_Sync', icon_sync)):
        save(UI + name, draw())


if __name__ == '__main__':
    main()
