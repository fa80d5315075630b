#!/usr/bin/env python3
"""Builds the sea-escape boards' scenes (assets/Scenes/Mini_ShipEscapeSea_<Name>.scene.json)
from the layouts below, and their pictures (scripts/art/seaboards.py). Cells
are whole world units; the board camera shows 72 pixels a unit, the origin
at the screen's centre.

    python3 scripts/build-sea-boards.py"""
import json
import os
import sys

root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
sys.path.insert(0, os.path.join(root, 'scripts', 'art'))
import seaboards  # noqa: E402

G = 'Graphic/Mini_ShipEscapeSea/'
MOVE_TIME = 0.5

# Each board: its area (left, right, bottom, top), the ship, the harbour (goal),
# rocks (Wall tiles), waves, and floes (at, vertical, heading) or enemy ships.
BOARDS = {
    'Ice': dict(base=82000, area=(-5, 1, -3, 2), ship=(-5, -3), goal=(1, 2), waveCount=3,
                walls=[(-2, 1), (0, 0), (-4, -1), (-1, -2)], waves=[(-4, 2), (-2, 2), (0, 2)],
                floes=[((-3, -3), True, False), ((1, -1), False, False)]),
    'Ships': dict(base=83000, area=(-5, 1, -3, 2), ship=(-5, -3), goal=(1, 2), waveCount=3,
                  walls=[(-3, 0), (-1, 0), (-2, -2), (0, -2)], waves=[(-5, 2), (-3, 2), (-1, 2)],
                  enemies=[(1, -1), (0, -3)]),
}
ARROWS = {0: ('Up', 5.0, 1.1), 1: ('Down', 5.0, -1.1), 2: ('Left', 3.9, 0.0), 3: ('Right', 6.1, 0.0)}


class Ids:
    def __init__(self, base):
        self.n = base

    def __call__(self):
        self.n += 1
        return self.n


def sprite_obj(ids, name, pos, scale, picture, order, comps=(), z=0.0):
    return {'id': ids(), 'name': name, 'position': [pos[0], pos[1], z], 'scale': [scale, scale, 1],
            'components': list(comps) + [{'type': 'SpriteRenderer', 'sprite': G + picture, 'sortingOrder': order}]}


