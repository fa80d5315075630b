#!/usr/bin/env python3
"""Writes the rooms' pictures: the study (Chapter0_Stage1) with its cabinet
inside, and the entrance hall (Chapter0_Stage2), plus the items found there.
Each tappable object is drawn at its collider's size; a background covers
the view of its camera at 16:9 and 4:3."""
from svg import *

S1 = 'Graphic/Chapter0_Stage1/'
S2 = 'Graphic/Chapter0_Stage2/'


def background(top, bottom, body, w=2000, h=1100, natural=None, gid='bg'):
    """A view's backdrop: one swatch's two-stop gradient and large shapes."""
    nw, nh = natural or (w, h)
    return svg(nw, nh, gradient(gid, top, bottom) + rect(0, 0, w, h, f'url(#{gid})', r=0) + body,
               view=(w, h), stretch=natural is not None)


def wainscot(y, w=2000, h=1100):
    """The wood panelling below a wall's rail, as low-contrast silhouettes."""
    b = rect(0, y, w, h - y, WOOD[2], r=0, opacity=0.85)
    b += rect(0, y - 14, w, 18, WOOD[0], r=0, opacity=0.8)
    for x in range(40, w, 220):
        b += rect(x, y + 40, 170, h - y - 80, WOOD[0], r=10, opacity=0.35)
    return b


def study_wall():
    b = ''
    # A tall window, moonlit, left of centre, and a bookshelf silhouette on the right.
    b += rect(760, 150, 260, 420, WALL[2], r=20, opacity=0.9)
    b += rect(780, 170, 220, 380, WALL[1], r=14, opacity=0.55)
    b += path('M890,170 V550 M780,360 H1000', stroke=WALL[2], sw=14)
    b += circle(950, 240, 34, GLOW, opacity=0.45)
    b += rect(1700, 140, 260, 640, WOOD[2], r=10, opacity=0.7)
    for y in (260, 400, 540, 680):
        b += rect(1700, y, 260, 16, WOOD[0], r=4, opacity=0.6)
    b += wainscot(770)
    # The passage the study door opens onto: dark, with a little light at its end.
    b += rect(1432, 362, 176, 390, '#1A1610', r=8)
    b += ellipse(1520, 700, 60, 30, GLOW, opacity=0.4)
    return background(WALL[1], WALL[0], b)


def painting(w=160, h=160):
    sw = outline(w, h)
    b = rect(6, 6, w - 12, h - 12, BRASS[0], stroke=INK, sw=sw)
    b += rect(10, 10, w - 20, 10, BRASS[1], r=4)
    b += rect(26, 26, w - 52, h - 52, WALL[0], r=4, stroke=BRASS[2], sw=4)
    # A moonlit hill.
    b += circle(w - 52, 50, 12, PAPER[1])
    b += path(f'M28,{h - 50} Q{w * 0.4},{h - 90} {w - 28},{h - 60} V{h - 28} H28 Z', fill=GREEN)
    b += path(f'M28,{h - 40} Q{w * 0.6},{h - 62} {w - 28},{h - 44} V{h - 28} H28 Z', fill='#3B7A48')
    return svg(w, h, b)


def brass_key(size, turn=-15):
    """A brass key filling 80 % of a square, turned a little."""
    c = size / 2
    sw = outline(size, size)
    k = size / 100
    d = (f'M{c - 38 * k},{c} a{16 * k},{16 * k} 0 1,1 {32 * k},0 a{16 * k},{16 * k} 0 1,1 {-32 * k},0 Z')
    b = path(d, fill=BRASS[0], stroke=INK, sw=sw)
    b += circle(c - 22 * k, c, 7 * k, 'none', stroke=INK, sw=sw)
    b += path(f'M{c - 6 * k},{c - 5 * k} H{c + 38 * k} V{c + 5 * k} H{c + 32 * k} V{c + 16 * k} H{c + 24 * k} V{c + 5 * k}'
              f' H{c + 18 * k} V{c + 13 * k} H{c + 10 * k} V{c + 5 * k} H{c - 6 * k} Z', fill=BRASS[0], stroke=INK, sw=sw)
    b += path(f'M{c - 30 * k},{c - 8 * k} a{9 * k},{9 * k} 0 0,1 {10 * k},{-6 * k}', stroke=BRASS[1], sw=3 * k)
    return group(b, f'rotate({turn} {c} {c})')


