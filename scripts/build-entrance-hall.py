#!/usr/bin/env python3
"""Builds a room scene (assets/Scenes/<stage>.scene.json) from its description
in scripts/rooms/<stage>.json: one view whose openers enter mini-games copied
from their own scenes, and a door that opens once every opener is solved.

    scripts/build-entrance-hall.py                  # every room in scripts/rooms/
    scripts/build-entrance-hall.py Chapter0_Stage3  # only the rooms named

A room description holds:
  stage      the stage key and scene name ("Chapter0_Stage2")
  comment    the scene's comment line
  view       the view's name; its wall, pivot and camera are named after it
  graphic    the pictures' folder (default "Graphic/<stage>"); openers use
             <graphic>/<opener> and <opener>Open, the door <door> and
             <door>Open, the wall <view>Wall
  wallColor  the wall's tint (none: the picture's own colours)
  bgm        the music started by the opening
  dialogue   the opening dialogue's key (default "<stage>_Opening")
  door       {"name", "x", "y", "scale"}
  boards     [{"scene", "opener", "x", "y", "flags", "scale"?}]: each board's
             scene (whose root object of the same name is copied), the view
             object that opens it, where that object stands, the HUD flags
             the room sets on the board and the opener's scale (default 1.6).
"""
import json, sys, copy
import os
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
rooms_dir = os.path.join(root, 'scripts', 'rooms')


def find_root(scene, name):
    for o in scene['objects']:
        if o.get('name') == name: return o
    raise SystemExit(f'no root {name}')


def find_component(obj, typ):
    for c in obj.get('components', []):
        if c.get('type') == typ: return c
    raise SystemExit(f'no {typ} on {obj.get("name")}')


def copy_board(b, index):
    scene = json.load(open(f"{root}/assets/Scenes/{b['scene']}.scene.json"))
    board = copy.deepcopy(find_root(scene, b['scene']))
    # Boards were authored apart and may share ids: move each into its own range.
    defined = set()
    def collect(o):
        if isinstance(o, dict):
            if isinstance(o.get('id'), int): defined.add(o['id'])
            for v in o.values(): collect(v)
        elif isinstance(o, list):
            for v in o: collect(v)
    collect(board)
    offset = 1000000 * (index + 1)
    def remap(o):
        if isinstance(o, dict): return {k: remap(v) for k, v in o.items()}
        if isinstance(o, list): return [remap(v) for v in o]
        if isinstance(o, int) and not isinstance(o, bool) and o in defined: return o + offset
        return o
    board = remap(board)
    board['active'] = True
    mini = find_component(board, b.get('type', b['scene']))
    for flag, val in b.get('flags', {}).items(): mini[flag] = val
    return board, mini


