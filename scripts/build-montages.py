#!/usr/bin/env python3
"""Writes the two montage scenes (assets/Scenes/Mini_Montage1.scene.json and
Mini_Montage2.scene.json): the turning background, the cover, the cuts with
their pieces, and the test stand. Pictures come from scripts/art/montages.py.

Every cut but the first stands 5.5 units right of where it rests and is
hidden; the cut change slides it in. Steered pieces report the press only
(their drag moves nothing) and ride kinematic bodies; the triggers they are
steered into are off until the first drag."""
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
SLIDE = 5.5
PANEL_Y = -0.6


class Ids:
    def __init__(self, start):
        self.n = start

    def __call__(self):
        self.n += 1
        return self.n


def sprite(path, order, color=None):
    c = {'type': 'SpriteRenderer', 'sprite': path, 'sortingOrder': order}
    if color: c['color'] = color
    return c


def obj(ids, name, pos, comps=(), children=(), active=True, scale=None, oid=None):
    o = {'id': oid or ids(), 'name': name, 'position': [pos[0], pos[1], pos[2] if len(pos) > 2 else 0],
         'components': list(comps)}
    if scale: o['scale'] = scale
    if not active: o['active'] = False
    if children: o['children'] = list(children)
    return o


def sound(name):
    return {'sound': f'Sound/SFX/{name}', 'mixer': 'SFX', 'volume': 1.0}


def background(ids, folder='Graphic/Montage'):
    """The gears at the sides, the earth and moon above the cuts, the cover."""
    gear_set, planet_set = ids(), ids()
    gears = []
    for i, (pic, teeth, x, y, d) in enumerate((('GearBig', 16, -7.6, -2.8, 1), ('GearSmall', 8, -6.3, -0.6, -1),
                                             ('GearMid', 12, -7.7, 1.6, 1), ('GearMid', 12, 7.6, -2.6, -1),
                                             ('GearBig', 16, 7.7, 1.0, 1), ('GearSmall', 8, 6.4, 3.2, -1))):
        gears.append(obj(ids, f'Gear{i}', (x, y, 4), [sprite(f'{folder}/{pic}', -15),
                                                       {'type': 'Gear', 'totalTooth': teeth, 'baseDirection': d}]))
    earth, moon = ids(), ids()
    planets = obj(ids, 'Planets', (0, 4.05, 3), [{'type': 'RoopPlanet', 'id': planet_set, 'earth': earth, 'moon': moon,
                                                  'earthOffset': 6, 'moonOffset': 4, 'earthDirection': 0.01,
                                                  'moonDirection': 0.02}], [
        obj(ids, 'Orbit', (0, 0, 0), [sprite(f'{folder}/Orbit', 5)]),
        obj(ids, 'Earth', (-3, 0, 0), [sprite(f'{folder}/Earth', 3)], oid=earth),
        obj(ids, 'Moon', (-2, 0, 0), [sprite(f'{folder}/Moon', 4)], oid=moon)])
    gear_root = obj(ids, 'Gears', (0, 0, 0), [{'type': 'RoopGearSet', 'id': gear_set, 'gearObj': 0, 'gearSpeed': 2}], gears)
    gear_root['components'][0]['gearObj'] = gear_root['id']
    backdrop = obj(ids, 'Backdrop', (0, 0, 5), [sprite(f'{folder}/Backdrop', -20)])
    return [backdrop, gear_root, planets], gear_set, planet_set


def camera(ids):
    cam = ids()
    return obj(ids, 'Camera', (0, 0, -10), [
        {'type': 'Camera', 'id': cam, 'orthographic': True, 'orthographicSize': 5, 'backgroundColor': [0.12, 0.1, 0.09, 1]},
        {'type': 'MiniGameCamera', 'id': ids(), 'gameCamera': cam}])


def cover(ids, name, order, active=True):
    return obj(ids, name, (0, 0, -1), [sprite('Graphic/Montage/Cover', order, [0.05, 0.04, 0.04, 0])], scale=[20, 12, 1],
               active=active)


