#!/usr/bin/env python3
"""Draws the gallery's pictures in the style of docs/art.md: the backgrounds
and cut-scene pictures its cells collect (Graphic/Image_Background/Gallery_*,
Graphic/Image_Cutscene/Gallery_*), the overlays laid over some backgrounds
(Graphic/Gallery/Overlay_*, each with the object template the viewer copies),
the cell's question mark, the three notice marks of the viewer,
and the bonus room's wall, easel and door (Graphic/Gallery_Stage1/).

    python3 scripts/art/gallery.py"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg import (BLACK, BLUE, BRASS, GLOW, GREEN, INK, PAPER, RED, ROOT, STONE, WALL, WHITE, WOOD, circle, ellipse,  # noqa: E402
                 gradient, group, outline, path, rect, save, shadow, svg)
import svgkit  # noqa: E402
from chapter1_stage1 import door, opener  # noqa: E402

W, H = 320, 180  # a gallery picture, 16:9
BG = 'Graphic/Image_Background/'
CUT = 'Graphic/Image_Cutscene/'
G = 'Graphic/Gallery/'


def room(gid, top, bottom, floor_y=132, floor=WOOD[2]):
    """A background's base: a wall gradient and a floor band, no outline."""
    return (gradient(gid, top, bottom) + rect(0, 0, W, H, f'url(#{gid})', r=0)
            + rect(0, floor_y, W, H - floor_y, floor, r=0, opacity=0.9) + rect(0, floor_y - 3, W, 5, WOOD[0], r=0, opacity=0.7))


def window(x, y, w, h, sky, moon=False):
    b = path(f'M{x},{y + h} V{y + w / 2} Q{x},{y} {x + w / 2},{y} Q{x + w},{y} {x + w},{y + w / 2} V{y + h} Z', fill=sky)
    if moon:
        b += circle(x + w * 0.68, y + h * 0.3, w * 0.14, PAPER[1], opacity=0.85)
    b += path(f'M{x + w / 2},{y + 2} V{y + h} M{x},{y + h * 0.55} H{x + w}', stroke=WALL[2], sw=3)
    return b


