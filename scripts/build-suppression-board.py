#!/usr/bin/env python3
"""Builds the suppression dodge (assets/Scenes/Mini_Suppression.scene.json) and
its pictures (assets/Resources/Graphic/Mini_Suppression/*.svg, in the style of
docs/art.md), on the board helpers of scripts/build-action-boards.py.

    python3 scripts/build-suppression-board.py"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location('action_boards', os.path.join(HERE, 'build-action-boards.py'))
ab = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ab)
from svgkit import (GLOW, INK, backdrop, circle, disc, ellipse, line, outline_width, piece, polygon, rect, shade, swatch,
                    symbol)

WHITE = ab.WHITE
LANES = (-3.6, 0.0, 3.6)
LANE_NAMES = ('Left', 'Middle', 'Right')
# Scale heights on the bar's parent: Move 2..0, Ready 0..-1, Fire -1..-2.
START, MIDDLE, END, LAST = 2.0, 0.0, -1.0, -2.0


def yard(svg):
    backdrop(svg, 'wall', floor=0.55)
    w, h = svg.w, svg.h
    # Three lanes painted on the yard's floor.
    for k, cx in enumerate(LANES):
        x = w / 2 + cx * ab.PX
        svg.add(rect(x - 1.3 * ab.PX, h * 0.6, 2.6 * ab.PX, h * 0.36, shade(swatch('stone')[0], -0.05 * k), 12, opacity=0.55))
    for cx in (-1.8, 1.8):
        x = w / 2 + cx * ab.PX
        svg.add(line([(x, h * 0.6), (x, h * 0.96)], swatch('stone')[2], 4, opacity=0.7))


def guard(stance):
    """The enemy: idle (weapon down), ready (raised) or fire (with a flash)."""
    def draw(svg):
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        ab.soft_shadow(svg, w / 2, h * 0.94, w * 0.3, h * 0.04)
        coat, light, dark = swatch('red')
        svg.add(rect(w * 0.3, h * 0.38, w * 0.4, h * 0.42, coat, w * 0.08, INK, ow))
        svg.add(rect(w * 0.33, h * 0.8, w * 0.13, h * 0.13, dark, 4, INK, ow), rect(w * 0.54, h * 0.8, w * 0.13, h * 0.13, dark, 4, INK, ow))
        svg.add(circle(w / 2, h * 0.27, w * 0.14, '#E8C39E', INK, ow))
        svg.add(rect(w * 0.33, h * 0.12, w * 0.34, h * 0.09, swatch('stone')[2], 6, INK, ow))
        gun_y = {'idle': 0.7, 'ready': 0.5, 'fire': 0.5}[stance]
        svg.add(rect(w * 0.2, h * gun_y, w * 0.6, h * 0.07, swatch('stone')[2], 4, INK, ow))
        if stance != 'idle':
            svg.add(circle(w * 0.5, h * (gun_y + 0.035), w * 0.06, dark, INK, ow))
        if stance == 'fire':
            svg.add(symbol('star', w / 2, h * 0.62, w * 0.5, GLOW), symbol('star', w / 2, h * 0.62, w * 0.34, swatch('yellow')[0]))
    return draw


def heroine(svg):
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    ab.soft_shadow(svg, w / 2, h * 0.94, w * 0.3, h * 0.04)
    coat, light, dark = swatch('blue')
    svg.add(rect(w * 0.28, h * 0.4, w * 0.44, h * 0.44, coat, w * 0.1, INK, ow))
    svg.add(circle(w / 2, h * 0.26, w * 0.16, '#E8C39E', INK, ow))
    svg.add(ellipse(w / 2, h * 0.15, w * 0.18, h * 0.07, swatch('wood')[2], stroke=INK, sw=ow))
    svg.add(rect(w * 0.36, h * 0.5, w * 0.28, h * 0.06, light, 3, opacity=0.8))


def scale(svg):
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    u = h / 4.6  # units of height; the picture spans 2.3 .. -2.3
    top = h / 2 - 2.0 * u
    svg.add(rect(ow, ow, w - 2 * ow, h - 2 * ow, swatch('stone')[2], w * 0.3, INK, ow))
    for (a, b, col) in ((START, MIDDLE, 'green'), (MIDDLE, END, 'yellow'), (END, LAST, 'red')):
        svg.add(rect(w * 0.2, top + (START - a) * u, w * 0.6, (a - b) * u, swatch(col)[0], 4, INK, ow * 0.6))


def marker(svg):
    w, h = svg.w, svg.h
    svg.add(polygon([(0, 0), (w, h / 2), (0, h)], WHITE, INK, outline_width(w, h)))


def shot(svg):
    w, h = svg.w, svg.h
    # A streak down the lane, from the guard towards the player.
    svg.add(rect(w * 0.3, h * 0.04, w * 0.4, h * 0.92, GLOW, w * 0.2, opacity=0.8),
            rect(w * 0.4, h * 0.08, w * 0.2, h * 0.84, swatch('yellow')[0], w * 0.1))


def level_mark(svg):
    w, h = svg.w, svg.h
    svg.add(symbol('star', w / 2, h / 2, w * 0.9, INK, fill=swatch('yellow')[0]))


def swipe_hint(svg):
    w, h = svg.w, svg.h
    svg.add(symbol('left', w * 0.18, h / 2, h * 0.7, WHITE), symbol('right', w * 0.82, h / 2, h * 0.7, WHITE),
            symbol('hand', w / 2, h / 2, h * 0.9, WHITE))


def build():
    b = ab.Board('Mini_Suppression', 27600)
    game_id, info_id, marks_id, state_id, bar_id, enemy_id, player_id = (b.ids() for _ in range(7))
    mgc, cam = b.camera()
    objs = [cam, b.sprite('Backdrop', (0, 0, 2), (1280 / ab.PX, 720 / ab.PX), 'Backdrop', yard, order=-10)]

    # Three levels, authored out of order: numbers 2, 3, 1 play as 1, 2, 3.
    def step(kind, lane, time, count):
        return {'enemyStep': kind, 'enemyPosition': lane, 'time': time, 'count': count}
    # Each script's last Move ends on a downward pass, so the bar runs on into the Ready zone.
    def script(first, last):
        return [step('Move', first, 2, 1), step('Move', last, 2, 2), step('Ready', last, 0.75, 1), step('Fire', last, 0, 1)]
    scripts = [(2, script('Middle', 'Right')), (3, script('Right', 'Middle')), (1, script('Middle', 'Left'))]
    levels = [b.node('Level%d' % n, comps=[{'type': 'Sp_StepInfo', 'id': b.ids(), 'stepNumber': n, 'suppressionSteps': s}])
              for n, s in scripts]
    objs.append(b.node('Levels', comps=[{'type': 'Sp_LevelInfo', 'id': info_id}], children=levels))

    mark_ids = [b.ids(), b.ids()]
    marks = [b.sprite('Mark%d' % k, (-7.6 + 0.8 * k, 4.3, 0), (0.6, 0.6), 'LevelMark', level_mark, order=4, oid=mark_ids[k])
             for k in range(2)]
    objs.append(b.node('Marks', comps=[{'type': 'Sp_LevelBar', 'id': marks_id, 'objLevel': mark_ids}], children=marks))

    bar = b.node('Bar', (-0.55, START, -0.1), [b.sprite_comp('Marker', (0.5, 0.4), marker, order=3),
                                              {'type': 'Sp_MoveBar', 'id': bar_id}])
    objs.append(b.node('Scale', (7.6, 0.4, 0), [
        {'type': 'Sp_StateBar', 'id': state_id, 'moveBar': bar_id, 'startPoint': START, 'middlePoint': MIDDLE, 'endPoint': END,
         'lastPoint': LAST, 'imageChanger': enemy_id, 'Sp_Base': game_id}],
        [b.sprite('ScalePicture', (0, 0, 0), (0.7, 4.6), 'Scale', scale, order=2), bar]))

    image_ids, images = [], []
    for k, stance in enumerate(('idle', 'ready', 'fire')):
        for lane in range(3):
            oid = b.ids()
            image_ids.append(oid)
            images.append(b.sprite('%s%s' % (LANE_NAMES[lane], stance.capitalize()), (LANES[lane], 1.6, 0), (1.9, 2.6),
                                   'Guard' + stance.capitalize(), guard(stance), order=2, active=False, oid=oid))
    objs.append(b.node('Enemy', comps=[{'type': 'ImageChanger', 'id': enemy_id, 'objImage': image_ids,
                                        'enemyMoveSound': {'sound': 'Sound/SFX/click', 'volume': 0.6},
                                        'enemyAttackSound': {'sound': 'Sound/SFX/fail', 'volume': 0.8}}], children=images))

    player_ids = [b.ids() for _ in range(3)]
    pictures = [b.sprite('Player' + LANE_NAMES[k], (LANES[k], -2.4, 0), (1.7, 2.4), 'Heroine', heroine, order=3,
                         active=k == 1, oid=player_ids[k]) for k in range(3)]
    objs.append(b.node('Player', comps=[{'type': 'Sp_Player', 'id': player_id, 'objPlayer': player_ids, 'changeSpeed': 5,
                                         'moveSound': {'sound': 'Sound/SFX/click', 'volume': 0.8},
                                         'hitSound': {'sound': 'Sound/SFX/fail', 'volume': 1}}], children=pictures))

    effect_ids = [b.ids() for _ in range(3)]
    for k in range(3):
        objs.append(b.sprite('Shot' + LANE_NAMES[k], (LANES[k], -0.3, -0.2), (0.8, 1.6), 'Shot', shot, order=5, active=False,
                             oid=effect_ids[k]))

    start_id, hint_id = b.ids(), b.ids()
    objs.append(b.sprite('StartButton', (0, -0.3, -0.3), (1.8, 1.8), 'StartButton', lambda svg: ab.button(svg, 'right', 'green'),
                         order=8, oid=start_id,
                         extra=[{'type': 'BoxCollider3D', 'size': [1, 1, 1]},
                                {'type': 'ClickObject', 'clickEvent': [{'target': game_id, 'method': 'GameStart'}]}]))
    objs.append(b.sprite('SwipeHint', (0, -4.25, -0.3), (2.6, 0.8), 'SwipeHint', swipe_hint, order=8, oid=hint_id))

    game = {'type': 'Mini_Suppression', 'id': game_id, 'key': 'Mini_Suppression', 'OnExitButton': True, 'OnCheckButton': False,
            'minigameCamera': mgc, 'levelInfo': info_id, 'levelBar': marks_id, 'stateBar': state_id, 'player': player_id,
            'objUIStartBt': start_id, 'objUIDragInfo': hint_id, 'startLevel': 0,
            'leftAttackRange': ['Left', 'Middle'], 'middleAttackRange': ['Middle'], 'rightAttackRange': ['Middle', 'Right'],
            'objAttackEffect': effect_ids,
            'startDialogueKey': 'Mini_Suppression_Start', 'startAssetName': 'MiniGames'}
    root = {'id': b.ids(), 'name': 'Mini_Suppression', 'components': [game], 'children': objs}
    b.write('The suppression dodge: the guard walks, aims and fires to the bar on the scale; swipe aside so the shot '
            'misses when it lands. Three levels. Built by scripts/build-suppression-board.py.', root)


if __name__ == '__main__':
    build()
