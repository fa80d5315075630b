#!/usr/bin/env python3
"""Builds the scenes of the action boards (assets/Scenes/Mini_<Name>.scene.json)
and their pictures (assets/Resources/Graphic/Mini_<Name>/*.svg, in the style of
docs/art.md, drawn with scripts/art/svgkit.py). World units; the board camera
shows 72 pixels a unit, the origin at the screen's centre.

    python3 scripts/build-action-boards.py"""
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
sys.path.insert(0, os.path.join(ROOT, 'scripts', 'art'))
from svgkit import (ACCENT, GLOW, INK, Svg, backdrop, circle, disc, ellipse, line, outline_width, piece, polygon, rect,
                    shade, slot, swatch, symbol)

PX = 72.0
WHITE = ACCENT['white']


def soft_shadow(svg, cx, cy, rx, ry):
    svg.add(ellipse(cx, cy, rx, ry, INK, 0.25))


class Ids:
    def __init__(self, base):
        self.n = base

    def __call__(self):
        self.n += 1
        return self.n


class Board:
    """One board's scene objects and the pictures they name."""

    def __init__(self, name, base):
        self.name = name
        self.ids = Ids(base)
        self.pictures = {}

    def picture(self, part, size, draw, natural=None):
        """Registers a drawing of `part` at `size` world units; returns its path."""
        path = 'Graphic/%s/%s' % (self.name, part)
        self.pictures[path] = (size, draw, natural)
        return path

    def sprite_comp(self, part, size, draw, order=1):
        """A sprite on an unscaled object: its picture's natural size is `size` units."""
        path = 'Graphic/%s/%s' % (self.name, part)
        self.pictures[path] = (size, draw, (int(round(size[0] * 100)), int(round(size[1] * 100))))
        return {'type': 'SpriteRenderer', 'id': self.ids(), 'sprite': path, 'sortingOrder': order}

    def node(self, name, pos=(0, 0, 0), comps=(), children=(), scale=None, rot=None, active=True, oid=None):
        o = {'id': oid or self.ids(), 'name': name, 'position': list(pos), 'components': list(comps)}
        if scale is not None:
            o['scale'] = list(scale)
        if rot is not None:
            o['rotation'] = list(rot)
        if not active:
            o['active'] = False
        if children:
            o['children'] = list(children)
        return o

    def sprite(self, name, pos, size, part, draw, order=1, extra=(), children=(), active=True, oid=None):
        path = self.picture(part, size, draw)
        comp = {'type': 'SpriteRenderer', 'id': self.ids(), 'sprite': path, 'sortingOrder': order}
        return self.node(name, pos, [comp] + list(extra), children, scale=(size[0], size[1], 1), active=active, oid=oid)

    def camera(self):
        cam = self.ids()
        mgc = self.ids()
        return mgc, self.node('Camera', (0, 0, -10), [
            {'type': 'Camera', 'id': cam, 'orthographic': True, 'orthographicSize': 5, 'backgroundColor': [0.12, 0.1, 0.09, 1]},
            {'type': 'MiniGameCamera', 'id': mgc, 'gameCamera': cam}])

    def write(self, comment, root):
        scene = {'comment': comment, 'objects': [root, {'template': 'Templates/MiniGameTestStand'}]}
        with open(os.path.join(ROOT, 'assets/Scenes/%s.scene.json' % self.name), 'w') as f:
            json.dump(scene, f, indent=1, ensure_ascii=False)
            f.write('\n')
        out = os.path.join(ROOT, 'assets/Resources')
        for path, (size, draw, natural) in sorted(self.pictures.items()):
            svg = Svg(size[0] * PX, size[1] * PX, natural) if natural else Svg(size[0] * PX, size[1] * PX)
            draw(svg)
            svg.save(os.path.join(out, path + '.svg'))
        print('written', self.name, len(self.pictures), 'pictures')


def night_backdrop(svg):
    backdrop(svg, 'wall', floor=0.8)
    # The castle's towers as low-contrast silhouettes.
    dark = shade(swatch('wall')[2], -0.1)
    for cx, w, h in ((0.12, 0.1, 0.45), (0.3, 0.07, 0.3), (0.7, 0.07, 0.3), (0.88, 0.1, 0.45)):
        x0 = svg.w * (cx - w / 2)
        svg.add(rect(x0, svg.h * (0.8 - h), svg.w * w, svg.h * h, dark, 4, opacity=0.55))
        svg.add(polygon([(x0 - 6, svg.h * (0.8 - h)), (svg.w * cx, svg.h * (0.8 - h - 0.09)), (x0 + svg.w * w + 6, svg.h * (0.8 - h))],
                        dark, opacity=0.55))