def key_glint(w=100, h=100):
    b = circle(50, 50, 44, GLOW, opacity=0.45) + circle(50, 50, 28, GLOW, opacity=0.6)
    b += brass_key(100, turn=-25)
    b += path('M80,12 L84,24 L96,28 L84,32 L80,44 L76,32 L64,28 L76,24 Z', fill=WHITE)
    return svg(w, h, b)


def cabinet(open_=False, w=240, h=240):
    sw = outline(w, h)
    b = shadow(120, 228, 100, 10)
    b += rect(34, 208, 18, 24, WOOD[2], r=4, stroke=INK, sw=sw) + rect(188, 208, 18, 24, WOOD[2], r=4, stroke=INK, sw=sw)
    b += rect(18, 20, 204, 194, WOOD[0], stroke=INK, sw=sw)
    b += rect(18, 20, 204, 20, WOOD[1], r=8)
    b += rect(10, 12, 220, 22, WOOD[2], r=6, stroke=INK, sw=sw)
    if open_:
        b += rect(34, 48, 172, 152, '#1A1610', r=6)
        b += rect(34, 120, 172, 10, WOOD[2], r=2)
        b += circle(120, 100, 14, BRASS[0], stroke=INK, sw=3)
        # Doors swung out, seen edge-on.
        b += path('M34,48 L8,60 L8,190 L34,200 Z', fill=WOOD[1], stroke=INK, sw=sw)
        b += path('M206,48 L232,60 L232,190 L206,200 Z', fill=WOOD[2], stroke=INK, sw=sw)
    else:
        for x in (34, 122):
            b += rect(x, 48, 84, 152, WOOD[0], stroke=WOOD[2], sw=4)
            b += rect(x + 12, 60, 60, 128, WOOD[1], r=6, opacity=0.5)
        b += path('M120,48 V200', stroke=INK, sw=sw)
        b += circle(108, 124, 7, BRASS[0], stroke=INK, sw=2.5) + circle(132, 124, 7, BRASS[0], stroke=INK, sw=2.5)
        # The keyhole: a brass plate with a dark key slot.
        b += rect(112, 140, 16, 26, BRASS[0], r=4, stroke=INK, sw=2.5)
        b += path('M120,146 V160', stroke=INK, sw=4)
    return svg(w, h, b)


def door_frame(w=200, h=400):
    sw = outline(w, h)
    d = f'M4,{h} V10 Q4,4 10,4 H{w - 10} Q{w - 4},4 {w - 4},10 V{h} H{w - 24} V26 H24 V{h} Z'
    b = path(d, fill=WOOD[2], stroke=INK, sw=sw)
    b += path(f'M10,{h - 2} V12 H{w - 12}', stroke=WOOD[0], sw=6)
    return svg(w, h, b)


def door_panel(w=200, h=400):
    sw = outline(w, h)
    b = rect(26, 26, w - 52, h - 26, WOOD[0], r=6, stroke=INK, sw=sw)
    for y in (50, 250):
        b += rect(42, y, w - 84, 130, WOOD[1], r=8, opacity=0.45, stroke=WOOD[2], sw=4)
    # The lock: an empty gear-shaped socket that asks for a gear.
    b += path(gear_path(100, 210, 30, 23, 10), fill=STONE[2], stroke=INK, sw=4)
    b += circle(100, 210, 9, INK)
    return svg(w, h, b)


def lamp(lit, w=100, h=160):
    sw = outline(w, h)
    b = ''
    if lit:
        b += ellipse(50, 62, 48, 56, GLOW, opacity=0.5) + ellipse(50, 62, 30, 36, GLOW, opacity=0.6)
    b += rect(40, 120, 20, 30, BRASS[2], r=4, stroke=INK, sw=sw)
    b += rect(24, 146, 52, 10, BRASS[0], r=4, stroke=INK, sw=sw)
    b += path('M50,120 V96', stroke=INK, sw=6)
    b += path('M26,96 L36,34 H64 L74,96 Z', fill=PAPER[0] if lit else PAPER[2], stroke=INK, sw=sw)
    b += path('M34,90 L42,42', stroke=PAPER[1] if lit else PAPER[0], sw=5)
    return svg(w, h, b)