def build(room):
    stage = room['stage']
    graphic = room.get('graphic', f'Graphic/{stage}')
    view = room['view']
    objects = []
    view_children = []
    door_conds = []
    nid = 1000
    for b in room['boards']:
        board, mini = copy_board(b, len(objects))
        key = mini['key']
        oid = nid; nid += 10
        state_ref = oid + 1
        opener = {
            'id': oid, 'name': b['opener'], 'position': [b['x'], b['y'], 0],
            'components': [
                {'type': 'TriggerObject', 'id': oid + 1, 'key': b['opener'], 'objectState': 'Lock', 'InteractionList': [
                    {'key': b['opener'] + '_Open', 'IsDisposable': False,
                     'ConditionList': [{'conditionType': 'StateCheck', 'targetObject': state_ref, 'targetState': 'Lock'},
                                       {'conditionType': 'ClearMiniGame', 'key': key}],
                     'ReactionList': [{'reactionType': 'MiniGame', 'targetMiniGame': mini['id']}]},
                    {'key': b['opener'] + '_Solved', 'IsDisposable': True,
                     'ConditionList': [{'conditionType': 'StateCheck', 'targetObject': state_ref, 'targetState': 'Lock'}],
                     'ReactionList': [{'reactionType': 'ChangeState', 'targetObject': state_ref, 'targetState': 'Open'},
                                      {'reactionType': 'ChangeSprite', 'targetObject': state_ref,
                                       'targetSprite': f"{graphic}/{b['opener']}Open"},
                                      {'reactionType': 'Information', 'key': 'solved', 'delayValue': 1.5}]},
                    {'key': b['opener'] + '_Look', 'IsDisposable': False,
                     'ConditionList': [{'conditionType': 'StateCheck', 'targetObject': state_ref, 'targetState': 'Open'}],
                     'ReactionList': [{'reactionType': 'Information', 'key': 'already_open'}]}]},
                {'type': 'BoxCollider3D', 'size': [1.375, 1.375, 0.2]},
                {'type': 'SpriteRenderer', 'sprite': f"{graphic}/{b['opener']}"}]}
        s = b.get('scale', 1.6)
        opener['scale'] = [s, s, 1]
        view_children.append(opener)
        door_conds.append({'conditionType': 'StateCheck', 'targetObject': state_ref, 'targetState': 'Open'})
        objects.append(board)

    d = room['door']
    door = {'id': 900, 'name': d['name'], 'position': [d['x'], d['y'], 0], 'scale': d['scale'], 'components': [
        {'type': 'TriggerObject', 'id': 901, 'key': d['name'], 'objectState': 'None', 'InteractionList': [
            {'key': d['name'] + '_Open', 'IsDisposable': True, 'ConditionList': door_conds,
             'ReactionList': [{'reactionType': 'GameHudOff'},
                              {'reactionType': 'ChangeSprite', 'targetObject': 901, 'targetSprite': f"{graphic}/{d['name']}Open",
                               'soundEnable': True, 'soundType': 'Effect', 'targetSound': 'Sound/SFX/door_open'},
                              {'reactionType': 'SoundOffBGM'},
                              {'reactionType': 'Information', 'key': 'door_open', 'delayValue': 2},
                              {'reactionType': 'GameHudOn', 'delayType': 'WaitReactionEnd', 'delayValue': 1},
                              {'reactionType': 'Clear'}]},
            {'key': d['name'] + '_Locked', 'IsDisposable': False, 'ConditionList': [],
             'ReactionList': [{'reactionType': 'Information', 'key': 'door_locked'}]}]},
        {'type': 'BoxCollider3D', 'size': [1, 1, 0.2]},
        {'type': 'SpriteRenderer', 'sprite': f"{graphic}/{d['name']}"}]}
    view_children.append(door)
    wall = {'type': 'SpriteRenderer', 'sprite': f'{graphic}/{view}Wall'}
    if 'wallColor' in room:
        wall['color'] = room['wallColor']
    wall['sortingOrder'] = -10
    view_children.insert(0, {'id': 90, 'name': view + 'Wall', 'position': [0, 0, 1], 'scale': [20, 11, 1],
                             'components': [wall]})
    view_children.append({'id': 20, 'name': view + 'Pivot', 'components': [{'type': 'StageCamera', 'cameraType': 'Fixed', 'gameCamera': 22}],
                          'children': [{'id': 21, 'name': view + 'Camera', 'position': [0, 0, -10],
                                        'components': [{'type': 'Camera', 'id': 22, 'orthographicSize': 5}]}]})
    hall = {'id': 10, 'name': view, 'components': [
        {'type': 'StageScene', 'id': 11, 'key': view, 'IsFirst': True, 'OnExitButton': False, 'sceneCamera': 22, 'objCameraPivot': 20,
         'InteractionList': [{'key': view + '_Intro', 'IsDisposable': True, 'ConditionList': [],
                              'ReactionList': [{'reactionType': 'Information', 'key': 'intro', 'delayValue': 3, 'soundEnable': True,
                                                'soundType': 'BGM', 'targetSound': room['bgm'], 'soundPlayType': 'Loop'},
                                               {'reactionType': 'Dialogue', 'key': room.get('dialogue', stage + '_Opening'),
                                                'targetKey': '', 'delayType': 'NoDelay'}]}]}],
        'children': view_children}
    # The boards' start lines are in the shared table, loaded beside the stage's own.
    scene = {'comment': room['comment'],
             'objects': [{'id': 1, 'name': 'Stage', 'components': [{'type': 'Stage', 'key': stage, 'sceneList': [11], 'otherDialogueKey': ['MiniGames']}]}, hall] + objects}
    json.dump(scene, open(f'{root}/assets/Scenes/{stage}.scene.json', 'w'), indent=1, ensure_ascii=False)
    print(stage, 'written', len(objects), 'boards')


names = sys.argv[1:] or sorted(f[:-5] for f in os.listdir(rooms_dir) if f.endswith('.json'))
for name in names:
    path = os.path.join(rooms_dir, name + '.json')
    if not os.path.isfile(path): raise SystemExit(f'no room description {path}')
    build(json.load(open(path)))
