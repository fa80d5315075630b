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


# ---- the river crossing -------------------------------------------------------------

def river_cross():
    b = Board('Mini_RiverCross', 29000)
    game_id = b.ids()
    boat_id = b.ids()
    mgc, cam = b.camera()

    def river(svg):
        backdrop(svg, 'wall', floor=None)
        w, h = svg.w, svg.h
        water, shore = shade(swatch('wall')[1], -0.05), shade(swatch('wood')[2], -0.1)
        svg.add(rect(w * 0.27, 0, w * 0.46, h, water, 0, opacity=0.8))
        for k in range(6):
            y = h * (0.1 + 0.16 * k)
            svg.add(rect(w * (0.32 + 0.05 * (k % 3)), y, w * 0.12, 4, shade(water, 0.15), 2, opacity=0.6))
        svg.add(rect(0, 0, w * 0.27, h, shore, 0, opacity=0.55), rect(w * 0.73, 0, w * 0.27, h, shore, 0, opacity=0.55))

    objs = [cam, b.sprite('Backdrop', (0, 0, 2), (1280 / PX, 720 / PX), 'Backdrop', river, order=-10)]

    # Where each passenger stands on the Right (start) and the Left (goal) bank.
    def spot_mark(svg):
        w, h = svg.w, svg.h
        svg.add(ellipse(w / 2, h / 2, w * 0.45, h * 0.3, INK, 0.22))

    riders = [('Scout', 1, False, 'green'), ('Smith', 1, False, 'blue'), ('Captain', 2, True, 'red'), ('Trader', 2, False, 'purple')]
    spots_r = [(5.6, 1.6), (7.4, 1.6), (5.6, -0.8), (7.4, -0.8)]
    bank_id = b.ids()
    bank_children = []
    spot_objs = []

    def figure(color, mass, lone):
        def draw(svg):
            w, h = svg.w, svg.h
            ow = outline_width(w, h)
            soft_shadow(svg, w / 2, h * 0.94, w * 0.3, h * 0.04)
            base, light, dark = swatch(color)
            svg.add(rect(w * 0.22, h * 0.42, w * 0.56, h * 0.5, base, w * 0.16, INK, ow),
                    rect(w * 0.28, h * 0.47, w * 0.14, h * 0.3, light, w * 0.05, opacity=0.55))
            svg.add(circle(w / 2, h * 0.28, w * 0.18, '#E0B48C', INK, ow))
            # Its weight as dots on the coat; a lone rider wears a star.
            for k in range(mass):
                svg.add(circle(w * (0.5 + (k - (mass - 1) / 2) * 0.18), h * 0.7, w * 0.06, WHITE, INK, ow * 0.5))
            if lone:
                svg.add(symbol('star', w / 2, h * 0.08 + ow, w * 0.26, swatch('yellow')[0]))
        return draw

    for (name, mass, lone, color), (x, y) in zip(riders, spots_r):
        start, goal, pid = b.ids(), b.ids(), b.ids()
        spot_objs.append(b.sprite(name + 'Start', (x, y - 0.45, 0.5), (1.2, 0.5), 'Spot', spot_mark, order=-5, oid=start))
        spot_objs.append(b.sprite(name + 'Goal', (-x, y - 0.45, 0.5), (1.2, 0.5), 'Spot', spot_mark, order=-5, oid=goal))
        for o in spot_objs[-2:]:
            o['position'][1] = y  # the spot object marks where the passenger's centre goes
            o['children'] = []
        comps = [b.sprite_comp(name, (1.1, 1.3), figure(color, mass, lone), order=3),
                 {'type': 'BoxCollider3D', 'size': [0.9, 1.2, 0.2]},
                 {'type': 'DragObject'},
                 {'type': 'ClickObject', 'IsClickSound': False,
                  'releaseEvent': [{'target': boat_id, 'method': 'CheckOnBorad', 'arg': {'object': pid}}]},
                 {'type': 'BoxCollider2D', 'size': [0.5, 0.5], 'isTrigger': True},
                 {'type': 'MassMoveObject', 'mass': mass, 'IsOnlyOne': lone, 'originTr': start, 'targetTr': goal,
                  'parentObject': pid, 'placeObject': bank_id}]
        bank_children.append(b.node(name, (x, y, -0.2), comps, oid=pid))
    objs += spot_objs
    objs.append(b.node('Bank', (0, 0, 0), [], bank_children, oid=bank_id))

    # The boat: a hull in two halves, the ferryman fixed in the top one.
    def hull(svg):
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        base, light, dark = swatch('wood')
        svg.add(rect(ow, ow, w - 2 * ow, h - 2 * ow, dark, w * 0.3, INK, ow),
                rect(w * 0.1, h * 0.05, w * 0.8, h * 0.9, base, w * 0.24),
                rect(w * 0.14, h * 0.08, w * 0.2, h * 0.5, light, w * 0.08, opacity=0.5))
        svg.add(rect(w * 0.06, h * 0.49, w * 0.88, h * 0.02, INK, 1, opacity=0.9))
    ferry_id = b.ids()
    boat_obj = b.ids()
    half = lambda name, y: b.node(name, (0, y, 0), [{'type': 'BoxCollider2D', 'size': [2.5, 1.7], 'isTrigger': True},
                                                     {'type': 'BoatHalf', 'id': b.ids()}])
    top, down = half('Top', 0.95), half('Down', -0.95)
    ferry = b.node('Ferryman', (0.75, 0.95, -0.1), [
        b.sprite_comp('Ferryman', (1.0, 1.2), figure('orange', 2, False), order=3),
        {'type': 'BoxCollider2D', 'size': [0.5, 0.5], 'isTrigger': True},
        {'type': 'MassMoveObject', 'mass': 2, 'IsFixed': True, 'parentObject': ferry_id, 'placeObject': boat_obj}], oid=ferry_id)
    boat = b.node('Boat', (2.2, -0.3, 0), [
        {'type': 'TweenAnimation', 'kind': 'LocalMove', 'endValue': [-2.2, -0.3, 0], 'duration': 2, 'ease': 'InOutSine',
         'autoPlay': False, 'onStart': [{'target': boat_id, 'method': 'ActionOn'}],
         'onComplete': [{'target': boat_id, 'method': 'ActionOff'}]},
        {'type': 'BoatObject', 'id': boat_id, 'TopBoat': top['components'][1]['id'], 'DownBoat': down['components'][1]['id'],
         'riverBase': game_id, 'clickSound': {'sound': 'Sound/SFX/click', 'volume': 1}}],
        [b.node('Hull', (0, 0, 0.3), [b.sprite_comp('Hull', (2.9, 4.1), hull, order=0)]), top, down, ferry], oid=boat_obj)
    objs.append(boat)

    def arrow(svg):
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        svg.add(polygon([(w * 0.06, h * 0.34), (w * 0.6, h * 0.34), (w * 0.6, h * 0.1), (w * 0.94, h * 0.5), (w * 0.6, h * 0.9),
                         (w * 0.6, h * 0.66), (w * 0.06, h * 0.66)], WHITE, INK, ow))
    arrow_id = b.ids()
    objs.append(b.node('SailArrow', (0, 3.7, -0.2), [
        b.sprite_comp('SailArrow', (1.8, 1.0), arrow, order=5) | {'color': [0.86, 0.46, 0.2, 1]},
        {'type': 'BoxCollider3D', 'size': [1.8, 1.0, 0.2]},
        {'type': 'ClickObject', 'clickEvent': [{'target': boat_id, 'method': 'BoatMove'}]},
        {'type': 'TweenAnimation', 'kind': 'Scale', 'endValue': [1.15, 1.15, 1], 'duration': 0.5, 'loops': -1, 'loopType': 'Yoyo',
         'autoPlay': False}], oid=arrow_id))

    game = {'type': 'Mini_RiverCross', 'id': game_id, 'key': 'Mini_RiverCross', 'OnExitButton': True, 'OnCheckButton': False,
            'minigameCamera': mgc, 'objArrow': arrow_id, 'boatObject': boat_id,
            'startDialogueKey': 'Mini_RiverCross_Start', 'startAssetName': 'MiniGames'}
    root = {'id': b.ids(), 'name': 'Mini_RiverCross', 'components': [game], 'children': objs}
    b.write('The river crossing: passengers dragged onto the two halves of the boat; it sails from the arrow when both halves '
            'weigh the same, nobody sits in both and the starred rider is alone in its half. '
            'Built by scripts/build-action-boards.py.', root)