def cabinet_back(w=3000, h=1500):
    """Wider than the study's wall: the cabinet's camera looks around inside it."""
    b = ''
    for x in range(0, w, 160):
        b += rect(x, 0, 150, h, WOOD[0], r=0, opacity=0.25)
    b += rect(0, h / 2 + 150, w, 40, WOOD[2], r=0, opacity=0.8)
    b += rect(0, h / 2 - 250, w, 30, WOOD[2], r=0, opacity=0.6)
    return background(WOOD[0], WOOD[2], b, w=w, h=h, gid='back')


def gear_box(full, w=160, h=160):
    sw = outline(w, h)
    b = shadow(80, 150, 66, 7)
    b += rect(14, 50, 132, 96, WOOD[0], stroke=INK, sw=sw)
    b += path('M14,50 L34,18 H126 L146,50 Z', fill=WOOD[2], stroke=INK, sw=sw)
    b += rect(30, 64, 100, 66, '#1A1610', r=6)
    if full:
        b += path(gear_path(80, 97, 28, 21, 10, hole=7), fill=BRASS[0], stroke=INK, sw=3)
        b += path('M66,84 A20,20 0 0,1 80,78', stroke=BRASS[1], sw=4)
    else:
        b += path(gear_path(80, 97, 28, 21, 10), fill='none', stroke=WOOD[1], sw=3, opacity=0.6)
    return svg(w, h, b)


def music_box(w=160, h=160):
    sw = outline(w, h)
    b = shadow(80, 150, 66, 7)
    b += rect(16, 70, 128, 76, WOOD[1], stroke=INK, sw=sw)
    b += path('M16,70 L30,40 H130 L144,70 Z', fill=WOOD[0], stroke=INK, sw=sw)
    b += rect(30, 88, 100, 14, BRASS[0], r=4, stroke=INK, sw=2.5)
    b += path('M144,104 H154 V82', stroke=INK, sw=5)
    b += circle(154, 80, 6, BRASS[0], stroke=INK, sw=2.5)
    # A note, drawn as a path: the box plays.
    b += path('M74,30 V6 L98,2 V24', stroke=INK, sw=4)
    b += ellipse(69, 30, 7, 5, INK) + ellipse(93, 24, 7, 5, INK)
    return svg(w, h, b)


def note(w=140, h=80):
    sw = outline(w, h)
    b = path(f'M8,10 H{w - 28} L{w - 8},30 V{h - 8} H8 Z', fill=PAPER[0], stroke=INK, sw=sw)
    b += path(f'M{w - 28},10 V30 H{w - 8}', fill=PAPER[2], stroke=INK, sw=sw)
    for y in (32, 46, 60):
        b += path(f'M22,{y} H{w - 34 if y == 32 else w - 24}', stroke=STONE[0], sw=3)
    return svg(w, h, b)


def tower_gear(size):
    c = size / 2
    k = size / 100
    b = path(gear_path(c, c, 40 * k, 31 * k, 12, hole=9 * k), fill=BRASS[0], stroke=INK, sw=outline(size, size))
    b += circle(c, c, 20 * k, 'none', stroke=BRASS[2], sw=4 * k)
    b += path(f'M{c - 26 * k},{c - 14 * k} A30,30 0 0,1 {c - 10 * k},{c - 28 * k}', stroke=BRASS[1], sw=5 * k)
    return svg(size, size, group(b, f'rotate(15 {c} {c})'))


def arrow(x0, y0, x1, y1):
    """A hint's pointing arrow, in the accent orange."""
    import math
    a = math.atan2(y1 - y0, x1 - x0)
    hx, hy = x1 - 18 * math.cos(a - 0.5), y1 - 18 * math.sin(a - 0.5)
    kx, ky = x1 - 18 * math.cos(a + 0.5), y1 - 18 * math.sin(a + 0.5)
    return path(f'M{x0},{y0} L{x1},{y1} M{hx:.1f},{hy:.1f} L{x1},{y1} L{kx:.1f},{ky:.1f}', stroke=ORANGE, sw=8)


def hint_card(body, w=320, h=200):
    """A hint's picture: the room's own objects on a paper card."""
    return svg(w, h, rect(0, 0, w, h, PAPER[0], r=12) + body)


def hint_painting():
    # The painting tipped aside and the key behind it.
    inner = painting().split('\n', 1)[1].rsplit('</svg>', 1)[0]
    b = group(inner, 'translate(30 20) rotate(14 80 80) scale(0.9)')
    key = key_glint().split('\n', 1)[1].rsplit('</svg>', 1)[0]
    b += group(key, 'translate(200 90)')
    b += arrow(170, 60, 215, 100)
    return hint_card(b)