def cut(ids, index, children):
    """A cut panel: the first at rest and shown, every later one to the right and hidden."""
    x = 0 if index == 0 else SLIDE
    return obj(ids, f'Cut{index}', (x, PANEL_Y, 0), [], [obj(ids, 'Panel', (0, 0, 1), [sprite('Graphic/Montage/Panel', 10)])]
               + children, active=index == 0)


def tap_area(ids, target, method, sound_name=None):
    click = {'type': 'ClickObject', 'IsClickSound': False, 'clickEvent': [{'target': target, 'method': method}]}
    return obj(ids, 'TapArea', (0, 0, 0.5), [{'type': 'BoxCollider3D', 'size': [11.4, 6.8, 0.2]}, click])


def steered(extra, size, sphere=None):
    """A piece steered by the finger: press only, a kinematic body, its ray box."""
    comps = [{'type': 'Body3D', 'isKinematic': True}, {'type': 'BoxCollider3D', 'size': size},
             {'type': 'DragObject', 'UseOnlyPressCheck': True}]
    if sphere: comps.append({'type': 'SphereCollider3D', 'radius': sphere, 'enabled': False})
    return comps + extra


def montage1():
    ids = Ids(700000)
    P = 'Graphic/Mini_Montage1'
    game = ids()
    back, gear_set, planet_set = background(ids)
    fade = ids()
    cuts = []

    # Cut 0: the hand steered into the rising zombie.
    hand, zombie = ids(), ids()
    cuts.append(cut(ids, 0, [
        obj(ids, 'Ground', (0, -2.8, 0), [sprite(f'{P}/Ground', 12)]),
        obj(ids, 'Zombie', (2.5, -3.0, 0), [sprite(f'{P}/Zombie', 11),
                                            {'type': 'SphereCollider3D', 'isTrigger': True, 'radius': 0.9, 'enabled': False}],
            oid=zombie),
        obj(ids, 'Hand', (-3.5, -3.2, 0), steered([
            sprite(f'{P}/Hand', 14),
            {'type': 'TweenAnimation', 'kind': 'PunchScale', 'endValue': [0.25, 0.25, 0], 'duration': 0.3, 'autoPlay': False},
            {'type': 'GunHand', 'id': hand, 'cambase': game, 'zombie': zombie, 'effect': 0, 'shotSound': sound('click'),
             'originZombiePos': [2.5, -3.0, 0], 'originPos': [-3.5, -3.2, 0]}], [1.2, 1.6, 0.4]),
            [obj(ids, 'Shot', (0.05, 1.0, 0), [sprite(f'{P}/Flash', 15)], active=False, scale=[0.6, 0.6, 1])], oid=None)]))
    hand_obj = cuts[0]['children'][-1]
    [c for c in hand_obj['components'] if c['type'] == 'GunHand'][0]['effect'] = hand_obj['children'][0]['id']

    # Cut 1: the gunfight.
    fight = ids()
    left, right = ids(), ids()
    e1, e2, volley = ids(), ids(), ids()
    cuts.append(cut(ids, 1, [
        obj(ids, 'Ground', (0, -2.8, 0), [sprite(f'{P}/Ground', 11)]),
        obj(ids, 'LeftGroup', (-3.8, -1.6, 0), [sprite(f'{P}/LeftGroup', 13)], oid=left),
        obj(ids, 'RightGroup', (2.0, -1.6, 0), [sprite(f'{P}/RightGroup', 13)], oid=right),
        obj(ids, 'LeftFlash1', (-2.2, -0.9, 0), [sprite(f'{P}/Flash', 14)], active=False, scale=[0.45, 0.45, 1], oid=e1),
        obj(ids, 'LeftFlash2', (-3.1, -0.75, 0), [sprite(f'{P}/Flash', 14)], active=False, scale=[0.45, 0.45, 1], oid=e2),
        obj(ids, 'Volley', (0, -0.9, 0), [sprite(f'{P}/Volley', 15)], active=False, oid=volley),
        obj(ids, 'Fight', (0, 0, 0), [
            {'type': 'TweenAnimation', 'kind': 'ShakePosition', 'endValue': [0.08, 0.08, 0], 'duration': 0.2, 'autoPlay': False},
            {'type': 'GroupFight', 'id': fight, 'cambase': game, 'leftGroup': left, 'rightGroup': right,
             'leftEffect1': e1, 'leftEffect2': e2, 'effectSet': volley, 'shotCount': 3, 'shotSound': sound('click')}]),
        tap_area(ids, fight, 'ClickCheck')]))

    # Cut 2: the people dropped one by one on their climbing points.
    people = ids()
    s1, s2, group, party = ids(), ids(), ids(), ids()
    downs, ups, points = [], [], []
    tops = [(1.2, 2.6), (2.8, 2.6), (4.4, 2.6)]
    arrive = [-4.5, -3.3, -2.1]
    for i in range(3):
        snap = ids()
        points.append(obj(ids, f'Point{i}', (tops[i][0], tops[i][1], 0), [], [
            obj(ids, 'Mark', (0, -0.85, 0), [sprite(f'{P}/Point{i}', 12)])], oid=snap))
        downs.append(obj(ids, f'Person{i}', (arrive[i] - 5, -1.6, 0), [
            sprite(f'{P}/Person{i}', 15, [1, 1, 1, 0]), {'type': 'BoxCollider3D', 'size': [1, 2, 0.4]},
            {'type': 'DragObject'}, {'type': 'MovePeople', 'routine': people, 'snapObj': snap}]))
        ups.append(obj(ids, f'PersonUp{i}', (tops[i][0], tops[i][1], 0), [sprite(f'{P}/PersonUp{i}', 14)], active=False))
    cuts.append(cut(ids, 2, [
        obj(ids, 'Ground', (0, -2.8, 0), [sprite(f'{P}/Ground', 11)]),
        obj(ids, 'Cliff', (2.8, -0.5, 0.2), [sprite(f'{P}/Cliff', 11)]),
        obj(ids, 'Ladder', (0.2, -0.5, 0), [sprite(f'{P}/Ladder', 12)], oid=s1),
        obj(ids, 'Rope', (0.6, -0.5, 0), [sprite(f'{P}/Rope', 12)], active=False, oid=s2),
        obj(ids, 'Pursuers', (-5.2, -1.6, 0), [sprite(f'{P}/Pursuers', 13)], active=False, oid=group),
        obj(ids, 'Points', (0, 0, 0), [], points),
        obj(ids, 'UpParty', (0, 0, 0), [], ups, oid=party),
        obj(ids, 'Escape', (0, 0, 0), [{'type': 'SkippingPeople', 'id': people, 'cambase': game, 'surport1': s1, 'surport2': s2,
                                        'downPeople': [d['id'] for d in downs], 'upPeople': [u['id'] for u in ups],
                                        'group': group, 'endMove': party, 'escapeTime': 2, 'enemyTime': 2.5, 'escapeX': 3,
                                        'enemyX': 3, 'climbSound': sound('item_get')}]),
    ] + downs))

    # Cut 3: the carriage, and the mother steered to the figure she meets.
    meeting = ids()
    mom, corwin, carriage, family, aldric = ids(), ids(), ids(), ids(), ids()
    cuts.append(cut(ids, 3, [
        obj(ids, 'Ground', (0, -2.8, 0), [sprite(f'{P}/Ground', 11)]),
        obj(ids, 'Carriage', (-5.5, -1.5, 0), [sprite(f'{P}/Carriage', 12)], active=False, oid=carriage),
        obj(ids, 'Corwin', (-4.2, -1.3, 0), [sprite(f'{P}/Corwin', 13)], active=False, oid=corwin),
        obj(ids, 'Aldric', (3.0, -1.2, 0), [sprite(f'{P}/Aldric', 13),
                                            {'type': 'SphereCollider3D', 'isTrigger': True, 'radius': 0.6, 'enabled': False}],
            oid=aldric),
        obj(ids, 'MeetFamily', (2.6, -1.2, 0), [sprite(f'{P}/MeetFamily', 13)], active=False, oid=family),
        obj(ids, 'Mom', (-3.0, -1.25, 0), steered([sprite(f'{P}/Mom', 14),
                                                   {'type': 'MoveMom', 'aldric': aldric, 'cambase': game, 'meeting': meeting}],
                                                  [1.1, 2.3, 0.4], sphere=0.5), active=False, oid=mom),
        obj(ids, 'Meeting', (0, 0, 0), [{'type': 'MeetingMom', 'id': meeting, 'cambase': game, 'mom': mom, 'corwin': corwin,
                                         'carriage': carriage, 'meetFamily': family, 'meetingSound': sound('success')}])]))

    # Cut 4: the gear that turns the sun down and reddens the sky.
    sun_pivot, sky, gear_drag, source = ids(), ids(), ids(), ids()
    cuts.append(cut(ids, 4, [
        obj(ids, 'Sky', (0, 0, 0.5), [dict(sprite(f'{P}/Sky', 11), id=sky)]),
        obj(ids, 'SunPivot', (1.0, -3.2, 0.4), [], [obj(ids, 'Sun', (0, 5.2, 0), [sprite(f'{P}/Sun', 12)])], oid=sun_pivot),
        obj(ids, 'Hills', (0, -2.4, 0.3), [sprite(f'{P}/Hills', 13)]),
        obj(ids, 'Gear', (-3.5, -0.5, 0), [sprite(f'{P}/Gear', 14), {'type': 'SphereCollider3D', 'radius': 1.1},
                                            {'type': 'DragObject', 'id': gear_drag, 'UseOnlyPressCheck': True},
                                            {'type': 'AudioSource', 'id': source}]),
        obj(ids, 'Sunset', (0, 0, 0), [{'type': 'GearSun', 'cambase': game, 'drag': gear_drag, 'sunObj': sun_pivot, 'sky': sky,
                                        'gearSource': source, 'gearSound': sound('click')}])]))

    # Cut 5: eighteen flowers laid one by one.
    flowers_id = ids()
    flowers, ends = [], []
    for i in range(18):
        row, col = divmod(i, 6)
        flowers.append(obj(ids, f'Flower{i}', (-2.6 + col * 1.0 + (row % 2) * 0.4, -0.4 - row * 0.55, 0), [
            sprite(f'{P}/Flower', 14, [1, 1, 1, 0]),
            {'type': 'TweenAnimation', 'kind': 'LocalRotate', 'endValue': [0, 0, 12], 'duration': 0.5, 'loops': 2,
             'loopType': 'Yoyo', 'autoPlay': False}], active=False))
    for i in range(6):
        ends.append(obj(ids, f'EndFlower{i}', (-4.5 + i * 1.8, 2.2 - (i % 2) * 0.6, 0), [sprite(f'{P}/Flower', 15)], active=False))
    cuts.append(cut(ids, 5, [
        obj(ids, 'Ground', (0, -2.8, 0), [sprite(f'{P}/Ground', 11)]),
        obj(ids, 'CorwinLying', (0, -1.2, 0), [sprite(f'{P}/CorwinLying', 12)]),
        obj(ids, 'FlowerSet', (0, 0, 0), [], flowers + ends),
        obj(ids, 'Flowers', (0, 0, 0), [{'type': 'CorwinDie', 'id': flowers_id, 'cambase': game,
                                         'flowerObj': [f['id'] for f in flowers], 'endFlower': [e['id'] for e in ends],
                                         'clickSound': sound('click')}]),
        tap_area(ids, flowers_id, 'ClickCheck')]))

    # Cut 6: the cloth over the mother's eyes, then the black-out.
    farewell, eyes, black = ids(), ids(), ids()
    cuts.append(cut(ids, 6, [
        obj(ids, 'Ground', (0, -2.8, 0), [sprite(f'{P}/Ground', 11)]),
        obj(ids, 'MomLying', (0.5, -1.3, 0), [sprite(f'{P}/MomLying', 12)]),
        obj(ids, 'Eyes', (-1.2, -1.3, 0), [{'type': 'BoxCollider3D', 'isTrigger': True, 'size': [0.6, 0.5, 0.4], 'enabled': False}],
            oid=eyes),
        obj(ids, 'Cloth', (-4.0, 1.6, 0), steered([sprite(f'{P}/Cloth', 15),
                                                    {'type': 'MoveCloth', 'cambase': game, 'routine': farewell, 'momEyes': eyes,
                                                     'snapSound': sound('item_get')}], [1.6, 0.9, 0.4])),
        obj(ids, 'Farewell', (0, 0, 0), [{'type': 'MomDie', 'id': farewell, 'cambase': game, 'fade': black, 'fadeTime': 1}]),
        dict(cover(ids, 'BlackOut', 60, active=False), id=black, position=[0, -PANEL_Y, -1])]))

    root = obj(ids, 'Mini_Montage1', (0, 0, 0), [{
        'type': 'Mini_Montage1', 'id': game, 'key': 'Mini_Montage1', 'OnExitButton': False, 'OnCheckButton': False,
        'OnGameUI': False, 'startDialogueKey': 'Mini_Montage1_Start', 'startAssetName': 'MiniGames',
        'processDialogueKey': 'Chapter1_Stage4_Process', 'processDialogueName': '', 'fadeObj': fade, 'startHand': hand,
        'gearSet': gear_set, 'planetSet': planet_set, 'cutObj': [c['id'] for c in cuts], 'fadeTime': 0.6}],
        [camera(ids)] + back + cuts + [dict(cover(ids, 'Cover', 50), id=fade)])
    return {'comment': 'The first montage: seven cuts before a turning background. Built by scripts/build-montages.py.',
            'objects': [root, {'template': 'Templates/MiniGameTestStand'}]}


