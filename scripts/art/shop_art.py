#!/usr/bin/env python3
"""Writes the shop's pictures: the music list's and the wardrobe's banners
for each language group (one motif per group, no text), the costume atlases
of the five wardrobe characters (one cell per costume over the dialogue's
portrait) and one illustration per costume to buy.

    python3 scripts/art/shop_art.py
"""
import json
import os

from svg import *
from portraits import (CELL_W, CELL_H, SKIN, SW, torso, marisol_costume, schmitz_costume, atlas,
                       marisol, schmitz)

UI = 'Graphic/UI/Shop/'
GROUPS = ('Kor', 'Eng', 'Jap')


# ---- banners ------------------------------------------------------------------------

def banner_back(tint):
    b = gradient('bb', WALL[1], WALL[0])
    b += rect(0, 0, 400, 120, 'url(#bb)', r=10)
    b += rect(0, 92, 400, 28, tint, r=0, opacity=0.35)
    return b


def music_motif(group):
    """A music box (Korean), a gramophone (English), a shamisen-like lute (Japanese)."""
    if group == 'Kor':
        b = shadow(300, 100, 60, 8) + rect(246, 52, 108, 44, WOOD[0], r=6, stroke=INK, sw=3)
        b += rect(252, 56, 96, 10, WOOD[1], r=3) + path('M250,52 L268,24 L346,24 L354,52 Z', WOOD[2], INK, 3)
        b += circle(362, 74, 6, BRASS[0], stroke=INK, sw=2)
    elif group == 'Eng':
        b = shadow(300, 104, 56, 8) + rect(262, 72, 76, 30, WOOD[0], r=5, stroke=INK, sw=3)
        b += path('M300,72 L304,44 L352,14 Q364,30 356,52 L306,52 Z', BRASS[0], INK, 3)
        b += path('M312,48 L350,24', 'none', BRASS[1], 4)
    else:
        b = shadow(300, 104, 50, 7) + ellipse(300, 80, 30, 24, PAPER[0], stroke=INK, sw=3)
        b += rect(296, 10, 8, 58, WOOD[2], r=3, stroke=INK, sw=2) + path('M300,18 L300,96', 'none', BRASS[1], 1.5)
    for i, x in enumerate((60, 110, 160)):                    # notes drifting up, as shapes
        y = 70 - i * 14
        b += ellipse(x, y + 22, 10, 7, GLOW, opacity=0.7) + path(f'M{x + 9},{y + 22} L{x + 9},{y - 8}', 'none', GLOW, 3, opacity=0.7)
    return b


def wardrobe_motif(group):
    """A coat on a stand (Korean), a dress form (English), a kimono rack (Japanese)."""
    b = shadow(300, 106, 50, 7)
    if group == 'Kor':
        b += path('M300,12 L300,100 M280,104 L320,104', 'none', WOOD[2], 6)
        b += path('M276,30 Q300,20 324,30 L330,86 L270,86 Z', RED, INK, 3)
    elif group == 'Eng':
        b += path('M300,84 L300,104 M282,104 L318,104', 'none', WOOD[2], 6)
        b += path('M282,16 Q300,10 318,16 L312,44 Q330,64 320,84 L280,84 Q270,64 288,44 Z', PURPLE, INK, 3)
    else:
        b += path('M250,20 L350,20 M260,20 L260,104 M340,20 L340,104', 'none', WOOD[2], 6)
        b += path('M272,26 L328,26 L334,92 L266,92 Z', BLUE, INK, 3) + path('M300,26 L288,58 L312,58 Z', PAPER[0], INK, 2)
    for x in (60, 120, 180):                                  # buttons and thread
        b += circle(x, 60, 9, BRASS[0], stroke=INK, sw=2) + circle(x - 3, 57, 3, BRASS[1])
    return b


def banner(kind, group):
    tint = {'Kor': RED, 'Eng': BLUE, 'Jap': PURPLE}[group]
    motif = music_motif(group) if kind == 'Music' else wardrobe_motif(group)
    return svg(400, 120, banner_back(tint) + motif)


# ---- costumes -----------------------------------------------------------------------

def plain_costume(base, light, dark, extra=''):
    return torso(base, light, dark) + extra


def buttons_down(color):
    return ''.join(circle(64, y, 3, color, stroke=INK, sw=1.4) for y in (130, 142, 154))