def hint_gear():
    # The gear from the gear box goes into the door's lock.
    gear = tower_gear(100).split('\n', 1)[1].rsplit('</svg>', 1)[0]
    panel = door_panel().split('\n', 1)[1].rsplit('</svg>', 1)[0]
    b = group(gear, 'translate(24 50)')
    b += group(panel, 'translate(190 8) scale(0.46)')
    b += arrow(130, 100, 220, 100)
    return hint_card(b)


# The hall: seven openers on the wall and a double door.
TILE = 137.5


def tile(body):
    return svg(TILE, TILE, body, view=(100, 100))


def crate(open_):
    b = shadow(50, 94, 42, 4)
    if open_:
        b += rect(10, 30, 80, 62, '#1A1610', r=5)
        b += path('M6,30 L30,6 L94,20 L70,40 Z', fill=WOOD[1], stroke=INK, sw=3)
    b += rect(10, 30, 80, 62, 'none', stroke=INK, sw=3) if open_ else rect(10, 14, 80, 78, WOOD[0], stroke=INK, sw=3)
    if not open_:
        b += path('M14,18 L86,88 M86,18 L14,88', stroke=WOOD[2], sw=7)
        b += rect(10, 14, 80, 10, WOOD[1], r=2, stroke=INK, sw=2) + rect(10, 82, 80, 10, WOOD[2], r=2, stroke=INK, sw=2)
    else:
        b += rect(10, 80, 80, 12, WOOD[0], r=2, stroke=INK, sw=2)
    return tile(b)


def bookcase(open_):
    b = rect(10, 6, 80, 88, WOOD[2], stroke=INK, sw=3)
    colours = [RED, BLUE, GREEN, YELLOW, PURPLE, ORANGE]
    for row, y in enumerate((12, 40, 68)):
        b += rect(14, y + 24, 72, 4, WOOD[0], r=1)
        for i in range(6):
            if open_ and row == 1 and i in (2, 3):
                continue
            b += rect(16 + i * 11.5, y + 2 + (i % 2) * 3, 9, 22 - (i % 2) * 3, colours[(i + row * 2) % 6], r=1.5, stroke=INK, sw=1.5)
    if open_:
        b += rect(39, 42, 22, 22, '#1A1610', r=2)
    return tile(b)


def floor_plan(open_):
    b = rect(8, 8, 84, 84, BRASS[0], stroke=INK, sw=3)
    b += rect(16, 16, 68, 68, BLUE if not open_ else '#2F5FA8', r=3)
    b += path('M22,22 H78 V78 H22 Z M22,50 H52 M52,22 V78 M52,62 H78', stroke=WHITE, sw=2.5, cap='square')
    if open_:
        b += rect(55, 26, 18, 18, YELLOW, r=3, stroke=INK, sw=1.5)
    return tile(b)


def gravity_tank(open_):
    b = shadow(50, 94, 40, 4)
    b += rect(14, 82, 72, 10, STONE[2], r=3, stroke=INK, sw=3) + rect(14, 8, 72, 10, STONE[2], r=3, stroke=INK, sw=3)
    b += rect(18, 18, 64, 64, '#A9C6E0', r=4, opacity=0.55, stroke=INK, sw=3)
    b += path('M26,26 V60', stroke=WHITE, sw=3, opacity=0.7)
    b += circle(50 if not open_ else 64, 70 if not open_ else 74, 8, RED, stroke=INK, sw=2)
    b += path('M30,40 H56 M44,58 H70', stroke=STONE[2], sw=4)
    return tile(b)


def locked_chest(open_):
    b = shadow(50, 94, 44, 4)
    b += rect(8, 44, 84, 46, WOOD[0], stroke=INK, sw=3)
    if open_:
        b += path('M8,44 L14,12 H86 L92,44 Z', fill='#1A1610', stroke=INK, sw=3)
        b += circle(50, 40, 8, BRASS[1], opacity=0.8)
    else:
        b += path('M8,44 Q8,16 30,16 H70 Q92,16 92,44 Z', fill=WOOD[1], stroke=INK, sw=3)
        b += rect(40, 40, 20, 22, BRASS[0], r=3, stroke=INK, sw=2.5)
        b += path('M44,40 V34 A6,6 0 0,1 56,34 V40', stroke=INK, sw=3)
    b += rect(8, 60, 84, 6, BRASS[2], r=1)
    return tile(b)