def shelves(x, y, w, h):
    b = rect(x, y, w, h, '#2E2118', r=3, opacity=0.9)
    for k in range(1, 4):
        b += rect(x, y + h * k / 4, w, 3, '#4A3526', r=0)
        for i in range(int(w // 9)):
            b += rect(x + 3 + i * 9, y + h * (k - 1) / 4 + 6, 6, h / 4 - 8, [WOOD[1], RED, BLUE, GREEN][(i + k) % 4], r=1, opacity=0.55)
    return b


def backgrounds():
    night = room('sn', WALL[2], '#16243A') + window(130, 24, 60, 90, WALL[0], moon=True) + shelves(16, 26, 46, 100) + shelves(258, 26, 46, 100)
    dawn = room('sd', WALL[1], PAPER[2]) + window(130, 24, 60, 90, '#E8C89A') + ellipse(160, 70, 110, 60, GLOW, opacity=0.25) + shelves(16, 26, 46, 100)
    stairs = room('hs', WALL[0], WALL[2], floor_y=140)
    for i in range(7):
        stairs += rect(60 + i * 26, 140 - i * 16, 200 - i * 26, 16, WOOD[0] if i % 2 else WOOD[1], r=2, opacity=0.85)
    stairs += path('M60,140 L230,28', stroke=WOOD[2], sw=5)
    candles = room('hc', '#3A2A1E', '#241A14')
    for x in (70, 160, 250):
        candles += ellipse(x, 60, 34, 30, GLOW, opacity=0.3) + rect(x - 5, 66, 10, 40, PAPER[0], r=2) + ellipse(x, 58, 5, 9, GLOW, opacity=0.95)
        candles += rect(x - 16, 104, 32, 6, BRASS[2], r=2)
    clock = room('tc', WALL[2], '#16243A', floor_y=150, floor=STONE[2])
    clock += circle(160, 80, 58, STONE[0], opacity=0.7) + circle(160, 80, 50, PAPER[2], opacity=0.6)
    for i in range(12):
        clock += group(rect(158, 34, 4, 10, WALL[2], r=1), f'rotate({i * 30} 160 80)')
    clock += path('M160,80 V46 M160,80 L186,94', stroke=WALL[2], sw=4)
    dining = room('dt', WALL[0], WALL[2]) + rect(40, 96, 240, 12, WOOD[0], r=3) + rect(56, 108, 8, 26, WOOD[2], r=2) + rect(256, 108, 8, 26, WOOD[2], r=2)
    dining += ellipse(160, 40, 60, 26, GLOW, opacity=0.25) + path('M130,40 H190 M160,20 V40', stroke=BRASS[0], sw=3)
    library = room('ls', '#3A2A1E', '#241A14') + shelves(20, 20, 130, 110) + shelves(170, 20, 130, 110)
    garden = (gradient('gg', WALL[1], WALL[2]) + rect(0, 0, W, H, 'url(#gg)', r=0) + circle(250, 40, 18, PAPER[1], opacity=0.6)
              + path('M0,140 Q80,120 160,136 T320,130 V180 H0 Z', fill='#24402E'))
    for x in range(96, 232, 12):
        garden += rect(x, 60, 4, 86, BLACK, r=1, opacity=0.8)
    garden += path('M96,62 Q164,26 232,62', stroke=BLACK, sw=5, opacity=0.8)
    cellar = room('ca', STONE[2], '#2A2E32', floor=STONE[2]) + path('M100,132 V70 Q160,10 220,70 V132 Z', fill='#1A1C1E', opacity=0.9)
    for i in range(5):
        cellar += rect(110 + i * 4, 112 - i * 10, 100 - i * 8, 8, STONE[0], r=1, opacity=0.6)
    return {'Gallery_StudyNight': night, 'Gallery_StudyDawn': dawn, 'Gallery_HallStairs': stairs, 'Gallery_HallCandles': candles,
            'Gallery_TowerClock': clock, 'Gallery_DiningTable': dining, 'Gallery_LibraryShelves': library,
            'Gallery_GardenGate': garden, 'Gallery_CellarArch': cellar}


def still(gid, body):
    """A cut-scene picture: one object, outlined, on a quiet cloth."""
    return (gradient(gid, '#3A2A1E', '#241A14') + rect(0, 0, W, H, f'url(#{gid})', r=0)
            + ellipse(160, 150, 110, 14, INK, opacity=0.25) + body)


def cutscenes():
    sw = outline(W, H) * 0.6
    letter = still('cl', group(rect(90, 40, 140, 96, PAPER[0], r=6, stroke=INK, sw=sw) + path('M90,44 L160,96 L230,44', stroke=PAPER[2], sw=3)
                               + circle(160, 96, 12, RED, stroke=INK, sw=2), 'rotate(-6 160 90)'))
    key = still('ck', group(circle(110, 90, 26, BRASS[0], stroke=INK, sw=sw) + circle(110, 90, 11, '#241A14')
                            + rect(134, 84, 96, 12, BRASS[0], r=3, stroke=INK, sw=sw) + rect(206, 96, 10, 18, BRASS[2], r=2, stroke=INK, sw=2)
                            + rect(186, 96, 10, 14, BRASS[2], r=2, stroke=INK, sw=2), 'rotate(-12 160 90)'))
    watch = still('cw', circle(160, 92, 48, BRASS[0], stroke=INK, sw=sw) + circle(160, 92, 38, PAPER[1]) + path('M160,92 V62 M160,92 L180,100', stroke=INK, sw=4)
                  + rect(152, 34, 16, 12, BRASS[2], r=3, stroke=INK, sw=2) + circle(144, 78, 6, WHITE, opacity=0.5))
    candle = still('cc', ellipse(160, 64, 40, 36, GLOW, opacity=0.35) + rect(146, 70, 28, 70, PAPER[0], r=4, stroke=INK, sw=sw)
                   + ellipse(160, 58, 7, 13, GLOW, stroke=INK, sw=2) + rect(124, 136, 72, 10, BRASS[0], r=3, stroke=INK, sw=2))
    ticket = still('ct', group(rect(86, 58, 148, 66, RED, r=6, stroke=INK, sw=sw) + rect(100, 70, 84, 42, PAPER[0], r=3)
                               + path('M200,62 V120', stroke=PAPER[1], sw=3) + circle(214, 91, 8, PAPER[1]), 'rotate(8 160 90)'))
    ring = still('cr', circle(160, 100, 36, 'none', stroke=BRASS[0], sw=12) + circle(160, 100, 36, 'none', stroke=INK, sw=2)
                 + path('M148,58 L160,44 L172,58 L160,70 Z', fill=BLUE, stroke=INK, sw=2) + circle(152, 54, 3, WHITE, opacity=0.7))
    mapping = still('cm', group(rect(70, 42, 180, 104, PAPER[0], r=6, stroke=INK, sw=sw) + path('M90,120 Q130,60 170,96 T230,64', stroke=RED, sw=4)
                                + path('M220,56 l10,10 m0,-10 l-10,10', stroke=INK, sw=3) + rect(92, 60, 40, 24, GREEN, r=3, opacity=0.6), 'rotate(-4 160 90)'))
    portrait = still('cp', rect(110, 26, 100, 120, WOOD[0], r=6, stroke=INK, sw=sw) + rect(120, 36, 80, 100, WALL[0], r=4)
                     + circle(160, 74, 18, PAPER[2]) + path('M130,136 Q160,96 190,136 Z', fill=WALL[2]))
    return {'Gallery_Letter': letter, 'Gallery_Key': key, 'Gallery_Watch': watch, 'Gallery_Candle': candle, 'Gallery_Ticket': ticket,
            'Gallery_Ring': ring, 'Gallery_Map': mapping, 'Gallery_Portrait': portrait}


OVERLAYS = {
    # name: (drawing on 100 x 100, size in the viewer's canvas units)
    'Lantern': (rect(40, 8, 20, 8, BRASS[2], r=2, stroke=INK, sw=3) + ellipse(50, 52, 38, 36, GLOW, opacity=0.35)
                + rect(32, 16, 36, 66, BRASS[0], r=6, stroke=INK, sw=3) + rect(38, 24, 24, 50, GLOW, r=4, opacity=0.9)
                + rect(28, 82, 44, 8, BRASS[2], r=3, stroke=INK, sw=3), (160, 160)),
    'Moth': (path('M50,50 Q20,14 12,40 Q14,62 50,54 Q86,62 88,40 Q80,14 50,50 Z', fill=PAPER[2], stroke=INK, sw=3)
             + path('M50,50 Q30,74 36,86 Q50,80 50,56 Q50,80 64,86 Q70,74 50,50 Z', fill=PAPER[0], stroke=INK, sw=3)
             + ellipse(50, 56, 4, 16, INK), (120, 120)),
    'Cat': (path('M22,92 Q18,52 34,40 L30,16 L46,32 Q50,30 54,32 L70,16 L66,40 Q82,52 78,92 Z', fill=BLACK, stroke=INK, sw=3)
            + circle(42, 52, 4, GLOW) + circle(58, 52, 4, GLOW) + path('M78,88 Q96,80 90,60', stroke=BLACK, sw=8), (150, 150)),
}


def marks():
    unknown = svg(100, 100, rect(4, 4, 92, 92, WALL[2], r=8) + path('M36,36 Q36,20 50,20 Q66,20 66,36 Q66,48 50,54 V64', stroke=PAPER[1], sw=9)
                  + circle(50, 80, 6, PAPER[1]))
    # The three notice marks: a ringed seal with one cue per language group
    # (two commas of red and blue, a blue band, a red disc); the loader draws no text.
    def seal(cue):
        return svg(120, 40, rect(2, 2, 116, 36, INK, r=8, opacity=0.6) + circle(22, 20, 13, 'none', stroke=PAPER[1], sw=3)
                   + path('M27,14 A8,8 0 1,0 27,26', stroke=PAPER[1], sw=3) + cue)
    kor = seal(path('M70,20 A14,14 0 0,1 98,20 Z', fill=RED) + path('M70,20 A14,14 0 0,0 98,20 Z', fill=BLUE))
    eng = seal(rect(62, 12, 44, 16, BLUE, r=3) + path('M62,20 H106', stroke=WHITE, sw=3))
    jap = seal(rect(62, 10, 44, 20, WHITE, r=3) + circle(84, 20, 7, RED))
    return {'Unknown': unknown, 'Notice_Kor': kor, 'Notice_Eng': eng, 'Notice_Jap': jap}


def easel(s, solved):
    x, y, w, h = s.w * 0.2, s.h * 0.12, s.w * 0.6, s.h * 0.52
    s.add(svgkit.line([(s.w * 0.3, s.h * 0.9), (s.w * 0.5, s.h * 0.08), (s.w * 0.7, s.h * 0.9)], INK, 4),
          svgkit.rect(x, y, w, h, PAPER[0], 4, INK, 3))
    if solved:
        s.add(svgkit.ellipse(s.w * 0.5, y + h * 0.5, w * 0.28, h * 0.3, svgkit.ACCENT['orange']),
              svgkit.rect(x + w * 0.1, y + h * 0.7, w * 0.8, h * 0.16, svgkit.ACCENT['green'], 2))
    else:
        s.add(svgkit.line([(x + w * 0.2, y + h * 0.5), (x + w * 0.8, y + h * 0.5)], PAPER[2], 3))


def studio_wall(s):
    svgkit.backdrop(s, 'wall', floor=0.76)
    s.add(svgkit.rect(s.w * 0.1, s.h * 0.12, s.w * 0.16, s.h * 0.22, WOOD[2], 6, opacity=0.35),
          svgkit.rect(s.w * 0.3, s.h * 0.16, s.w * 0.12, s.h * 0.16, WOOD[2], 6, opacity=0.35),
          svgkit.rect(s.w * 0.6, s.h * 0.08, s.w * 0.14, s.h * 0.34, WALL[1], 10, opacity=0.45))


def room_pictures():
    out = 'Graphic/Gallery_Stage1/'
    for name, w, h, draw in (('StudioWall', 1440, 792, studio_wall), ('StudioDoor', 144, 288, lambda s: door(s, False)),
                             ('StudioDoorOpen', 144, 288, lambda s: door(s, True)),
                             ('Easel', 115.2, 115.2, opener(easel, False)), ('EaselOpen', 115.2, 115.2, opener(easel, True))):
        s = svgkit.Svg(w, h)
        draw(s)
        s.save(os.path.join(ROOT, out + name + '.svg'))


def main():
    for name, body in backgrounds().items():
        save(BG + name, svg(W, H, body))
    for name, body in cutscenes().items():
        save(CUT + name, svg(W, H, body))
    for name, (body, size) in OVERLAYS.items():
        save(G + 'Overlay_' + name, svg(100, 100, body))
        template = {"name": "Overlay_" + name, "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
             "sizeDelta": list(size), "anchoredPosition": [0, 0]},
            {"type": "Image", "sprite": G + 'Overlay_' + name, "catchTouches": False}]}
        with open(os.path.join(ROOT, G + 'Overlay_' + name + '.json'), 'w') as f:
            f.write(json.dumps(template, indent=1) + '\n')
    for name, text in marks().items():
        save(G + name, text)
    room_pictures()


if __name__ == '__main__':
    main()