COSTUMES = {
    # character: (Default, Costume01, Costume02)
    'Schmitz': (schmitz_costume,
                lambda: plain_costume(BLACK, '#4A433C', '#161310', path('M46,114 L64,138 L82,114 Z', WHITE, INK, 2.2)
                                      + path('M58,120 L64,126 L70,120 L64,116 Z', BLACK, INK, 1.4)),
                lambda: plain_costume(WOOD[0], WOOD[1], WOOD[2], path('M40,114 L58,152 L48,156 L28,122 Z', WOOD[2], INK, 2)
                                      + path('M88,114 L70,152 L80,156 L100,122 Z', WOOD[2], INK, 2) + buttons_down(BRASS[0]))),
    'Marisol': (marisol_costume,
                lambda: plain_costume(YELLOW, '#F0D46A', '#B8962A', path('M46,114 Q64,130 82,114', 'none', WHITE, 4)
                                      + ''.join(circle(x, 146, 4, WHITE, opacity=0.8) for x in (34, 64, 94))),
                lambda: plain_costume(PURPLE, '#A77CC2', '#6A4284', path('M38,118 Q64,136 90,118', 'none', BRASS[1], 3)
                                      + circle(64, 132, 5, BRASS[0], stroke=INK, sw=1.4))),
    'Erich': (lambda: plain_costume(STONE[0], STONE[1], STONE[2], buttons_down(STONE[2])),
              lambda: plain_costume(WOOD[1], '#C9946A', WOOD[0], path('M30,124 L98,124', 'none', WOOD[2], 4) + buttons_down(WOOD[2])),
              lambda: plain_costume(WALL[0], WALL[1], WALL[2], path('M46,114 L64,134 L82,114 Z', WHITE, INK, 2.2)
                                    + path('M60,122 L68,122 L70,150 L64,154 L58,150 Z', GREEN, INK, 1.6))),
    'Creature': (lambda: plain_costume(PAPER[2], PAPER[0], '#A8966E'),
                 lambda: plain_costume(PAPER[2], PAPER[0], '#A8966E', path('M44,118 L64,128 L44,138 Z', RED, INK, 2)
                                       + path('M84,118 L64,128 L84,138 Z', RED, INK, 2) + circle(64, 128, 5, RED, stroke=INK, sw=1.6)),
                 lambda: plain_costume(PAPER[2], PAPER[0], '#A8966E', path('M22,124 Q64,144 106,124 L106,136 Q64,156 22,136 Z', GREEN, INK, 2.4)
                                       + path('M80,138 L86,160 L74,160 Z', GREEN, INK, 2))),
    'Piers': (lambda: plain_costume(GREEN, '#71AE7C', '#3E7B49', buttons_down(WHITE)),
              lambda: plain_costume(RED, '#DA6A5C', '#94342A', path('M22,120 Q64,112 106,120', 'none', WHITE, 6) + buttons_down(WHITE)),
              lambda: plain_costume(BLUE, '#6A94D8', '#2C5494', ''.join(path(f'M{x},118 L{x},160', 'none', WHITE, 3, opacity=0.7)
                                                                        for x in (36, 54, 74, 92)))),
}
CELLS = ('Default', 'Costume01', 'Costume02')


def atlas_json(name, count):
    sprites = {CELLS[i]: {'rect': [i * CELL_W, 0, CELL_W, CELL_H], 'pivot': [0.5, 0.5]} for i in range(count)}
    return {'texture': f'Graphic/CostumeAtlas/{name}', 'pixelsPerUnit': 100, 'sprites': sprites}


# ---- illustrations -----------------------------------------------------------------

def generic_head(hair):
    b = rect(53, 92, 22, 26, SKIN[2], r=4)
    b += ellipse(64, 64, 31, 37, SKIN[0], stroke=INK, sw=SW) + ellipse(56, 52, 16, 14, SKIN[1], opacity=0.55)
    b += path('M33,58 Q32,26 64,24 Q96,26 95,58 Q88,40 64,40 Q40,40 33,58 Z', hair, INK, SW)
    for x in (51, 77):
        b += circle(x, 67, 3.4, INK)
    b += path('M54,83 Q64,91 74,83', 'none', INK, 2.6)
    return b


def creature_head():
    b = ellipse(64, 70, 40, 36, PAPER[2], stroke=INK, sw=SW) + ellipse(52, 58, 18, 12, PAPER[0], opacity=0.6)
    b += path('M30,46 L24,18 L46,36 Z M98,46 L104,18 L82,36 Z', PAPER[2], INK, SW)
    b += circle(50, 68, 6, INK) + circle(78, 68, 6, INK) + circle(48, 66, 2, WHITE) + circle(76, 66, 2, WHITE)
    return b


HEADS = {
    'Schmitz': lambda: schmitz('Default'), 'Marisol': lambda: marisol('Smile0'),
    'Erich': lambda: generic_head(WOOD[2]), 'Creature': creature_head, 'Piers': lambda: generic_head(YELLOW),
}
TURNED = 'costume_marisol_02'  # the one drawn on its side: the pop-up turns it upright


def illustration(who, index, code):
    b = gradient('ib', WALL[1], WALL[2])
    b += rect(0, 0, 576, 576, 'url(#ib)', r=0)
    b += ellipse(288, 220, 220, 200, GLOW, opacity=0.25)             # lamp light behind the figure
    b += rect(0, 470, 576, 106, WOOD[2], r=0, opacity=0.8)
    figure = HEADS[who]() + COSTUMES[who][index]()
    b += group(figure, 'translate(96,40) scale(3)')
    if code == TURNED:
        b = group(b, 'rotate(90 288 288)')
    return svg(576, 576, b)


ILLUST = {f'costume_{who.lower()}_{i:02d}': (who, i) for who in COSTUMES for i in (1, 2)}


def illust_name(code):
    return 'Illust_' + code[len('costume_'):]


def icon_check():
    """A tick: the chosen track or costume (white on the control's colour)."""
    return svg(64, 64, path('M22,52 L42,72 L78,30', 'none', WHITE, 12), view=(100, 100))


def main():
    save(UI + 'Icon_Check', icon_check())
    for g in GROUPS:
        for kind in ('Music', 'Wardrobe'):
            save(f'{UI}Banner_{kind}_{g}', banner(kind, g))
    for who, draws in COSTUMES.items():
        save(f'Graphic/CostumeAtlas/{who}', atlas([d() for d in draws]))
        with open(os.path.join(ROOT, 'Graphic', 'CostumeAtlas', who + '.json'), 'w') as f:
            json.dump(atlas_json(who, len(draws)), f, indent=1)
            f.write('\n')
    for code, (who, i) in ILLUST.items():
        save('Graphic/Image_Illust/' + illust_name(code), illustration(who, i, code))


if __name__ == '__main__':
    main()
