#!/usr/bin/env python3
"""Draws the montages' pictures: the shared background (gears, earth, moon,
the orbit between them, the cut frame and the cover) under Graphic/Montage/,
and each cut's figures and props under Graphic/Mini_Montage1/ and
Graphic/Mini_Montage2/. Pictures are drawn at their natural size (100 pixels
a world unit), so the scenes leave their objects unscaled."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg import (BLACK, BLUE, BRASS, GLOW, GREEN, INK, ORANGE, PAPER, PURPLE, RED, STONE, WALL, WHITE, WOOD, YELLOW,
                 circle, ellipse, gear_path, gradient, outline, path, rect, save, shadow, svg)

SKIN = ('#E8C39E', '#F5D9BC', '#C49A74')


def pic(folder, name, w, h, body):
    save(f'Graphic/{folder}/{name}', svg(w, h, body))


def cue(kind, cx, cy, s, color=WHITE):
    """The second cue beside a colour: a circle, a triangle or a square."""
    if kind == 'circle':
        return circle(cx, cy, s * 0.5, color)
    if kind == 'triangle':
        return path(f'M{cx} {cy - s * 0.55} L{cx + s * 0.55} {cy + s * 0.45} L{cx - s * 0.55} {cy + s * 0.45} Z', color)
    return rect(cx - s * 0.45, cy - s * 0.45, s * 0.9, s * 0.9, color, r=s * 0.1)


def figure(w, h, cloth, mark=None, arms_up=False, hair=INK, item=''):
    """A standing person filling w x h: head, rounded body, arms; light from the top left."""
    sw = outline(w, h)
    cx = w / 2
    head = h * 0.13
    body_top, body_h = h * 0.30, h * 0.50
    bw = w * 0.46
    base, light, dark = cloth
    out = shadow(cx, h - 6, w * 0.35, 5)
    if arms_up:
        out += path(f'M{cx - bw * 0.4} {body_top + 10} L{cx - bw * 0.75} {h * 0.06}', stroke=INK, sw=sw * 4.2)
        out += path(f'M{cx + bw * 0.4} {body_top + 10} L{cx + bw * 0.75} {h * 0.06}', stroke=INK, sw=sw * 4.2)
        out += path(f'M{cx - bw * 0.4} {body_top + 10} L{cx - bw * 0.75} {h * 0.06}', stroke=SKIN[0], sw=sw * 2.4)
        out += path(f'M{cx + bw * 0.4} {body_top + 10} L{cx + bw * 0.75} {h * 0.06}', stroke=SKIN[0], sw=sw * 2.4)
    else:
        for side in (-1, 1):
            out += path(f'M{cx + side * bw * 0.45} {body_top + 12} L{cx + side * bw * 0.62} {body_top + body_h * 0.75}',
                        stroke=INK, sw=sw * 4.2)
            out += path(f'M{cx + side * bw * 0.45} {body_top + 12} L{cx + side * bw * 0.62} {body_top + body_h * 0.75}',
                        stroke=dark, sw=sw * 2.4)
    # legs
    for side in (-1, 1):
        out += rect(cx + side * bw * 0.22 - bw * 0.12, body_top + body_h - 8, bw * 0.24, h - 8 - body_top - body_h, dark,
                    stroke=INK, sw=sw)
    out += rect(cx - bw / 2, body_top, bw, body_h, base, r=bw * 0.3, stroke=INK, sw=sw)
    out += rect(cx - bw / 2 + sw * 2, body_top + sw * 2, bw * 0.35, body_h * 0.35, light, r=bw * 0.15, opacity=0.8)
    out += circle(cx, head + 6, head, SKIN[0], stroke=INK, sw=sw)
    out += path(f'M{cx - head} {head + 2} A{head} {head} 0 0 1 {cx + head} {head + 2} Z', hair)
    out += circle(cx - head * 0.35, head * 0.75, head * 0.25, SKIN[1], opacity=0.7)
    if mark:
        out += cue(mark, cx, body_top + body_h * 0.45, bw * 0.42)
    return out + item


def lying(w, h, cloth, hair=INK):
    """A person lying on the ground, head to the left."""
    sw = outline(w, h)
    out = shadow(w / 2, h - 8, w * 0.45, 7)
    base, light, dark = cloth
    out += rect(w * 0.22, h * 0.35, w * 0.7, h * 0.45, base, r=h * 0.2, stroke=INK, sw=sw)
    out += rect(w * 0.25, h * 0.38, w * 0.3, h * 0.12, light, r=h * 0.06, opacity=0.8)
    out += circle(w * 0.13, h * 0.55, h * 0.22, SKIN[0], stroke=INK, sw=sw)
    out += path(f'M{w * 0.13 - h * 0.22} {h * 0.55} A{h * 0.22} {h * 0.22} 0 0 1 {w * 0.13} {h * 0.33} Z', hair)
    return out


# ---- the shared background -------------------------------------------------------------
F = 'Montage'
W, H = 1800, 1000
pic(F, 'Backdrop', W, H, gradient('sky', WALL[1], WALL[2]) + rect(0, 0, W, H, 'url(#sky)', r=0)
    + ''.join(circle(x, y, 3, WALL[1], opacity=0.8) for x, y in ((120, 90), (400, 60), (1500, 120), (1700, 300), (250, 380), (1320, 50), (900, 40))))
for name, teeth, size, col in (('GearBig', 16, 360, STONE), ('GearMid', 12, 260, WOOD), ('GearSmall', 8, 180, STONE)):
    r = size / 2
    pic(F, name, size, size, path(gear_path(r, r, r - 4, r * 0.8, teeth, hole=r * 0.22), col[0], opacity=0.75)
        + path(gear_path(r, r, r * 0.62, r * 0.6, teeth * 2), col[2], opacity=0.5))
pic(F, 'Earth', 140, 140, circle(70, 70, 64, BLUE) + path('M40 40 C60 30 70 60 50 70 C40 80 30 60 40 40 Z', GREEN)
    + path('M85 80 C100 70 115 90 100 105 C90 110 80 95 85 80 Z', GREEN) + circle(52, 48, 18, '#FFFFFF', opacity=0.2))
pic(F, 'Moon', 70, 70, circle(35, 35, 31, STONE[1]) + circle(26, 28, 7, STONE[0]) + circle(44, 44, 5, STONE[0]))
pic(F, 'Orbit', 1000, 300, ellipse(500, 150, 480, 120, 'none', stroke=BRASS[2], sw=10, opacity=0.5))
pic(F, 'Cover', 100, 100, rect(0, 0, 100, 100, '#FFFFFF', r=0))
PW, PH = 1200, 720
pic(F, 'Panel', PW, PH, rect(6, 6, PW - 12, PH - 12, WOOD[2], r=24) + rect(20, 20, PW - 40, PH - 40, PAPER[0], r=16)
    + rect(20, 20, PW - 40, 10, PAPER[1], r=5) + rect(20, PH - 30, PW - 40, 10, PAPER[2], r=5))

# ---- montage 1 -------------------------------------------------------------------------
M = 'Mini_Montage1'
pic(M, 'Ground', 1140, 160, rect(0, 20, 1140, 140, '#7A6A4E', r=10) + rect(0, 20, 1140, 16, '#9A8A6A', r=8))
hand = (shadow(70, 150, 40, 5) + rect(30, 60, 60, 80, SKIN[0], r=24, stroke=INK, sw=3.6)
        + rect(46, 10, 28, 70, STONE[2], r=6, stroke=INK, sw=3.6) + rect(40, 48, 40, 22, STONE[0], r=6, stroke=INK, sw=3)
        + rect(36, 66, 16, 10, SKIN[1], r=5, opacity=0.8))
pic(M, 'Hand', 120, 160, hand)
pic(M, 'Zombie', 140, 240, figure(140, 240, ('#6E8B5A', '#8AA876', '#52694A'), hair='#3A4A30'))
pic(M, 'Flash', 120, 120, path('M60 4 L72 44 L116 40 L80 64 L100 110 L60 80 L20 110 L40 64 L4 40 L48 44 Z', YELLOW, stroke=ORANGE, sw=4))
soldiers = lambda c: ''.join(f'<g transform="translate({i * 90} {i % 2 * 10})">' + figure(100, 200, c) + '</g>' for i in range(3))
pic(M, 'LeftGroup', 300, 210, soldiers((BLUE, '#6A93D6', '#2F5A9E')))
pic(M, 'RightGroup', 300, 210, soldiers((RED, '#D66E62', '#9E382E')))
pic(M, 'Volley', 500, 200, ''.join(path(f'M{x} 100 L{x + 60} 80 L{x + 120} 100 L{x + 60} 120 Z', GLOW, opacity=0.7) for x in (0, 150, 300)))
pic(M, 'Cliff', 520, 420, rect(0, 0, 520, 420, STONE[0], r=20) + rect(0, 0, 520, 30, STONE[1], r=14) + rect(20, 380, 480, 30, STONE[2], r=10))
pic(M, 'Ladder', 120, 420, rect(10, 0, 16, 420, WOOD[0], r=6, stroke=INK, sw=3) + rect(94, 0, 16, 420, WOOD[0], r=6, stroke=INK, sw=3)
    + ''.join(rect(20, y, 80, 12, WOOD[1], r=5, stroke=INK, sw=2.5) for y in range(30, 420, 60)))
pic(M, 'Rope', 60, 420, path('M30 0 C10 100 50 200 30 300 C15 360 40 400 30 420', stroke=BRASS[2], sw=10))
MARKS = ('circle', 'triangle', 'square')
CLOTHS = ((GREEN, '#77B583', '#3E7B49'), (PURPLE, '#A47FBD', '#6E4886'), (ORANGE, '#E5955E', '#AF5E28'))
for i, (mark, cloth) in enumerate(zip(MARKS, CLOTHS)):
    pic(M, f'Person{i}', 100, 200, figure(100, 200, cloth, mark))
    pic(M, f'PersonUp{i}', 100, 200, figure(100, 200, cloth, mark, arms_up=True))
    pic(M, f'Point{i}', 120, 60, ellipse(60, 34, 54, 20, STONE[2], stroke=INK, sw=2.5) + cue(mark, 60, 32, 26, cloth[0]))
pic(M, 'Pursuers', 300, 210, soldiers((BLACK, '#4A4540', '#161310')))
pic(M, 'Carriage', 320, 220, shadow(160, 212, 140, 6) + rect(30, 30, 260, 130, WOOD[0], r=20, stroke=INK, sw=4)
    + rect(60, 50, 80, 60, PAPER[1], r=8, stroke=INK, sw=3) + rect(180, 50, 80, 60, PAPER[1], r=8, stroke=INK, sw=3)
    + circle(80, 175, 34, WOOD[2], stroke=INK, sw=4) + circle(240, 175, 34, WOOD[2], stroke=INK, sw=4)
    + circle(80, 175, 8, BRASS[0]) + circle(240, 175, 8, BRASS[0]))
pic(M, 'Mom', 110, 230, figure(110, 230, (RED, '#D66E62', '#9E382E'), hair=WOOD[2]))
pic(M, 'Corwin', 100, 200, figure(100, 200, (BLUE, '#6A93D6', '#2F5A9E'), hair=BRASS[2]))
pic(M, 'Aldric', 110, 240, figure(110, 240, (STONE[0], STONE[1], STONE[2])))
pic(M, 'MeetFamily', 220, 240, '<g transform="translate(0 0)">' + figure(110, 240, (STONE[0], STONE[1], STONE[2])) + '</g>'
    + '<g transform="translate(90 5)">' + figure(110, 230, (RED, '#D66E62', '#9E382E'), hair=WOOD[2]) + '</g>')
pic(M, 'Sky', 1140, 660, gradient('pale', '#FFF6E0', '#F2E6C9') + rect(0, 0, 1140, 660, 'url(#pale)', r=14))
pic(M, 'Hills', 1140, 240, path('M0 240 L0 120 C200 40 380 160 560 90 C760 20 900 140 1140 80 L1140 240 Z', '#6B5A3E'))
pic(M, 'Sun', 160, 160, circle(80, 80, 76, GLOW, opacity=0.5) + circle(80, 80, 56, YELLOW) + circle(64, 64, 20, '#FFF6E0', opacity=0.6))
gr = 110
pic(M, 'Gear', 2 * gr, 2 * gr, path(gear_path(gr, gr, gr - 4, gr * 0.78, 10, hole=gr * 0.18), BRASS[0], stroke=INK, sw=6)
    + path(f'M{gr * 0.45} {gr * 0.5} A{gr * 0.6} {gr * 0.6} 0 0 1 {gr * 1.2} {gr * 0.3}', stroke=BRASS[1], sw=8)
    + rect(gr + gr * 0.45, gr - 12, gr * 0.4, 24, BRASS[2], r=10, stroke=INK, sw=4))
pic(M, 'CorwinLying', 420, 160, lying(420, 160, (BLUE, '#6A93D6', '#2F5A9E'), hair=BRASS[2]))
pic(M, 'Flower', 60, 60, ''.join(circle(30 + 14 * math.cos(a), 30 + 14 * math.sin(a), 11, WHITE, stroke=INK, sw=2)
                                  for a in (i * math.pi * 2 / 5 for i in range(5))) + circle(30, 30, 8, YELLOW, stroke=INK, sw=2))
pic(M, 'MomLying', 460, 170, lying(460, 170, (RED, '#D66E62', '#9E382E'), hair=WOOD[2]))
pic(M, 'Cloth', 160, 90, rect(6, 10, 148, 70, PAPER[0], r=12, stroke=INK, sw=3.5) + rect(16, 18, 128, 12, PAPER[1], r=6)
    + path('M20 64 H140', stroke=PAPER[2], sw=5))

# ---- montage 2 -------------------------------------------------------------------------
N = 'Mini_Montage2'
pic(N, 'Ground', 1140, 160, rect(0, 20, 1140, 140, '#6E6A62', r=10) + rect(0, 20, 1140, 16, '#8E8A80', r=8))
pic(N, 'Marisol', 100, 210, figure(100, 210, (PURPLE, '#A47FBD', '#6E4886'), hair=WOOD[2]))
DW, DH = 150, 260
pic(N, 'Door', DW, DH, shadow(DW / 2, DH - 6, DW * 0.45, 6) + rect(8, 8, DW - 16, DH - 18, WOOD[2], r=10, stroke=INK, sw=4.5)
    + rect(20, 20, DW - 40, DH - 44, WOOD[0], r=6) + circle(DW - 34, DH / 2 + 20, 7, BRASS[1], stroke=INK, sw=2))
pic(N, 'DoorOpen', DW, DH, shadow(DW / 2, DH - 6, DW * 0.45, 6) + rect(8, 8, DW - 16, DH - 18, WOOD[2], r=10, stroke=INK, sw=4.5)
    + rect(20, 20, DW - 40, DH - 44, GLOW, r=6, opacity=0.8) + path(f'M20 20 L60 34 V{DH - 38} L20 {DH - 24} Z', WOOD[0], stroke=INK, sw=3))
pic(N, 'Beam', 1140, 60, rect(0, 10, 1140, 40, WOOD[0], r=10, stroke=INK, sw=3))
pic(N, 'Rope', 40, 320, path('M20 0 V320', stroke=BRASS[2], sw=10) + path('M20 0 V320', stroke=BRASS[0], sw=5))
pic(N, 'RopeBroken', 40, 160, path('M20 0 V150', stroke=BRASS[2], sw=10) + path('M20 0 V150', stroke=BRASS[0], sw=5)
    + path('M12 150 L20 160 L28 150', stroke=BRASS[2], sw=5))
pic(N, 'Bundle', 180, 120, shadow(90, 112, 80, 6) + rect(14, 20, 152, 86, PAPER[2], r=24, stroke=INK, sw=3.6)
    + path('M40 24 V104 M140 24 V104', stroke=BRASS[2], sw=6))
pic(N, 'Axe', 120, 140, rect(52, 30, 16, 104, WOOD[0], r=6, stroke=INK, sw=3.6)
    + path('M60 12 C96 8 112 30 110 56 C90 50 72 52 60 60 Z', STONE[1], stroke=INK, sw=3.6))
pic(N, 'Fountain', 420, 260, shadow(210, 250, 190, 8) + ellipse(210, 200, 190, 48, STONE[0], stroke=INK, sw=4)
    + ellipse(210, 192, 160, 32, BLUE) + rect(190, 60, 40, 130, STONE[1], r=10, stroke=INK, sw=3.5)
    + path('M210 58 C170 40 150 90 130 150 M210 58 C250 40 270 90 290 150', stroke='#7FB2E8', sw=8))
for i, (mark, cloth) in enumerate(zip(MARKS, CLOTHS)):
    pic(N, f'Person{i}', 100, 200, figure(100, 200, cloth, mark))
    pic(N, f'PersonAt{i}', 100, 200, figure(100, 200, cloth, mark, arms_up=True))
    pic(N, f'Place{i}', 120, 60, ellipse(60, 34, 54, 20, STONE[2], stroke=INK, sw=2.5) + cue(mark, 60, 32, 26, cloth[0]))
pic(N, 'Huxley', 120, 240, figure(120, 240, (WHITE, '#FFFFFF', PAPER[2]), hair=INK))
POLICE = (BLUE, '#6A93D6', '#2F5A9E')
pic(N, 'Police', 100, 210, figure(100, 210, POLICE, hair=BLACK, item=rect(30, 0, 40, 16, BLACK, r=4)))
for i, mark in enumerate(('circle', 'triangle', 'square', 'diamond')):
    pic(N, f'Holding{i}', 100, 210, figure(100, 210, POLICE, mark if mark != 'diamond' else 'circle', arms_up=True, hair=BLACK))
    pic(N, f'Post{i}', 120, 60, ellipse(60, 34, 54, 20, STONE[2], stroke=INK, sw=2.5)
        + (cue(mark, 60, 32, 26, BLUE) if mark != 'diamond' else path('M60 16 L76 32 L60 48 L44 32 Z', BLUE)))
pic(N, 'Stone', 300, 200, shadow(150, 192, 130, 6) + path('M20 190 L40 60 C80 20 220 20 260 60 L280 190 Z', STONE[0], stroke=INK, sw=4)
    + path('M60 70 C100 44 200 44 240 70', stroke=STONE[1], sw=8))
pic(N, 'Knife', 50, 150, rect(18, 0, 14, 50, WOOD[2], r=5, stroke=INK, sw=2.5) + rect(8, 48, 34, 10, BRASS[0], r=4, stroke=INK, sw=2)
    + path('M16 58 H34 L30 146 L25 150 L20 146 Z', STONE[1], stroke=INK, sw=2.5))
pic(N, 'Speaker', 120, 240, figure(120, 240, (GREEN, '#77B583', '#3E7B49'), hair=WOOD[2]))
pic(N, 'BubbleO', 220, 160, path('M30 20 H190 A20 20 0 0 1 210 40 V110 A20 20 0 0 1 190 130 H70 L40 156 L46 130 H30 A20 20 0 0 1 10 110 V40 A20 20 0 0 1 30 20 Z', WHITE, stroke=INK, sw=4)
    + circle(110, 75, 32, 'none', stroke=GREEN, sw=10))
pic(N, 'BubbleQ', 220, 160, path('M30 20 H190 A20 20 0 0 1 210 40 V110 A20 20 0 0 1 190 130 H70 L40 156 L46 130 H30 A20 20 0 0 1 10 110 V40 A20 20 0 0 1 30 20 Z', WHITE, stroke=INK, sw=4)
    + path('M86 58 C86 34 134 34 134 58 C134 76 110 76 110 92', stroke=RED, sw=10) + circle(110, 110, 7, RED))
pic(N, 'AnswerO', 180, 120, rect(6, 6, 168, 108, ORANGE, r=16, stroke=INK, sw=4) + circle(90, 60, 30, 'none', stroke=WHITE, sw=9))
pic(N, 'AnswerQ', 180, 120, rect(6, 6, 168, 108, ORANGE, r=16, stroke=INK, sw=4)
    + path('M68 44 C68 20 112 20 112 44 C112 62 90 62 90 76', stroke=WHITE, sw=9) + circle(90, 94, 6, WHITE))
pic(N, 'Scaffold', 600, 420, rect(40, 300, 520, 40, WOOD[0], r=8, stroke=INK, sw=4) + rect(80, 340, 24, 80, WOOD[2], r=4)
    + rect(496, 340, 24, 80, WOOD[2], r=4) + rect(200, 300, 200, 20, WOOD[1], r=6))
pic(N, 'Guillotine', 300, 560, rect(40, 20, 30, 520, WOOD[0], r=8, stroke=INK, sw=4) + rect(230, 20, 30, 520, WOOD[0], r=8, stroke=INK, sw=4)
    + rect(20, 10, 260, 30, WOOD[2], r=8, stroke=INK, sw=4) + path('M70 120 L230 80 V150 H70 Z', STONE[1], stroke=INK, sw=4)
    + rect(60, 440, 180, 40, WOOD[2], r=8, stroke=INK, sw=4))
print('montage pictures written')
