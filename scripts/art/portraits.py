#!/usr/bin/env python3
"""Writes the dialogue's pictures: each speaker's face atlas (one 128x160
cell per expression, in the order its atlas JSON names them), the costume
drawn over the shoulders, the lamp-lit study behind a dialogue and the old
photograph of the cabinet's cut-scene. Drawn as SVG so a portrait shown at
twice its cell size stays smooth."""
from svg import *

CELL_W, CELL_H = 128, 160
SKIN = ('#EED8BC', '#F8E8D2', '#D6BC9C')   # paper, warmed and darkened a little
SW = 3  # outline: 3 per 100 of the cell's shorter side


def shoulders(color):
    """The bust under the neck; a costume covers it, so it only shows when one is missing."""
    return path('M12,160 L12,140 Q14,118 46,113 L82,113 Q114,118 116,140 L116,160 Z', color, INK, SW)


def head(hair_back, hair_front, ears=True):
    b = hair_back
    b += rect(53, 92, 22, 26, SKIN[2], r=4)                       # neck, in shadow under the chin
    if ears:
        b += ellipse(33, 70, 6, 9, SKIN[0], stroke=INK, sw=SW)
        b += ellipse(95, 70, 6, 9, SKIN[0], stroke=INK, sw=SW)
    b += ellipse(64, 64, 31, 37, SKIN[0], stroke=INK, sw=SW)
    b += ellipse(56, 52, 16, 14, SKIN[1], opacity=0.55)           # light from the top left
    b += hair_front
    return b


def eyes_open(y=66, r=3.6, look=0):
    b = ''
    for x in (51, 77):
        b += ellipse(x, y, 5.5, 6.5, WHITE, stroke=INK, sw=1.6)
        b += circle(x + look, y + 0.8, r, INK)
        b += circle(x + look - 1.2, y - 0.8, 1.1, WHITE)
    return b


def eyes_wide(y=65):
    b = ''
    for x in (51, 77):
        b += ellipse(x, y, 7.5, 8.5, WHITE, stroke=INK, sw=1.8)
        b += circle(x, y, 2.2, INK)
    return b


def eyes_closed_happy(y=67):
    return (path(f'M44,{y + 2} Q51,{y - 6} 58,{y + 2}', 'none', INK, 2.6) +
            path(f'M70,{y + 2} Q77,{y - 6} 84,{y + 2}', 'none', INK, 2.6))


def brows(y, tilt=0, color=INK, sw=2.6):
    """Eyebrows; tilt > 0 lifts the inner ends (worry), < 0 drops them (anger)."""
    return (path(f'M43,{y} L58,{y - tilt}', 'none', color, sw) +
            path(f'M70,{y - tilt} L85,{y}', 'none', color, sw))


def blush():
    return ellipse(44, 80, 6, 3.5, RED, opacity=0.25) + ellipse(84, 80, 6, 3.5, RED, opacity=0.25)


def mouth(kind):
    if kind == 'flat':
        return path('M57,86 L71,86', 'none', INK, 2.4)
    if kind == 'smile':
        return path('M54,83 Q64,93 74,83', 'none', INK, 2.6)
    if kind == 'open':
        return ellipse(64, 88, 6, 7, '#6B2A22', stroke=INK, sw=2)
    if kind == 'frown':
        return path('M56,89 Q64,83 72,89', 'none', INK, 2.4)
    raise ValueError(kind)


def sweat():
    return path('M97,44 Q103,54 100,58 Q95,60 94,55 Q94,50 97,44 Z', '#9CC4EA', INK, 1.6)


# ---- Marisol: auburn bob with a side fringe -----------------------------------------

M_HAIR = ('#A03A2E', '#C8483A', '#7A2C23')