# ---- the border crossing ------------------------------------------------------------

BORDER = ['...#...',
          '.#...#.',
          '...E...',
          '.#.....',
          '...#.E.']


def border_cross():
    b = Board('Mini_BorderCross', 30000)
    game_id = b.ids()
    routine_id, player_id, creature_id, panel_id = b.ids(), b.ids(), b.ids(), b.ids()
    mgc, cam = b.camera()
    step = 1.1
    cols, rows = len(BORDER[0]), len(BORDER)
    def at(r, c):
        return (round(-3.2 + (c - 3) * step, 3), round(0.2 + (2 - r) * step, 3))

    def ground(svg):
        backdrop(svg, 'wall', floor=0.86)

    objs = [cam, b.sprite('Backdrop', (0, 0, 2), (1280 / PX, 720 / PX), 'Backdrop', ground, order=-10)]

    def floor(svg):
        w, h = svg.w, svg.h
        svg.add(rect(1, 1, w - 2, h - 2, swatch('stone')[1], w * 0.08), rect(w * 0.1, h * 0.1, w * 0.8, h * 0.8, shade(swatch('stone')[1], 0.1), w * 0.06))

    def crate(svg):
        x, y, w, h = piece(svg, 'wood', radius=svg.w * 0.08, inset=svg.w * 0.03)
        svg.add(line([(x + w * 0.1, y + h * 0.1), (x + w * 0.9, y + h * 0.9)], swatch('wood')[2], w * 0.08),
                line([(x + w * 0.9, y + h * 0.1), (x + w * 0.1, y + h * 0.9)], swatch('wood')[2], w * 0.08))
    tiles = []
    watchers = []
    for r, row in enumerate(BORDER):
        for c, ch in enumerate(row):
            x, y = at(r, c)
            wall = ch in '#E'
            name = 'Tile%d' % (r * cols + c)
            if ch == '#':
                tiles.append(b.sprite(name, (x, y, 0.5), (step, step), 'Crate', crate, order=1,
                                      extra=[{'type': 'TileLogic', 'eTileType': 'Wall'}]))
            else:
                tiles.append(b.sprite(name, (x, y, 0.5), (step, step), 'Floor', floor, order=0,
                                      extra=[{'type': 'TileLogic', 'eTileType': 'Wall' if wall else 'Ground'}]))
            if ch == 'E':
                watchers.append((r, c))
    blocks_id = b.ids()
    objs.append(b.node('Blocks', (0, 0, 0), [], tiles, oid=blocks_id))

    def figure(color, hat):
        def draw(svg):
            w, h = svg.w, svg.h
            ow = outline_width(w, h)
            soft_shadow(svg, w / 2, h * 0.92, w * 0.3, h * 0.05)
            base, light, dark = swatch(color)
            svg.add(rect(w * 0.25, h * 0.42, w * 0.5, h * 0.46, base, w * 0.16, INK, ow),
                    rect(w * 0.3, h * 0.47, w * 0.14, h * 0.26, light, w * 0.05, opacity=0.55),
                    circle(w / 2, h * 0.3, w * 0.18, '#E0B48C', INK, ow))
            if hat:
                svg.add(rect(w * 0.28, h * 0.06, w * 0.44, h * 0.12, ACCENT['black'], 3, INK, ow * 0.6))
            else:
                svg.add(polygon([(w * 0.3, h * 0.22), (w * 0.5, h * 0.08), (w * 0.7, h * 0.22)], shade(swatch('wood')[2], -0.1), INK, ow * 0.6))
        return draw

    def pup(svg):
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        soft_shadow(svg, w / 2, h * 0.9, w * 0.32, h * 0.05)
        fur = '#C8965A'
        svg.add(ellipse(w / 2, h * 0.62, w * 0.3, h * 0.2, fur, stroke=INK, sw=ow), circle(w * 0.5, h * 0.36, w * 0.18, fur, INK, ow),
                polygon([(w * 0.34, h * 0.28), (w * 0.36, h * 0.1), (w * 0.46, h * 0.22)], shade(fur, -0.2), INK, ow * 0.6),
                polygon([(w * 0.66, h * 0.28), (w * 0.64, h * 0.1), (w * 0.54, h * 0.22)], shade(fur, -0.2), INK, ow * 0.6),
                circle(w * 0.44, h * 0.36, w * 0.03, INK), circle(w * 0.56, h * 0.36, w * 0.03, INK))

    sx, sy = at(4, 0)
    follower_obj = b.ids()
    objs.append(b.node('Heroine', (sx, sy, -0.2), [
        b.sprite_comp('Heroine', (1.0, 1.1), figure('purple', False), order=4),
        {'type': 'BoxCollider3D', 'size': [0.5, 0.5, 1]},
        {'type': 'PlayerControl', 'id': player_id, 'creature': follower_obj, 'blockObj': blocks_id, 'uiControlUI': panel_id, 'routine': routine_id,
         'btnSound': {'sound': 'Sound/SFX/click', 'volume': 1}, 'startCount': 4 * cols, 'tileOffset': cols, 'moveOffset': step,
         'wall1': [r * cols for r in range(rows)], 'wall2': [r * cols + cols - 1 for r in range(rows)]}]))
    objs.append(b.node('Follower', (sx, round(sy - step, 3), -0.2), [
        b.sprite_comp('Follower', (0.9, 0.9), pup, order=4),
        {'type': 'BoxCollider3D', 'size': [0.5, 0.5, 1]},
        {'type': 'CreatureControl', 'id': creature_id}], oid=follower_obj))

    def sight(svg):
        w, h = svg.w, svg.h
        svg.add(rect(2, 2, w - 4, h - 4, GLOW, w * 0.2, opacity=0.55),
                polygon([(w * 0.5, 0), (w * 0.1, h * 0.35), (w * 0.9, h * 0.35)], GLOW, opacity=0.5))
    enemy_refs = []
    for (r, c), (count, rtype) in zip(watchers, ((0, False), (2, True))):
        x, y = at(r, c)
        eid = b.ids()
        enemy_refs.append(eid)
        look = b.node('Sight', (0, -1.65, -0.1), [
            b.sprite_comp('Sight', (0.95, 2.05), sight, order=2),
            {'type': 'BoxCollider3D', 'size': [0.9, 2.0, 1], 'isTrigger': True},
            {'type': 'TileLogic', 'eTileType': 'Enemy'}])
        objs.append(b.node('Watcher%d' % (r * cols + c), (x, y, -0.2), [
            b.sprite_comp('Watcher', (1.0, 1.1), figure('blue', True), order=5),
            {'type': 'EnemyControl', 'id': eid, 'rotateType': rtype, 'offset': 90, 'count': count}], [look],
            rot=(0, 0, -90 * count)))

    def goal(svg):
        w, h = svg.w, svg.h
        svg.add(rect(3, 3, w - 6, h - 6, ACCENT['green'], w * 0.2, opacity=0.45),
                rect(3, 3, w - 6, h - 6, 'none', w * 0.2, INK, outline_width(w, h) * 0.6, opacity=0.6),
                symbol('star', w / 2, h * 0.25, w * 0.4, WHITE))
    gx, gy = at(0, 6)
    objs.append(b.node('Goal', (gx, round(gy - step / 2, 3), 0.2), [
        b.sprite_comp('Goal', (1.0, 2.1), goal, order=1),
        {'type': 'BoxCollider3D', 'size': [0.9, 2.0, 1], 'isTrigger': True},
        {'type': 'TileLogic', 'eTileType': 'Goal'}]))

    # The arrow buttons: direct, active children of the panel, which collects them at creation.
    def key_icon(sym):
        def draw(svg):
            w, h = svg.w, svg.h
            svg.add(rect(2, 2, w - 4, h - 4, ACCENT['orange'], w * 0.18), symbol(sym, w / 2, h / 2, w * 0.7, WHITE))
        return draw
    buttons = []
    for d, (sym, (px, py)) in enumerate((('up', (-430, 480)), ('down', (-430, 260)), ('left', (-540, 370)), ('right', (-320, 370)))):
        path = b.picture('Arrow' + sym.capitalize(), (96 / PX, 96 / PX), key_icon(sym), natural=(96, 96))
        buttons.append(b.node('Arrow' + sym.capitalize(), (0, 0, 0), [
            {'type': 'RectTransform', 'anchorMin': [1, 0], 'anchorMax': [1, 0], 'pivot': [0.5, 0.5], 'sizeDelta': [96, 96],
             'anchoredPosition': [px, py]},
            {'type': 'Image', 'sprite': path, 'color': [1, 1, 1, 1]},
            {'type': 'Button', 'onClick': [{'target': player_id, 'method': 'ClickCheck', 'arg': d}]}]))
    panel = b.node('Controls', (0, 0, 0), [
        {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [0, 0]},
        {'type': 'UIControlUI', 'id': panel_id}], buttons)
    objs.append(b.node('ControlCanvas', (0, 0, 0), [
        {'type': 'Canvas', 'sortingOrder': 20},
        {'type': 'CanvasScaler', 'referenceResolution': [1280, 720], 'matchWidthOrHeight': 0.5}], [panel]))

    objs.append(b.node('Routine', (0, 0, 0), [{'type': 'BorderCrossRoutine', 'id': routine_id, 'marisol': player_id,
                                                'creature': creature_id, 'enemy': enemy_refs}]))
    game = {'type': 'Mini_BorderCross', 'id': game_id, 'key': 'Mini_BorderCross', 'OnExitButton': True, 'OnCheckButton': False,
            'minigameCamera': mgc, 'routine': routine_id, 'uiControlUI': panel_id,
            'startDialogueKey': 'Mini_BorderCross_Start', 'startAssetName': 'MiniGames'}
    root = {'id': b.ids(), 'name': 'Mini_BorderCross', 'components': [game], 'children': objs}
    b.write('The border crossing: the arrow buttons move the girl one tile a press, her dog takes the tile she left, and '
            'the two watchers turn a quarter after every move; seen, the board starts again; both on the goal clear it. '
            'Built by scripts/build-action-boards.py.', root)


if __name__ == '__main__':
    border_cross()
    ice_castle_shot()
    gs6_shooting()
    river_cross()