def montage2():
    ids = Ids(800000)
    P = 'Graphic/Mini_Montage2'
    game = ids()
    back, gear_set, planet_set = background(ids)
    fade = ids()
    cuts = []

    def ground():
        return obj(ids, 'Ground', (0, -2.8, 0), [sprite(f'{P}/Ground', 11)])

    # Cut 0: the figure fades in and is steered to the door.
    door, open_door, marisol = ids(), ids(), ids()
    cuts.append(cut(ids, 0, [
        ground(),
        obj(ids, 'Door', (4.2, -1.0, 0), [sprite(f'{P}/Door', 12),
                                          {'type': 'SphereCollider3D', 'isTrigger': True, 'radius': 0.7, 'enabled': False}], oid=door),
        obj(ids, 'DoorOpen', (4.2, -1.0, 0), [sprite(f'{P}/DoorOpen', 13)], active=False, oid=open_door),
        obj(ids, 'Marisol', (-4.0, -1.3, 0), steered([sprite(f'{P}/Marisol', 14, [1, 1, 1, 0]),
                                                      {'type': 'MoveMarisol', 'id': marisol, 'door': door, 'openDoor': open_door,
                                                       'cambase': game, 'openSound': sound('door_open')}], [1, 2.1, 0.4], sphere=0.5))]))

    # Cut 1: the axe dragged onto the rope.
    rope, broken_rope, bundle = ids(), ids(), ids()
    cuts.append(cut(ids, 1, [
        ground(),
        obj(ids, 'Beam', (0, 2.9, 0), [sprite(f'{P}/Beam', 12)]),
        obj(ids, 'Rope', (1.5, 1.1, 0), [sprite(f'{P}/Rope', 12), {'type': 'BoxCollider3D', 'isTrigger': True, 'size': [0.4, 3.2, 0.4]}],
            [obj(ids, 'Hanging', (0, -1.9, 0), [sprite(f'{P}/Bundle', 13)])], oid=rope),
        obj(ids, 'RopeBroken', (1.5, 1.9, 0), [sprite(f'{P}/RopeBroken', 12)], active=False, oid=broken_rope),
        obj(ids, 'Fallen', (1.5, -2.0, 0), [sprite(f'{P}/Bundle', 13)], active=False, oid=bundle),
        obj(ids, 'Axe', (-3.5, -1.5, 0), [sprite(f'{P}/Axe', 15), {'type': 'BoxCollider3D', 'size': [1.2, 1.4, 0.4]}, {'type': 'DragObject'},
                                          {'type': 'DragAxe', 'cambase': game, 'originRope': rope, 'brokenBody': bundle,
                                           'brokenRope': broken_rope, 'axeSound': sound('click')}])]))

    # Cut 2: the people led to their places at the fountain.
    enter = ids()
    outs, ats, places = [], [], []
    spots = [(0.4, -1.6), (2.2, -1.8), (4.0, -1.6)]
    for i in range(3):
        snap = ids()
        places.append(obj(ids, f'Place{i}', (spots[i][0], spots[i][1], 0), [], [
            obj(ids, 'Mark', (0, -0.85, 0), [sprite(f'{P}/Place{i}', 12)])], oid=snap))
        outs.append(obj(ids, f'Person{i}', (-4.8 + 1.2 * i, -1.6, 0), [
            sprite(f'{P}/Person{i}', 15), {'type': 'BoxCollider3D', 'size': [1, 2, 0.4]}, {'type': 'DragObject'},
            {'type': 'FountainCheck', 'routine': enter, 'snapObj': snap}]))
        ats.append(obj(ids, f'PersonAt{i}', (spots[i][0], spots[i][1], 0), [sprite(f'{P}/PersonAt{i}', 14)], active=False))
    cuts.append(cut(ids, 2, [ground(), obj(ids, 'Fountain', (2.2, -0.9, 0.2), [sprite(f'{P}/Fountain', 11)])] + places + ats + outs + [
        obj(ids, 'Gathering', (0, 0, 0), [{'type': 'EnterCheck', 'id': enter, 'cambase': game, 'outPeople': [o['id'] for o in outs],
                                           'enterPeople': [a['id'] for a in ats], 'enterSound': sound('item_get')}])]))

    # Cut 3: four policemen must hold the struggling man at once.
    shake, huxley = ids(), ids()
    police, holds, posts = [], [], []
    post_x = [-0.8, 0.6, 3.4, 4.8]
    for i in range(4):
        snap = ids()
        start = (-5.2 + 1.05 * i, -1.4, 0)
        posts.append(obj(ids, f'Post{i}', (post_x[i], -1.4, 0), [], [obj(ids, 'Mark', (0, -0.95, 0), [sprite(f'{P}/Post{i}', 12)])],
                         oid=snap))
        police.append(obj(ids, f'Police{i}', start, [
            sprite(f'{P}/Police', 15), {'type': 'BoxCollider3D', 'size': [0.9, 2, 0.4]}, {'type': 'DragObject'},
            {'type': 'EnterPolice', 'routine': shake, 'snapObj': snap, 'originPos': list(start), 'enterSound': sound('click')}]))
        holds.append(obj(ids, f'Holding{i}', (post_x[i], -1.4, 0), [sprite(f'{P}/Holding{i}', 14)], active=False))
    cuts.append(cut(ids, 3, [ground(), obj(ids, 'Huxley', (2.0, -1.2, 0), [
        sprite(f'{P}/Huxley', 13),
        {'type': 'TweenAnimation', 'kind': 'ShakePosition', 'endValue': [0.08, 0.05, 0], 'duration': 0.6, 'loops': -1,
         'autoPlay': False, 'fadeOut': False}], oid=huxley)] + posts + holds + police + [
        obj(ids, 'Arrest', (0, 0, 0), [{'type': 'ShakeHuxley', 'id': shake, 'cambase': game, 'outPeople': [p['id'] for p in police],
                                        'enterPeople': [h['id'] for h in holds], 'huxley': huxley}])]))

    # Cut 4: the knives pulled out of the stone.
    cuts.append(cut(ids, 4, [
        ground(),
        obj(ids, 'Stone', (1.5, -1.6, 0.2), [sprite(f'{P}/Stone', 12)]),
        # Behind the knives, so a press finds a knife first; deep enough to hold them.
        obj(ids, 'Slot', (1.5, -0.8, 0.5), [{'type': 'BoxCollider3D', 'isTrigger': True, 'size': [2, 1.0, 1.2]},
                                          {'type': 'KnifeColCheck', 'cambase': game}]),
        obj(ids, 'Knife0', (1.1, -0.4, 0), [sprite(f'{P}/Knife', 13), {'type': 'BoxCollider3D', 'size': [0.5, 1.5, 0.4]},
                                            {'type': 'DragObject'}]),
        obj(ids, 'Knife1', (1.9, -0.4, 0), [sprite(f'{P}/Knife', 13), {'type': 'BoxCollider3D', 'size': [0.5, 1.5, 0.4]},
                                            {'type': 'DragObject'}])]))

    # Cut 5: the answers to the speech bubbles.
    speech = ids()
    o_point, q_point, a_o, a_q = ids(), ids(), ids(), ids()

    def answer(name, oid, x, num):
        return obj(ids, name, (x, -2.2, 0), [sprite(f'{P}/{name}', 15), {'type': 'BoxCollider3D', 'size': [1.8, 1.2, 0.4]},
                                             {'type': 'ClickObject', 'IsClickSound': False,
                                              'clickEvent': [{'target': speech, 'method': 'ClickCheck', 'arg': num}]}],
                   active=False, oid=oid)
    cuts.append(cut(ids, 5, [
        ground(),
        obj(ids, 'Speaker', (-2.5, -1.2, 0), [sprite(f'{P}/Speaker', 13)]),
        obj(ids, 'BubbleO', (0.2, 1.3, 0), [sprite(f'{P}/BubbleO', 14)], active=False, oid=o_point),
        obj(ids, 'BubbleQ', (0.2, 1.3, 0), [sprite(f'{P}/BubbleQ', 14)], active=False, oid=q_point),
        answer('AnswerO', a_o, 1.5, 1), answer('AnswerQ', a_q, 3.7, 2),
        obj(ids, 'Question', (0, 0, 0), [{'type': 'SpeechBubble', 'id': speech, 'cambase': game, 'oPoint': o_point, 'qPoint': q_point,
                                          'answerO': a_o, 'answerQ': a_q, 'clickSound': sound('click')}])]))

    # Cut 6: the scaffold, gone on from at a tap.
    plain = ids()
    cuts.append(cut(ids, 6, [
        obj(ids, 'Scaffold', (0, -1.4, 0.2), [sprite(f'{P}/Scaffold', 11)]),
        obj(ids, 'Huxley', (0, 0.3, 0), [sprite(f'{P}/Huxley', 12)]),
        obj(ids, 'Next', (0, 0, 0), [{'type': 'ClickNextCut', 'id': plain, 'cambase': game}]),
        tap_area(ids, plain, 'ClickCut')]))

    # Cut 7: the end cut; a tap brings the black-out and the clear.
    end, black = ids(), ids()
    cuts.append(cut(ids, 7, [
        obj(ids, 'Guillotine', (0, -0.4, 0.2), [sprite(f'{P}/Guillotine', 12)]),
        obj(ids, 'End', (0, 0, 0), [{'type': 'ClickNextCut', 'id': end, 'cambase': game, 'endCut': True, 'fade': black, 'fadeTime': 1}]),
        tap_area(ids, end, 'ClickCut'),
        dict(cover(ids, 'BlackOut', 60, active=False), id=black, position=[0, -PANEL_Y, -1])]))

    root = obj(ids, 'Mini_Montage2', (0, 0, 0), [{
        'type': 'Mini_Montage2', 'id': game, 'key': 'Mini_Montage2', 'OnExitButton': False, 'OnCheckButton': False,
        'OnGameUI': False, 'startDialogueKey': 'Mini_Montage2_Start', 'startAssetName': 'MiniGames', 'fadeObj': fade,
        'moveMarisol': marisol, 'gearSet': gear_set, 'planetSet': planet_set, 'cutObj': [c['id'] for c in cuts], 'fadeTime': 0.6,
        'guillotineSound': sound('fail')}],
        [camera(ids)] + back + cuts + [dict(cover(ids, 'Cover', 50), id=fade)])
    return {'comment': 'The second montage: eight cuts before a turning background. Built by scripts/build-montages.py.',
            'objects': [root, {'template': 'Templates/MiniGameTestStand'}]}


def write(name, scene):
    with open(f'{ROOT}/assets/Scenes/{name}.scene.json', 'w') as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write('\n')
    print(name, 'written')


names = sys.argv[1:] or ['Mini_Montage1', 'Mini_Montage2']
for n in names:
    write(n, {'Mini_Montage1': montage1, 'Mini_Montage2': montage2}[n]())