def marisol_head():
    back = path('M26,66 Q24,28 64,24 Q104,28 102,66 L104,102 Q92,110 84,100 L44,100 Q36,110 24,102 Z',
                M_HAIR[2], INK, SW)
    front = path('M32,62 Q30,30 64,28 Q98,30 97,60 Q84,46 60,48 Q46,50 32,62 Z', M_HAIR[0], INK, SW)
    front += path('M44,36 Q60,30 78,34', 'none', M_HAIR[1], 4)       # the light on the hair
    return head(back, front)


def marisol(expression):
    b = shoulders(M_HAIR[2]) + marisol_head()
    if expression == 'Default':
        b += brows(56, 1, M_HAIR[2]) + eyes_open() + mouth('flat')
    elif expression == 'Panic0':
        b += brows(52, 4, M_HAIR[2]) + eyes_wide() + mouth('open') + sweat()
    elif expression == 'Smile0':
        b += brows(55, 0, M_HAIR[2]) + eyes_closed_happy() + mouth('smile') + blush()
    return b


# ---- Schmitz: an older clockmaker, grey temples, spectacles and a moustache ---------

S_HAIR = ('#6E4A30', '#8A5A3B', '#4A3120')


def schmitz_head():
    back = path('M30,70 Q28,44 36,36 L92,36 Q100,44 98,70 L94,78 L34,78 Z', STONE[2], INK, SW)
    front = path('M33,58 Q32,26 64,24 Q96,26 95,58 Q88,40 64,40 Q40,40 33,58 Z', S_HAIR[0], INK, SW)
    front += path('M34,56 Q34,46 40,42', 'none', STONE[1], 4)       # grey at the temples
    front += path('M94,56 Q94,46 88,42', 'none', STONE[1], 4)
    front += path('M46,32 Q62,27 80,31', 'none', S_HAIR[1], 4)
    return head(back, front)


def spectacles():
    b = ellipse(51, 66, 10, 8.5, 'none', stroke=BRASS[2], sw=2.2)
    b += ellipse(77, 66, 10, 8.5, 'none', stroke=BRASS[2], sw=2.2)
    b += path('M61,65 Q64,62 67,65', 'none', BRASS[2], 2.2)
    return b


def moustache():
    return path('M50,82 Q57,76 64,80 Q71,76 78,82 Q71,85 64,83 Q57,85 50,82 Z', S_HAIR[2], INK, 1.6)


def schmitz(expression):
    b = shoulders(WALL[2]) + schmitz_head()
    if expression == 'Default':
        b += brows(55, 0, S_HAIR[2], 3.2) + eyes_open(r=3.2) + spectacles() + moustache() + mouth('flat')
    elif expression == 'Surprise0':
        b += brows(51, 3, S_HAIR[2], 3.2) + eyes_wide() + spectacles() + moustache() + mouth('open')
    elif expression == 'Serious0':
        b += brows(57, -4, S_HAIR[2], 3.4) + eyes_open(y=67, r=3.0) + spectacles() + moustache() + mouth('frown')
    return b


# ---- costumes ------------------------------------------------------------------------

def torso(base, light, shadow_):
    b = path('M10,160 L10,142 Q12,120 46,114 L82,114 Q116,120 118,142 L118,160 Z', base, INK, SW)
    b += path('M18,150 Q20,128 44,122', 'none', light, 5)             # the lit shoulder
    b += path('M110,150 Q108,134 96,126', 'none', shadow_, 6)
    return b


def marisol_costume():
    g = (GREEN, '#71AE7C', '#3E7B49')
    b = torso(*g)
    b += path('M46,114 L64,140 L82,114 Z', PAPER[0], INK, 2.4)        # the blouse in the collar
    b += path('M40,114 L56,146 L46,150 L30,120 Z', g[2], INK, 2)       # lapels
    b += path('M88,114 L72,146 L82,150 L98,120 Z', g[2], INK, 2)
    for y in (148, 157):
        b += circle(64, y, 3, BRASS[0], stroke=INK, sw=1.4)
    return b