def board(name, b):
    ids = Ids(b['base'])
    root_id, game_id = ids(), ids()
    cam_obj, cam, mcam = ids(), ids(), ids()
    seq_obj, seq_id, hazards_obj = ids(), ids(), ids()
    ship_obj, ship_id = ids(), ids()
    pad_obj, tiles_obj, waves_obj = ids(), ids(), ids()
    goal_obj, goal_id = ids(), ids()
    left, right, bottom, top = b['area']
    ice = 'floes' in b

    camera = {'id': cam_obj, 'name': 'Camera', 'position': [0, 0, -10], 'components': [
        {'type': 'Camera', 'id': cam, 'orthographic': True, 'orthographicSize': 5, 'backgroundColor': [0.12, 0.1, 0.09, 1]},
        {'type': 'MiniGameCamera', 'id': mcam, 'gameCamera': cam}]}
    cx, cy = (left + right) / 2, (bottom + top) / 2
    frame_w, frame_h = right - left + 1.5, top - bottom + 1.5
    backdrop = {'id': ids(), 'name': 'Backdrop', 'position': [0, 0, 2], 'scale': [1280 / 72, 720 / 72, 1],
                'components': [{'type': 'SpriteRenderer', 'sprite': G + 'Backdrop', 'sortingOrder': -10}]}
    frame = {'id': ids(), 'name': 'Frame', 'position': [cx, cy, 1], 'scale': [frame_w, frame_h, 1],
             'components': [{'type': 'SpriteRenderer', 'sprite': G + 'Frame', 'sortingOrder': -5}]}

    tiles = []
    walls = set(map(tuple, b['walls']))
    for y in range(bottom, top + 1):
        for x in range(left, right + 1):
            tid = ids()
            kind = 'Wall' if (x, y) in walls else 'Ground'
            cell = sprite_obj(ids, f'Cell_{x}_{y}', (x, y), 1, 'Water', 0, [{'type': 'TileLogic', 'id': tid, 'eTileType': kind}])
            if kind == 'Wall':
                cell['children'] = [sprite_obj(ids, 'Rock', (0, 0), 0.96, 'Rock', 2)]
            tiles.append(cell)
    tiles.append(sprite_obj(ids, 'Harbour', b['goal'], 0.96, 'Harbour', 1,
                            [{'type': 'TileLogic', 'id': goal_id, 'eTileType': 'Goal'}]))
    tiles[-1]['id'] = goal_obj

    waves, wave_ids = [], []
    for i, at in enumerate(b['waves']):
        oid = ids()
        w = sprite_obj(ids, f'Wave{i}', at, 0.92, 'Wave', 4, [
            {'type': 'WaveMoveCtr', 'id': ids(), 'obj': oid, 'enemyObj': hazards_obj, 'player': ship_id,
             'iceTypeOn': ice, 'moveTime': MOVE_TIME}])
        w['id'] = oid
        waves.append(w)
        wave_ids.append(oid)

    hazards = []
    if ice:
        for i, (at, vertical, heading) in enumerate(b['floes']):
            hazards.append(sprite_obj(ids, f'Floe{i}', at, 0.92, 'IceUpDown' if vertical else 'IceSideways', 3, [
                {'type': 'DriftIceCtr', 'id': ids(), 'player': ship_id, 'waveObj': waves_obj, 'OnUpdown': vertical,
                 'turnDirection': heading, 'moveTime': MOVE_TIME}]))
    else:
        enemy_ids = [ids() for _ in b['enemies']]
        for i, at in enumerate(b['enemies']):
            hazards.append(sprite_obj(ids, f'Enemy{i}', at, 0.92, 'EnemyShip', 3, [
                {'type': 'EnemyShipCtr', 'id': enemy_ids[i], 'player': ship_id, 'waveObj': waves_obj,
                 'otherEnemy': [e for e in enemy_ids if e != enemy_ids[i]], 'moveTime': MOVE_TIME,
                 'enemySound': {'sound': 'Sound/SFX/click'}}]))

    arrows = []
    for d, (label, x, y) in ARROWS.items():
        arrows.append(sprite_obj(ids, 'Arrow' + label, (x, y), 1.1, 'Arrow' + label, 6, [
            {'type': 'BoxCollider3D', 'size': [1, 1, 0.2]},
            {'type': 'ClickObject', 'clickEvent': [{'target': ship_id, 'method': 'ShipMoveBtn', 'arg': d}]}]))

    seq = {'id': seq_obj, 'name': 'Sequence', 'components': [
        {'type': 'ShipSequenceRoutine', 'id': seq_id, 'waveObj': wave_ids, 'player': ship_id, 'waveCount': b['waveCount'],
         'goalPos': goal_id}], 'children': [{'id': hazards_obj, 'name': 'Hazards', 'children': hazards}]}
    ship = sprite_obj(ids, 'Ship', b['ship'], 0.92, 'Ship', 5, [
        {'type': 'ShipMoveCtr', 'id': ship_id, 'routine': seq_id, 'moveBtnObj': pad_obj, 'tilesObj': tiles_obj,
         'waveObj': waves_obj, 'enemyObj': hazards_obj, 'iceTypeOn': ice, 'maxTop': top, 'maxBottom': bottom,
         'maxLeft': left, 'maxRight': right, 'moveTime': MOVE_TIME, 'shipSound': {'sound': 'Sound/SFX/click'}}])
    ship['id'] = ship_obj
    key = 'Mini_ShipEscapeSea_' + name
    game = {'type': 'Mini_ShipEscapeSea', 'id': game_id, 'key': key, 'OnExitButton': True, 'ForceResetEnable': True,
            'minigameCamera': mcam, 'routine': seq_id, 'startDialogueKey': key + '_Start', 'startAssetName': 'MiniGames'}
    obj = {'id': root_id, 'name': key, 'position': [0, 0, 0], 'components': [game], 'children': [
        camera, backdrop, frame, {'id': tiles_obj, 'name': 'Tiles', 'children': tiles},
        {'id': waves_obj, 'name': 'Waves', 'children': waves}, seq, ship,
        {'id': pad_obj, 'name': 'ArrowPad', 'children': arrows}]}
    scene = {'comment': f'The sea escape with {"drifting ice" if ice else "enemy ships"}: built by scripts/build-sea-boards.py.',
             'objects': [obj, {'template': 'Templates/MiniGameTestStand'}]}
    with open(os.path.join(root, 'assets', 'Scenes', key + '.scene.json'), 'w') as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write('\n')
    print('written', key)
    return frame_w, frame_h


def main():
    size = None
    for name, b in BOARDS.items():
        size = board(name, b)
    seaboards.main((size[0] * 72, size[1] * 72))
    return 0


if __name__ == '__main__':
    sys.exit(main())
