"""Scene-writing helpers shared by the board builders (scripts/build-*-board.py
and the like): object ids, objects, sprites and the board camera, in world
units (a board camera shows 72 pixels a unit)."""


class Ids:
    def __init__(self, base):
        self.n = base

    def __call__(self):
        self.n += 1
        return self.n


def node(ids, name, pos, comps=(), children=(), scale=None, rot=None, active=True, oid=None):
    o = {'id': oid or ids(), 'name': name, 'position': [round(pos[0], 4), round(pos[1], 4), 0],
         'components': list(comps), 'children': list(children)}
    if scale:
        o['scale'] = [round(scale[0], 4), round(scale[1], 4), 1]
    if rot:
        o['rotation'] = [0, 0, rot]
    if not active:
        o['active'] = False
    return o


def sprite(ids, name, path, size, order, pos=(0, 0), rot=None, active=True, oid=None):
    return node(ids, name, pos, [{'type': 'SpriteRenderer', 'sprite': path, 'sortingOrder': order}], scale=size, rot=rot,
                active=active, oid=oid)


def board_camera(ids):
    """The board's camera object and the id of its MiniGameCamera."""
    cam_obj, cam, mcam = ids(), ids(), ids()
    camera = node(ids, 'Camera', (0, 0), [
        {'type': 'Camera', 'id': cam, 'orthographic': True, 'orthographicSize': 5, 'backgroundColor': [0.12, 0.1, 0.09, 1]},
        {'type': 'MiniGameCamera', 'id': mcam, 'gameCamera': cam}], oid=cam_obj)
    camera['position'] = [0, 0, -10]
    return camera, mcam