def schmitz_costume():
    coat = ('#26384F', WALL[0], WALL[2])
    b = torso(*coat)
    b += path('M46,114 L64,134 L82,114 Z', WHITE, INK, 2.2)           # shirt collar
    b += path('M60,122 L68,122 L71,158 L64,162 L57,158 Z', RED, INK, 1.8)  # tie
    b += path('M40,114 L60,150 L50,156 L30,122 Z', coat[2], INK, 2)
    b += path('M88,114 L68,150 L78,156 L98,122 Z', coat[2], INK, 2)
    b += path('M94,132 L104,132', 'none', BRASS[1], 2.4)              # a watch chain's glint
    return b


def atlas(cells):
    body = ''
    for i, cell in enumerate(cells):
        body += group(cell, f'translate({i * CELL_W},0)')
    return svg(CELL_W * len(cells), CELL_H, body)


# ---- the dialogue's backdrop and cut-scene -------------------------------------------

def study_lamp():
    """A dark study lit by one desk lamp: a background, low contrast, no outlines."""
    b = gradient('sl', '#241A14', '#3A2A1E')
    b += rect(0, 0, 320, 180, 'url(#sl)', r=0)
    b += ellipse(160, 70, 120, 80, GLOW, opacity=0.22)
    b += ellipse(160, 80, 70, 52, GLOW, opacity=0.3)
    b += rect(0, 131, 320, 49, WOOD[2], r=0, opacity=0.9)               # the desk
    b += rect(0, 128, 320, 6, WOOD[0], r=0, opacity=0.8)
    for x in (18, 262):                                                 # shelves in the dark
        b += rect(x, 20, 40, 100, '#2E2118', r=3, opacity=0.9)
        for y in (44, 70, 96):
            b += rect(x, y, 40, 3, '#4A3526', r=0)
    b += rect(150, 100, 20, 30, BRASS[2], r=3)                          # the lamp's stem and shade
    b += path('M134,100 L186,100 L174,66 L146,66 Z', GLOW, opacity=0.95)
    b += rect(138, 128, 44, 5, BRASS[2], r=2)
    return svg(320, 180, b)


def cabinet_photo():
    """An old photograph: the clock tower, and the clockmaker with a child."""
    sepia = ('#C9A87C', '#E2C9A0', '#7A5E40')
    b = gradient('cp', '#D8BC92', sepia[0])
    b += rect(0, 0, 300, 170, 'url(#cp)', r=0)
    b += rect(0, 140, 300, 30, sepia[2], r=0, opacity=0.45)             # the square
    b += path('M128,30 L172,30 L172,140 L128,140 Z', '#8C6D4C')         # the tower
    b += path('M120,32 L150,8 L180,32 Z', '#7A5E40')
    b += circle(150, 55, 13, '#F0E2C4')
    b += path('M150,55 L150,46 M150,55 L157,58', 'none', '#7A5E40', 2)
    b += rect(142, 110, 16, 30, '#6B5038', r=3)                         # its door
    b += circle(94, 88, 10, '#5C4530')                                  # the clockmaker
    b += path('M80,140 L82,104 Q94,96 106,104 L108,140 Z', '#5C4530')
    b += circle(206, 108, 7, '#5C4530')                                 # the child
    b += path('M197,140 L198,118 Q206,112 214,118 L215,140 Z', '#5C4530')
    b += rect(4, 4, 292, 162, 'none', r=2, stroke=sepia[1], sw=3, opacity=0.7)
    return svg(300, 170, b)


if __name__ == '__main__':
    save('Graphic/CharacterAtlas/Marisol', atlas([marisol(e) for e in ('Default', 'Panic0', 'Smile0')]))
    save('Graphic/CharacterAtlas/Schmitz', atlas([schmitz(e) for e in ('Default', 'Surprise0', 'Serious0')]))
    # The costume atlases, with the wardrobe's costumes beside these: scripts/art/shop_art.py.
    save('Graphic/Image_Background/StudyLamp', study_lamp())
    save('Graphic/Image_Cutscene/CabinetPhoto', cabinet_photo())
