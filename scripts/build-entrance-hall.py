#!/usr/bin/env python3
"""Builds assets/Scenes/Chapter0_Stage2.scene.json: the entrance hall whose
openers enter mini-games copied from their own scenes, and a door that opens
once every opener is solved."""
import json, sys, copy
import os
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
# Each board: its scene (whose root object of the same name is copied), the
# hall object that opens it, where that object stands, and the HUD flags the
# room sets on the board.
BOARDS = json.loads('''[
 {"scene": "Mini_WoodenBox", "opener": "WoodenCrate", "x": -6.5, "y": 1.8, "flags": {"OnCheckButton": true, "OnExitButton": true, "OnGameUI": false}},
 {"scene": "Mini_BookShelf", "opener": "BookCase", "x": -4, "y": 1.8, "flags": {"OnCheckButton": true, "OnExitButton": true, "OnGameUI": false}},
 {"scene": "Mini_MansionLogic", "opener": "FloorPlan", "x": -1.5, "y": 1.8, "flags": {"OnCheckButton": true, "OnExitButton": true, "OnGameUI": false}},
 {"scene": "Mini_Gravity", "opener": "GravityTank", "x": 1, "y": 1.8, "flags": {"OnCheckButton": true, "OnExitButton": true, "OnGameUI": false, "ForceResetEnable": true}},
 {"scene": "Mini_LockSlot", "opener": "LockedChest", "x": -6.5, "y": -1.6, "flags": {"OnCheckButton": true, "OnExitButton": true, "OnGameUI": false}},
 {"scene": "Mini_WoodBoard", "opener": "PanelWall", "x": -4, "y": -1.6, "flags": {"OnCheckButton": true, "OnExitButton": true, "OnGameUI": false}},
 {"scene": "Mini_Ticket", "opener": "TicketBooth", "x": -1.5, "y": -1.6, "flags": {"OnCheckButton": true, "OnExitButton": true, "OnGameUI": false}}
]''')

def find_root(scene, name):
    for o in scene['objects']:
        if o.get('name') == name: return o
    raise SystemExit(f'no root {name}')

def find_component(obj, typ):
    for c in obj.get('components', []):
        if c.get('type') == typ: return c
    raise SystemExit(f'no {typ} on {obj.get("name")}')

objects = []
hall_children = []
door_conds = []
nid = 1000
for b in BOARDS:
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
    offset = 1000000 * (len(objects) + 1)
    def remap(o):
        if isinstance(o, dict): return {k: remap(v) for k, v in o.items()}
        if isinstance(o, list): return [remap(v) for v in o]
        if isinstance(o, int) and not isinstance(o, bool) and o in defined: return o + offset
        return o
    board = remap(board)
    board['active'] = True
    mini = find_component(board, b['scene'])
    for flag, val in b.get('flags', {}).items(): mini[flag] = val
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
                                   'targetSprite': f"Graphic/Chapter0_Stage2/{b['opener']}Open"},
                                  {'reactionType': 'Information', 'key': 'solved', 'delayValue': 1.5}]},
                {'key': b['opener'] + '_Look', 'IsDisposable': False,
                 'ConditionList': [{'conditionType': 'StateCheck', 'targetObject': state_ref, 'targetState': 'Open'}],
                 'ReactionList': [{'reactionType': 'Information', 'key': 'already_open'}]}]},
            {'type': 'BoxCollider3D', 'size': [1.375, 1.375, 0.2]},
            {'type': 'SpriteRenderer', 'sprite': f"Graphic/Chapter0_Stage2/{b['opener']}"}]}
    opener['scale'] = [1.6, 1.6, 1]
    hall_children.append(opener)
    door_conds.append({'conditionType': 'StateCheck', 'targetObject': state_ref, 'targetState': 'Open'})
    objects.append(board)

door = {'id': 900, 'name': 'HallDoor', 'position': [4.6, 0, 0], 'scale': [2, 4, 1], 'components': [
    {'type': 'TriggerObject', 'id': 901, 'key': 'HallDoor', 'objectState': 'None', 'InteractionList': [
        {'key': 'HallDoor_Open', 'IsDisposable': True, 'ConditionList': door_conds,
         'ReactionList': [{'reactionType': 'GameHudOff'},
                          {'reactionType': 'ChangeSprite', 'targetObject': 901, 'targetSprite': 'Graphic/Chapter0_Stage2/HallDoorOpen',
                           'soundEnable': True, 'soundType': 'Effect', 'targetSound': 'Sound/SFX/door_open'},
                          {'reactionType': 'SoundOffBGM'},
                          {'reactionType': 'Information', 'key': 'door_open', 'delayValue': 2},
                          {'reactionType': 'GameHudOn', 'delayType': 'WaitReactionEnd', 'delayValue': 1},
                          {'reactionType': 'Clear'}]},
        {'key': 'HallDoor_Locked', 'IsDisposable': False, 'ConditionList': [],
         'ReactionList': [{'reactionType': 'Information', 'key': 'door_locked'}]}]},
    {'type': 'BoxCollider3D', 'size': [1, 1, 0.2]},
    {'type': 'SpriteRenderer', 'sprite': 'Graphic/Chapter0_Stage2/HallDoor'}]}
hall_children.append(door)
hall_children.insert(0, {'id': 90, 'name': 'HallWall', 'position': [0, 0, 1], 'scale': [20, 11, 1],
                         'components': [{'type': 'SpriteRenderer', 'sprite': 'Graphic/Chapter0_Stage2/HallWall', 'sortingOrder': -10}]})
hall_children.append({'id': 20, 'name': 'HallPivot', 'components': [{'type': 'StageCamera', 'cameraType': 'Fixed', 'gameCamera': 22}],
                      'children': [{'id': 21, 'name': 'HallCamera', 'position': [0, 0, -10],
                                    'components': [{'type': 'Camera', 'id': 22, 'orthographicSize': 5}]}]})
hall = {'id': 10, 'name': 'Hall', 'components': [
    {'type': 'StageScene', 'id': 11, 'key': 'Hall', 'IsFirst': True, 'OnExitButton': False, 'sceneCamera': 22, 'objCameraPivot': 20,
     'InteractionList': [{'key': 'Hall_Intro', 'IsDisposable': True, 'ConditionList': [],
                          'ReactionList': [{'reactionType': 'Information', 'key': 'intro', 'delayValue': 3, 'soundEnable': True,
                                            'soundType': 'BGM', 'targetSound': 'Sound/BGM/bgm0002', 'soundPlayType': 'Loop'},
                                           {'reactionType': 'Dialogue', 'key': 'Chapter0_Stage2_Opening', 'targetKey': '', 'delayType': 'NoDelay'}]}]}],
    'children': hall_children}
scene = {'comment': 'The entrance hall: each opener enters a mini-game; the door opens once all are solved. Built by scripts/build-entrance-hall.py from the mini-game scenes.',
         'objects': [{'id': 1, 'name': 'Stage', 'components': [{'type': 'Stage', 'key': 'Chapter0_Stage2', 'sceneList': [11]}]}, hall] + objects}
json.dump(scene, open(f'{root}/assets/Scenes/Chapter0_Stage2.scene.json', 'w'), indent=1, ensure_ascii=False)
print('written', len(objects), 'boards')