def button(svg, sym, color):
    cx, cy, r = disc(svg, color)
    svg.add(symbol(sym, cx, cy, r * 1.1, WHITE))


# ---- the two-gauge duel ------------------------------------------------------------

def ice_castle_shot():
    b = Board('Mini_IceCastleShot', 27000)
    game_id = b.ids()
    routine_id = b.ids()
    mgc, cam = b.camera()
    ids = {k: b.ids() for k in ('poseLeft', 'poseRight', 'hand', 'leftGage', 'rightGage', 'clickEffect', 'handEffect',
                                'leftInfo', 'rightInfo', 'leftMark', 'rightMark')}
    objs = [cam, b.sprite('Backdrop', (0, 0, 2), (1280 / PX, 720 / PX), 'Backdrop', night_backdrop, order=-10)]

    # The gauges slide in under the plate in the middle as they empty.
    def gauge_slot(svg):
        slot(svg, 'stone', radius=svg.h * 0.3)

    def bar(color):
        def draw(svg):
            piece(svg, color, radius=svg.h * 0.3)
            for k in range(1, 10):
                x = svg.w * k / 10
                svg.add(rect(x - 1.5, svg.h * 0.25, 3, svg.h * 0.5, shade(swatch(color)[2], -0.1), 1, opacity=0.7))
        return draw

    def mark(svg):
        w, h = svg.w, svg.h
        polygon_pts = [(w * 0.15, h * 0.15), (w * 0.85, h * 0.15), (w * 0.5, h * 0.85)]
        svg.add(polygon(polygon_pts, swatch('brass')[0], INK, outline_width(w, h)))

    def cover(svg):
        x, y, w, h = piece(svg, 'brass', radius=svg.h * 0.3)
        svg.add(circle(x + h * 0.4, y + h / 2, h * 0.18, swatch('brass')[2]), circle(x + w - h * 0.4, y + h / 2, h * 0.18, swatch('brass')[2]))

    for side, x, color, gid, mid in (('Left', -6, 'blue', 'leftGage', 'leftMark'), ('Right', 6, 'red', 'rightGage', 'rightMark')):
        objs.append(b.sprite(side + 'Slot', (x, 2.9, 0), (4.3, 0.8), 'GaugeSlot', gauge_slot, order=0))
        gauge = b.sprite(side + 'Gage', (x, 2.9, 0), (4, 0.6), side + 'Gauge', bar(color), order=1,
                         extra=[{'type': 'ShotGageInfo', 'id': ids[gid], 'routine': routine_id, 'TargetPos': ids[mid],
                                 'useLeft': side == 'Left'}])
        objs.append(gauge)
        objs.append(b.sprite(side + 'Mark', (x - 2 if side == 'Left' else x + 2, 3.75, 0), (0.6, 0.6), 'Mark', mark, order=4,
                             oid=ids[mid]))
    objs.append(b.sprite('Plate', (0, 2.9, 0), (8, 1.1), 'Plate', cover, order=3))

    def sight(svg):
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        svg.add(symbol('down', w / 2, h / 2, w * 0.9, GLOW), symbol('down', w / 2, h / 2, w * 0.7, swatch('yellow')[0]))
        svg.add(circle(w / 2, h * 0.2, ow, INK))
    objs.append(b.sprite('Hand', (8, 4.45, 0), (0.7, 0.7), 'Sight', sight, order=5, oid=ids['hand']))

    # The gun in the middle, turned to one side at a time.
    def gun(facing):
        def draw(svg):
            w, h = svg.w, svg.h
            ow = outline_width(w, h)
            soft_shadow(svg, w / 2, h * 0.92, w * 0.3, h * 0.05)
            base, light, dark = swatch('stone')
            # The barrel first, so the turret's dome sits over its root.
            bx = w * 0.5 if facing == 'right' else w * 0.08
            svg.add(rect(bx, h * 0.32, w * 0.42, h * 0.16, dark, h * 0.06, INK, ow))
            mx = w * 0.9 if facing == 'right' else w * 0.1
            svg.add(circle(mx, h * 0.4, h * 0.1, shade(dark, -0.1), INK, ow))
            svg.add(ellipse(w / 2, h * 0.5, w * 0.24, h * 0.24, base, stroke=INK, sw=ow),
                    ellipse(w * 0.44, h * 0.42, w * 0.1, h * 0.08, light, 0.7))
            svg.add(rect(w * 0.22, h * 0.62, w * 0.56, h * 0.26, swatch('wood')[0], h * 0.06, INK, ow),
                    circle(w * 0.32, h * 0.88, h * 0.08, dark, INK, ow), circle(w * 0.68, h * 0.88, h * 0.08, dark, INK, ow))
        return draw
    objs.append(b.sprite('PoseLeft', (0, 0.3, 0), (3.2, 2.4), 'GunLeft', gun('left'), order=2, active=False, oid=ids['poseLeft']))
    objs.append(b.sprite('PoseRight', (0, 0.3, 0), (3.2, 2.4), 'GunRight', gun('right'), order=2, oid=ids['poseRight']))

    # An ice wall per side, worn down as its gauge empties.
    def ice(svg):
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        soft_shadow(svg, w / 2, h * 0.94, w * 0.4, h * 0.05)
        pale, light = '#BFD6EA', '#E4F0F8'
        svg.add(rect(ow, h * 0.08, w - 2 * ow, h * 0.84, pale, w * 0.08, INK, ow))
        for row in range(3):
            y = h * (0.08 + 0.28 * (row + 1))
            svg.add(rect(ow * 2, y - 1.5, w - 4 * ow, 3, shade('#7C9CB8', 0), 1, opacity=0.6))
        svg.add(rect(ow * 2.5, h * 0.13, w * 0.35, h * 0.1, light, 3, opacity=0.8))
    for side, x, iid in (('Left', -5.3, 'leftInfo'), ('Right', 5.3, 'rightInfo')):
        wall = b.sprite(side + 'WallPicture', (0, 0, 0), (2.2, 2.2), 'IceWall', ice, order=1)
        objs.append(b.node(side + 'Wall', (x, 0.3, 0), [{'type': 'GunPoseInfo', 'id': ids[iid], 'routine': routine_id,
                                                           'useLeft': side == 'Left'}], [wall]))

    # The two buttons: num 2 is the left side's, num 1 the right side's.
    for side, x, num, sym in (('Left', -4, 2, 'left'), ('Right', 4, 1, 'right')):
        objs.append(b.sprite('Button' + side, (x, -2.6, 0), (1.7, 1.7), 'Button' + side,
                             lambda svg, sym=sym: button(svg, sym, 'orange'), order=2,
                             extra=[{'type': 'BoxCollider3D', 'size': [1, 1, 1]},
                                    {'type': 'ClickObject', 'clickEvent': [{'target': routine_id, 'method': 'ClickCheck', 'arg': num}]}]))

    # The press hint under a mirrored parent: its local x -4 is the right button.
    def tap(svg):
        w, h = svg.w, svg.h
        svg.add(symbol('hand', w / 2, h / 2, w * 0.8, WHITE))
    spark = {'type': 'ParticleSystem', 'playOnAwake': True, 'loop': True, 'duration': 1, 'emissionRate': 10, 'startLifetime': 0.6,
             'startSpeed': 1.2, 'startSize': 0.18, 'startColor': [1, 0.85, 0.55, 0.9], 'shapeRadius': 0.6, 'gravity': 0,
             'sortingOrder': 6}
    hint = b.node('Hint', (0, -2.6, 0), [], [
        b.node('ClickEffect', (-4, 0, -0.1), [spark], oid=ids['clickEffect']),
        b.sprite('HandEffect', (-3.894, -1.25, -0.1), (0.9, 0.9), 'Tap', tap, order=7, oid=ids['handEffect'])],
        scale=(-1, 1, 1))
    objs.append(hint)

    routine = {'type': 'ShotRoutine', 'id': routine_id, 'poseLeft': ids['poseLeft'], 'poseRight': ids['poseRight'], 'hand': ids['hand'],
               'leftGage': ids['leftGage'], 'rightGage': ids['rightGage'], 'clickEffect': ids['clickEffect'],
               'handEffect': ids['handEffect'], 'leftInfo': ids['leftInfo'], 'rightInfo': ids['rightInfo'],
               'minTime': 2, 'maxTime': 4, 'gageTime': 6, 'gageUpNum': 2, 'MaxCount': 10,
               'clickSound': {'sound': 'Sound/SFX/click', 'volume': 1}}
    objs.insert(1, b.node('Duel', (0, 0, 0), [routine]))
    game = {'type': 'Mini_IceCastleShot', 'id': game_id, 'key': 'Mini_IceCastleShot', 'OnExitButton': True, 'OnCheckButton': False,
            'minigameCamera': mgc, 'routine': routine_id, 'leftGage': ids['leftGage'], 'rightGage': ids['rightGage'],
            'startDialogueKey': 'Mini_IceCastleShot_Start', 'startAssetName': 'MiniGames'}
    root = {'id': b.ids(), 'name': 'Mini_IceCastleShot', 'components': [game], 'children': objs}
    b.write('The two-gauge duel: empty both gauges. A press on the side the gun faces lowers that gauge, the other side '
            'raises both; the gun turns at random and pours the side it leaves into the other; both refill now and then. '
            'Built by scripts/build-action-boards.py.', root)