def panel_wall(open_):
    b = rect(8, 8, 84, 84, WOOD[0], stroke=INK, sw=3)
    for y in (14, 36, 58):
        for x in (14, 52):
            if open_ and (x, y) == (52, 36):
                b += rect(x, y, 34, 18, '#1A1610', r=2)
                continue
            b += rect(x, y + (4 if x == 52 else 0), 34, 18, WOOD[1], r=2, stroke=WOOD[2], sw=2)
    b += rect(14, 80, 72, 6, WOOD[2], r=2)
    return tile(b)


def ticket_booth(open_):
    b = shadow(50, 95, 42, 4)
    b += path('M10,30 L50,6 L90,30 Z', fill=RED, stroke=INK, sw=3)
    b += rect(14, 30, 72, 62, WOOD[0], stroke=INK, sw=3)
    b += rect(26, 38, 48, 28, '#1A1610' if not open_ else GLOW, r=4, stroke=INK, sw=2)
    b += path('M40,76 H72 V90 H40 Z', fill=PAPER[0], stroke=INK, sw=2)
    b += path('M46,83 H66', stroke=RED, sw=2, cap='butt')
    return tile(b)


def hall_door(open_):
    b = path('M8,400 V40 Q8,8 100,8 Q192,8 192,40 V400 Z', fill=WOOD[2], stroke=INK, sw=6)
    if open_:
        b += path('M24,400 V46 Q24,24 100,24 Q176,24 176,46 V400 Z', fill=GLOW, opacity=0.8)
        b += path('M24,400 V46 L60,60 V390 Z', fill=WOOD[0], stroke=INK, sw=5)
        b += path('M176,400 V46 L140,60 V390 Z', fill=WOOD[0], stroke=INK, sw=5)
    else:
        b += path('M24,400 V46 Q24,24 100,24 Q176,24 176,46 V400 Z', fill=WOOD[0], stroke=INK, sw=5)
        b += path('M100,24 V400', stroke=INK, sw=5)
        for x in (36, 112):
            b += rect(x, 70, 52, 130, WOOD[1], r=8, opacity=0.45) + rect(x, 230, 52, 140, WOOD[1], r=8, opacity=0.45)
        b += circle(88, 230, 8, BRASS[0], stroke=INK, sw=3) + circle(112, 230, 8, BRASS[0], stroke=INK, sw=3)
    return svg(100, 100, b, view=(200, 400), stretch=True)


def hall_wall():
    b = wainscot(700)
    # Tall arched windows behind the openers, low in contrast.
    for x in (300, 1650):
        b += path(f'M{x},600 V260 Q{x},160 {x + 100},160 Q{x + 200},160 {x + 200},260 V600 Z', fill=WALL[2], opacity=0.7)
    b += rect(0, 980, 2000, 120, WOOD[2], r=0)
    return background(WALL[1], WALL[0], b, natural=(100, 100), gid='hall')


def main():
    save(S1 + 'StudyWall', study_wall())
    save(S1 + 'Painting', painting())
    save(S1 + 'KeyGlint', key_glint())
    save(S1 + 'Cabinet', cabinet(False))
    save(S1 + 'CabinetOpen', cabinet(True))
    save(S1 + 'Door', door_frame())
    save(S1 + 'DoorPanel', door_panel())
    save(S1 + 'Lamp', lamp(True))
    save(S1 + 'LampDim', lamp(False))
    save(S1 + 'CabinetBack', cabinet_back())
    save(S1 + 'GearBox', gear_box(True))
    save(S1 + 'GearBoxEmpty', gear_box(False))
    save(S1 + 'MusicBox', music_box())
    save(S1 + 'Note', note())
    save(S1 + 'BrassKey', svg(128, 128, brass_key(128)))
    save(S1 + 'TowerGear', tower_gear(128))
    save('Graphic/Image_Hint/Hint_01_1_3', hint_painting())
    save('Graphic/Image_Hint/Hint_01_2_2', hint_gear())
    for name, draw in (('WoodenCrate', crate), ('BookCase', bookcase), ('FloorPlan', floor_plan), ('GravityTank', gravity_tank),
                       ('LockedChest', locked_chest), ('PanelWall', panel_wall), ('TicketBooth', ticket_booth), ('HallDoor', hall_door)):
        save(S2 + name, draw(False))
        save(S2 + name + 'Open', draw(True))
    save(S2 + 'HallWall', hall_wall())


if __name__ == '__main__':
    main()