# ---- the shooting gallery ----------------------------------------------------------

def gs6_shooting():
    b = Board('Mini_GS6Shooting', 28000)
    game_id = b.ids()
    routine_id = b.ids()
    mgc, cam = b.camera()

    def street(svg):
        backdrop(svg, 'wall', floor=0.62)
        dark = shade(swatch('wall')[2], -0.1)
        for i, (x, w, h) in enumerate(((0.02, 0.16, 0.3), (0.2, 0.12, 0.22), (0.34, 0.18, 0.34), (0.56, 0.1, 0.2))):
            svg.add(rect(svg.w * x, svg.h * (0.62 - h), svg.w * w, svg.h * h, dark, 4, opacity=0.5))
        svg.add(rect(0, svg.h * 0.74, svg.w, 6, shade(swatch('wood')[2], -0.1), 2, opacity=0.4))

    objs = [cam, b.sprite('Backdrop', (0, 0, 2), (1280 / PX, 720 / PX), 'Backdrop', street, order=-10)]

    # The arrow swings about its local x; its picture lies in the screen's plane
    # (a quarter turn about y undoes the arrow's own) and points along the aim.
    def arrow(svg):
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        base = swatch('red')[0]
        svg.add(rect(w * 0.3, h * 0.38, w * 0.66, h * 0.24, base, h * 0.1, INK, ow))
        svg.add(polygon([(w * 0.04, h * 0.5), (w * 0.34, h * 0.1), (w * 0.34, h * 0.9)], base, INK, ow))
        svg.add(rect(w * 0.36, h * 0.42, w * 0.5, h * 0.06, shade(base, 0.2), 2, opacity=0.8))

    def flash(svg):
        w, h = svg.w, svg.h
        svg.add(circle(w / 2, h / 2, w * 0.46, GLOW, opacity=0.6), symbol('star', w / 2, h / 2, w * 0.7, swatch('yellow')[0]))

    arrow_id = b.ids()
    shot_effect = b.ids()
    arrow_obj = b.node('Arrow', (5.6, 0.2, 0), [{'type': 'ShotArrowDirection', 'id': arrow_id}], [
        b.node('ArrowPicture', (0, 0, 1.3), [b.sprite_comp('Arrow', (2.4, 0.6), arrow, order=4)], rot=(0, 90, 0)),
        b.node('Muzzle', (0, 0, 2.7), [b.sprite_comp('Flash', (0.9, 0.9), flash, order=5)], rot=(0, 90, 0), active=False,
               oid=shot_effect)], rot=(-15, -90, 0))

    def stand(svg):
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        soft_shadow(svg, w / 2, h * 0.93, w * 0.4, h * 0.05)
        base, light, dark = swatch('wood')
        svg.add(polygon([(w * 0.2, h * 0.9), (w * 0.5, h * 0.35), (w * 0.8, h * 0.9)], base, INK, ow))
        svg.add(circle(w / 2, h * 0.35, w * 0.22, swatch('brass')[0], INK, ow), ellipse(w * 0.44, h * 0.3, w * 0.08, h * 0.05, swatch('brass')[1], 0.8))
    objs.append(b.sprite('Stand', (5.6, -0.35, 0.1), (1.4, 1.4), 'Stand', stand, order=3))
    objs.append(arrow_obj)

    def enemy(svg, coat):
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        soft_shadow(svg, w / 2, h * 0.95, w * 0.38, h * 0.035)
        cb, cl, cd = swatch(coat)
        svg.add(rect(w * 0.2, h * 0.38, w * 0.6, h * 0.52, cb, w * 0.14, INK, ow))
        svg.add(rect(w * 0.26, h * 0.42, w * 0.16, h * 0.3, cl, w * 0.06, opacity=0.5))
        svg.add(circle(w / 2, h * 0.26, w * 0.22, '#E0B48C', INK, ow))
        svg.add(rect(w * 0.3, h * 0.22, w * 0.4, h * 0.06, ACCENT['black'], 2))
        svg.add(rect(w * 0.14, h * 0.09, w * 0.72, h * 0.05, ACCENT['black'], 2, INK, ow * 0.6),
                rect(w * 0.28, 0.0 + ow, w * 0.44, h * 0.1, ACCENT['black'], 3, INK, ow * 0.6))

    def fallen(svg):
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        svg.add(ellipse(w / 2, h * 0.88, w * 0.46, h * 0.07, INK, 0.3))
        svg.add(rect(w * 0.1, h * 0.74, w * 0.62, h * 0.14, swatch('stone')[2], h * 0.06, INK, ow))
        svg.add(circle(w * 0.8, h * 0.8, w * 0.12, '#E0B48C', INK, ow))
        svg.add(rect(w * 0.62, h * 0.56, w * 0.34, h * 0.06, ACCENT['black'], 2, INK, ow * 0.6))

    def burst(svg):
        w, h = svg.w, svg.h
        svg.add(symbol('star', w / 2, h / 2, w * 0.9, GLOW), symbol('star', w / 2, h / 2, w * 0.6, ACCENT['orange']))

    # The second wave stands in sight, out of the arrow's reach, until the first is down.
    waves = {1: [('EnemyA', -6.0, 0.7, 0.9, 'purple'), ('EnemyB', -7.5, -0.5, 0.8, 'green')],
             2: [('EnemyC', -3.0, 0.1, 0.9, 'blue'), ('EnemyD', -4.2, 1.0, 0.8, 'purple'), ('EnemyE', -5.4, -0.6, 0.85, 'green')]}
    refs = {1: [], 2: []}
    through_x = 3.8  # where an enemy gets through; walked at the physics steps' pace, a sixth short of its speed
    for wave, enemies in waves.items():
        for name, x, y, speed, coat in enemies:
            eid, effect, die = b.ids(), b.ids(), b.ids()
            refs[wave].append(eid)
            comps = [b.sprite_comp('Enemy' + coat.capitalize(), (1.1, 1.5), lambda svg, coat=coat: enemy(svg, coat), order=4 - wave),
                     {'type': 'BoxCollider3D', 'size': [1.0, 1.4, 1]},
                     {'type': 'Body3D', 'isKinematic': True},
                     {'type': 'EnemyMoveDie', 'id': eid, 'routine': routine_id, 'effect': effect, 'die': die,
                      'maxXPos': round((through_x - x) * 1.2, 3), 'moveSpeed': speed, 'stage': wave}]
            objs.append(b.node(name, (x, y, 0), comps, [
                b.node('Hit', (0, 0.1, -0.1), [b.sprite_comp('Burst', (1.2, 1.2), burst, order=6)], active=False, oid=effect),
                b.node('Down', (0, 0, 0), [b.sprite_comp('Fallen', (1.1, 1.5), fallen, order=1)], active=False, oid=die)]))

    def target(svg):
        cx, cy, r = disc(svg, 'red')
        svg.add(circle(cx, cy, r * 0.62, 'none', WHITE, r * 0.12), circle(cx, cy, r * 0.2, WHITE))
    objs.append(b.sprite('FireButton', (5.6, -2.6, 0), (1.7, 1.7), 'Fire', target, order=2,
                         extra=[{'type': 'BoxCollider3D', 'size': [1, 1, 1]},
                                {'type': 'ClickObject', 'clickEvent': [{'target': routine_id, 'method': 'ClickCheck'}]}]))
    routine = {'type': 'ConmanShot', 'id': routine_id, 'gameBase': game_id, 'shotEffect': shot_effect, 'shotDirection': arrow_id,
               'clickSound': {'sound': 'Sound/SFX/click', 'volume': 1}, 'stage1Enemy': refs[1], 'stage2Enemy': refs[2]}
    objs.insert(1, b.node('Gallery', (0, 0, 0), [routine]))
    game = {'type': 'Mini_GS6Shooting', 'id': game_id, 'key': 'Mini_GS6Shooting', 'OnExitButton': True, 'OnCheckButton': False,
            'minigameCamera': mgc, 'routine': routine_id,
            'startDialogueKey': 'Mini_GS6Shooting_Start', 'startAssetName': 'MiniGames',
            'failDialogueKey': 'Mini_GS6Shooting_Fail', 'failAssetName': 'MiniGames'}
    root = {'id': b.ids(), 'name': 'Mini_GS6Shooting', 'components': [game], 'children': objs}
    b.write('The sweeping-arrow shooting gallery: the arrow swings on its own and the red button fires along it; the second '
            'wave walks once the first is down, and one that walks its whole way fails the board. '
            'Built by scripts/build-action-boards.py.', root)


if __name__ == '__main__':
    ice_castle_shot()
    gs6_shooting()
