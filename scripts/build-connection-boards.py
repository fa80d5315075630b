#!/usr/bin/env python3
"""Builds the scenes of the connection boards (assets/Scenes/Mini_<Name>.scene.json)
and their pictures (assets/Resources/Graphic/Mini_<Name>/*.svg, in the style of
docs/art.md). Screen positions are pixels from the top-left of the 1280 x 720
screen; the board camera shows 72 pixels a unit."""
import json, math, os

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
PX = 72.0
INK = '#2B2118'
PAL = {
    'wood': ('#8A5A3B', '#B07A52', '#5E3B25'), 'brass': ('#C9A040', '#E8C868', '#8C6A22'),
    'paper': ('#F2E6C9', '#FFF6E0', '#C9B78F'), 'stone': ('#7C8288', '#A4AAB0', '#52575C'),
    'night': ('#2F4A6B', '#41618A', '#1F3149'),
}
ACC = {'red': '#C8483A', 'green': '#4E9A5B', 'blue': '#3F74C8', 'yellow': '#E6C13A', 'purple': '#8A5AA8',
       'orange': '#DB7532', 'white': '#FAF7F0', 'black': '#26221E'}


def world(px, py):
    return [round((px - 640) / PX, 4), round((360 - py) / PX, 4), 0]


class Ids:
    def __init__(self, base): self.n = base
    def __call__(self):
        self.n += 1
        return self.n


def svg(board, name, w, h, body):
    path = f'{root}/assets/Resources/Graphic/{board}/{name}.svg'
    os.makedirs(os.path.dirname(path), exist_ok=True)
    w, h = int(round(w)), int(round(h))
    with open(path, 'w') as f:
        # Every sprite here is a unit picture that its object's scale sizes:
        # 100 x 100 natural, its drawn shape as the viewBox.
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 {w} {h}" preserveAspectRatio="none">\n{body}\n</svg>\n')


def stroke(short):
    return max(2.0, round(short * 0.03, 1))


def sprite(ids, name, pos, size, path, order=1, color=None, active=True, extra=None, children=None, rot=None):
    comp = {'type': 'SpriteRenderer', 'id': ids(), 'sprite': path, 'sortingOrder': order}
    if color: comp['color'] = color
    o = {'id': ids(), 'name': name, 'position': pos, 'scale': [size[0], size[1], 1], 'components': [comp] + (extra or [])}
    if rot is not None: o['rotation'] = [0, 0, rot]
    if not active: o['active'] = False
    if children: o['children'] = children
    return o


def camera(ids):
    cam = ids()
    return {'id': ids(), 'name': 'Camera', 'position': [0, 0, -10], 'components': [
        {'type': 'Camera', 'id': cam, 'orthographic': True, 'orthographicSize': 5, 'backgroundColor': [0.12, 0.1, 0.09, 1]},
        {'type': 'MiniGameCamera', 'id': ids(), 'gameCamera': cam}]}


def backdrop(ids, board, swatch='night'):
    base, light, shadow = PAL[swatch]
    svg(board, 'Backdrop', 1280, 720, f'''<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{shadow}"/></linearGradient></defs>
<rect width="1280" height="720" fill="url(#g)"/>
<rect y="560" width="1280" height="160" fill="{base}" opacity="0.6"/>''')
    return sprite(ids, 'Backdrop', [0, 0, 2], [1280 / PX, 720 / PX], f'Graphic/{board}/Backdrop', order=-10)


def write_scene(name, comment, board_obj):
    scene = {'comment': comment, 'objects': [board_obj, {'template': 'Templates/MiniGameTestStand'}]}
    json.dump(scene, open(f'{root}/assets/Scenes/{name}.scene.json', 'w'), indent=1, ensure_ascii=False)
    print('written', name)


def ev(t, f, s=None):
    e = {'time': t, 'function': f}
    if s is not None: e['stringParameter'] = s
    return e


def trig(to, p): return {'to': to, 'conditions': [{'parameter': p}]}


def params(names): return [{'name': n, 'type': 'Trigger'} for n in names]


# ---- shapes ------------------------------------------------------------------

def rounded(w, h, fill, ink=True, r=None, x=0, y=0, extra=''):
    s = stroke(min(w, h)) if ink else 0
    r = r if r is not None else 0.06 * min(w, h)
    st = f' stroke="{INK}" stroke-width="{s}" stroke-linejoin="round"' if ink else ''
    return f'<rect x="{x + s / 2}" y="{y + s / 2}" width="{w - s}" height="{h - s}" rx="{r}" fill="{fill}"{st}{extra}/>'


def symbol(kind, cx, cy, r, fill):
    """The second cue: circle (red), triangle (blue), square (yellow), drop (result)."""
    if kind == 'circle':
        return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"/>'
    if kind == 'triangle':
        return f'<path d="M{cx} {cy - r} L{cx + r * 0.95} {cy + r * 0.75} L{cx - r * 0.95} {cy + r * 0.75} Z" fill="{fill}"/>'
    if kind == 'square':
        return f'<rect x="{cx - r * 0.8}" y="{cy - r * 0.8}" width="{r * 1.6}" height="{r * 1.6}" fill="{fill}"/>'
    if kind == 'drop':
        return f'<path d="M{cx} {cy - r} C{cx + r} {cy} {cx + r * 0.7} {cy + r} {cx} {cy + r} C{cx - r * 0.7} {cy + r} {cx - r} {cy} {cx} {cy - r} Z" fill="{fill}"/>'
    if kind == 'leaf':
        return f'<path d="M{cx - r} {cy + r * 0.6} C{cx - r} {cy - r} {cx + r * 0.4} {cy - r} {cx + r} {cy - r} C{cx + r} {cy + r * 0.2} {cx} {cy + r * 0.8} {cx - r} {cy + r * 0.6} Z" fill="{fill}"/>'
    if kind == 'star':
        pts = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            rr = r if k % 2 == 0 else r * 0.45
            pts.append(f'{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}')
        return f'<path d="M{" L".join(pts)} Z" fill="{fill}"/>'
    raise ValueError(kind)


def disc(d, fill, ink=True, light=None):
    s = stroke(d) if ink else 0
    body = f'<circle cx="{d / 2}" cy="{d / 2}" r="{d / 2 - s / 2}" fill="{fill}"' + (f' stroke="{INK}" stroke-width="{s}"/>' if ink else '/>')
    if light: body += f'\n<circle cx="{d * 0.38}" cy="{d * 0.36}" r="{d * 0.16}" fill="{light}" opacity="0.8"/>'
    return body


# ---- star chart ----------------------------------------------------------------

def build_constellation():
    B = 'Mini_BrainConstellation'
    ids = Ids(230000)
    root_id, game_id = ids(), ids()
    disp_obj, disp_id = ids(), ids()
    nodes_obj = ids()
    # Positions in pixels; edges; the lights each node needs (1 + neighbours after it in the solving order 0,1,3,2,4).
    pos = [(380, 200), (640, 140), (900, 220), (500, 440), (800, 460)]
    edges = [(0, 1), (1, 2), (0, 3), (3, 4), (2, 4), (1, 3)]
    order = [0, 1, 3, 2, 4]
    near = {i: [] for i in range(len(pos))}
    for a, b in edges: near[a].append(b); near[b].append(a)
    need = {i: 1 + sum(1 for n in near[i] if order.index(n) > order.index(i)) for i in near}
    star_d = 100
    svg(B, 'Star', star_d, star_d, symbol('star', 50, 52, 46, ACC['white']).replace('/>', f' stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'))
    svg(B, 'Halo', 150, 150, f'<circle cx="75" cy="75" r="70" fill="#FFD98A" opacity="0.55"/>')
    svg(B, 'Socket', 24, 24, f'<circle cx="12" cy="12" r="9" fill="{PAL["night"][2]}" stroke="{INK}" stroke-width="2"/>')
    svg(B, 'Light', 24, 24, f'<circle cx="12" cy="12" r="10" fill="{ACC["yellow"]}" stroke="{INK}" stroke-width="2"/><circle cx="9" cy="9" r="3" fill="#FFF6E0"/>')
    svg(B, 'Glow', 44, 44, f'<circle cx="22" cy="22" r="21" fill="#FFD98A" opacity="0.6"/>')
    svg(B, 'Rail', 240, 12, f'<rect x="0" y="2" width="240" height="8" rx="4" fill="#FFD98A"/>')
    svg(B, 'Line', 240, 6, f'<rect x="0" y="1" width="240" height="4" rx="2" fill="{PAL["night"][1]}"/>')
    children = [camera(ids), backdrop(ids, B)]
    # The chart's faint lines between nodes (drawn, never tapped).
    lines = []
    for a, b in edges:
        (x1, y1), (x2, y2) = pos[a], pos[b]
        length = math.hypot(x2 - x1, y2 - y1)
        ang = -math.degrees(math.atan2(y2 - y1, x2 - x1))
        lines.append(sprite(ids, f'Line{a}{b}', world((x1 + x2) / 2, (y1 + y2) / 2), [length / PX, 6 / PX], f'Graphic/{B}/Line', order=0, rot=ang))
    children.append({'id': ids(), 'name': 'Chart', 'components': [], 'children': lines})
    node_objs = []
    for i, (px, py) in enumerate(pos):
        nid = ids(); cid = ids()
        kids, small, big, rails = [], [], [], []
        n = need[i]
        for k in range(n):
            lx = (k - (n - 1) / 2) * 28
            kids.append(sprite(ids, f'Socket{k}', [lx / PX / (star_d / PX), -0.85, 0], [24 / star_d, 24 / star_d], f'Graphic/{B}/Socket', order=3))
            g = sprite(ids, f'Glow{k}', [lx / star_d, -0.85, 0], [44 / star_d, 44 / star_d], f'Graphic/{B}/Glow', order=4, active=False, color=[1, 1, 1, 0])
            l = sprite(ids, f'Light{k}', [lx / star_d, -0.85, 0], [24 / star_d, 24 / star_d], f'Graphic/{B}/Light', order=5, active=False)
            kids += [g, l]
            big.append(g['id']); small.append(l['id'])
        for j, m in enumerate(near[i]):
            (x2, y2) = pos[m]
            length = math.hypot(x2 - px, y2 - py)
            ang = -math.degrees(math.atan2(y2 - py, x2 - px))
            mid = ((x2 - px) / 2 / star_d, -(y2 - py) / 2 / star_d, 0)
            r = sprite(ids, f'Rail{j}', [mid[0], mid[1], 0], [length / star_d, 12 / star_d], f'Graphic/{B}/Rail', order=1, active=False, rot=ang)
            kids.append(r); rails.append(r['id'])
        own = sprite(ids, 'OwnRail', [0, 0, 0], [1.5, 1.5], f'Graphic/{B}/Halo', order=0, color=[1, 0.85, 0.55, 0],
                     extra=[{'type': 'TweenAnimation', 'id': ids(), 'kind': 'LocalMove', 'endValue': [0, 0.12, 0], 'duration': 1,
                             'ease': 'OutQuad', 'autoPlay': False}])
        kids.append(own)
        node_objs.append({'id': nid, 'name': f'Node{i}', 'position': world(px, py), 'scale': [star_d / PX, star_d / PX, 1],
                          'components': [
                              {'type': 'SpriteRenderer', 'id': ids(), 'sprite': f'Graphic/{B}/Star', 'sortingOrder': 2},
                              {'type': 'SpriteOutline', 'id': ids(), 'enabled': False, 'color': [1, 0.85, 0.54, 1], 'size': 4},
                              {'type': 'BoxCollider3D', 'id': ids(), 'size': [1, 1, 0.2]},
                              {'type': 'ClickObject', 'id': ids(), 'clickEvent': [{'target': disp_id, 'method': 'ClickCheck', 'arg': i}]},
                              {'type': 'Constellation', 'id': cid, 'routine': disp_id, 'bigLight': big, 'smallLight': small,
                               'listRail': rails, 'nearCount': near[i], 'rail': own['id'], 'maxCount': n,
                               'lightSound': {'sound': 'Sound/SFX/click'}}],
                          'children': kids})
    children.append({'id': disp_obj, 'name': 'Dispatcher', 'components': [
        {'type': 'ConstellationRoutine', 'id': disp_id, 'constellObj': nodes_obj, 'clickSound': {'sound': 'Sound/SFX/click'}}]})
    children.append({'id': nodes_obj, 'name': 'Nodes', 'components': [], 'children': node_objs})
    board = {'id': root_id, 'name': B, 'components': [
        {'type': B, 'id': game_id, 'key': B, 'startDialogueKey': B + '_Start', 'startAssetName': 'MiniGames', 'OnExitButton': True, 'routine': disp_id}], 'children': children}
    write_scene(B, 'The star chart: a tapped node lights one light and visits its neighbours; each node needs its row of lights lit.', board)
    return [pos[i] for i in order]


# ---- droppers --------------------------------------------------------------------

PRIMARY = [('Blue', 'blue', 'triangle'), ('Red', 'red', 'circle'), ('Yellow', 'yellow', 'square')]
MIXES = [('Green', 'green'), ('Orange', 'orange'), ('Puple', 'purple')]


def rgb(hexs, a=1):
    return [round(int(hexs[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)] + [a]


def dropper_animator(aid):
    # Every state takes "Reset" back to rest, the resting one too, so no trigger stays pending.
    back = trig('Idle', 'Reset')
    states = [{'name': 'Idle', 'tag': 'Idle', 'loop': True,
               'transitions': [back] + [trig(c, c + 'Spuit') for c, _, _ in PRIMARY] + [trig('Result', 'ResultSpuit')]}]
    for c, _, _ in PRIMARY:
        states.append({'name': c, 'duration': 1.2, 'events': [ev(0, 'ActionOn'), ev(0.35, c + 'Signal'), ev(0.85, 'Result' + c + 'Signal'),
                                                              ev(1.15, 'ActionOff')],
                       'transitions': [back, {'to': 'Idle', 'hasExitTime': True}]})
    states.append({'name': 'Result', 'duration': 1.0, 'events': [ev(0, 'ActionOn'), ev(0.4, 'ResultSignal'), ev(0.85, 'ActionOff'),
                                                                 ev(0.9, 'CheckGameClear')],
                   'transitions': [back, {'to': 'Idle', 'hasExitTime': True}]})
    return {'type': 'Animator', 'id': aid, 'parameters': params(['Reset', 'BlueSpuit', 'RedSpuit', 'YellowSpuit', 'ResultSpuit']),
            'states': states}


def level_animator(aid, looks):
    """`looks`: state (= trigger) -> the child shown."""
    # Each state lists every trigger, its own too: a trigger is always used up.
    to = [trig(st, st) for st in looks]
    return {'type': 'Animator', 'id': aid, 'parameters': params(list(looks)),
            'states': [{'name': st, 'events': [ev(0, 'ShowOnly', child)], 'transitions': to} for st, child in looks.items()]}


def dropper_art(B):
    svg(B, 'Dropper', 90, 230, f"""<rect x="30" y="4" width="30" height="20" rx="5" fill="{PAL['stone'][0]}" stroke="{INK}" stroke-width="3"/>
<path d="M14 24 H76 Q80 24 80 30 V52 Q80 58 74 58 H16 Q10 58 10 52 V30 Q10 24 14 24 Z" fill="{ACC['red']}" stroke="{INK}" stroke-width="3"/>
<path d="M28 58 H62 V190 L48 224 H42 L28 190 Z" fill="{ACC['white']}" fill-opacity="0.35" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<rect x="34" y="70" width="6" height="100" rx="3" fill="#FFF6E0" opacity="0.7"/>""")
    svg(B, 'HeldLiquid', 28, 120, '<path d="M0 0 H28 V96 L16 120 H12 L0 96 Z" fill="#FAF7F0"/>')


def click_piece(ids, B, name, px, py, w, h, target, method):
    return sprite(ids, name, world(px, py), [w / PX, h / PX], f'Graphic/{B}/{name}', order=3,
                  extra=[{'type': 'BoxCollider3D', 'id': ids(), 'size': [1, 1, 0.2]},
                         {'type': 'ClickObject', 'id': ids(), 'clickEvent': [{'target': target, 'method': method}],
                          'clickSound': {'sound': 'Sound/SFX/click'}}])


DROP_BUTTONS = [('BlueButton', 'BlueSpuit', 'blue', 'triangle', 960, 250), ('RedButton', 'RedSpuit', 'red', 'circle', 960, 350),
                ('YellowButton', 'YellowSpuit', 'yellow', 'square', 960, 450), ('DrawButton', 'ResultSpuit', None, None, 960, 560)]


def drop_buttons(ids, B, spuit_id):
    items = []
    for name, method, colour, sym, px, py in DROP_BUTTONS:
        if colour is None:
            body = rounded(110, 80, PAL['brass'][0], r=14) + '\n' + \
                f'<path d="M55 14 V46" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>' + \
                f'<path d="M40 20 L55 8 L70 20" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>' + \
                '\n' + symbol('drop', 55, 62, 10, ACC['white'])
        else:
            body = rounded(110, 80, ACC[colour], r=14) + '\n' + symbol(sym, 55, 40, 20, ACC['white'] if colour != 'yellow' else INK)
        svg(B, name, 110, 80, body)
        items.append(click_piece(ids, B, name, px, py, 110, 80, spuit_id, method))
    return items


def goal_card(ids, B, colour_hex):
    svg(B, 'Goal', 130, 130, rounded(130, 130, PAL['paper'][0], r=10) +
        f'\n<rect x="20" y="20" width="90" height="90" rx="8" fill="{colour_hex}" stroke="{INK}" stroke-width="3"/>\n' +
        symbol('leaf', 65, 65, 26, ACC['white']))
    return sprite(ids, 'Goal', world(1160, 130), [130 / PX, 130 / PX], f'Graphic/{B}/Goal', order=1)


def tube_art(B, w, h, name='Tube'):
    r = w / 2 - 6
    svg(B, name, w, h, f"""<path d="M6 4 H{w - 6} V{h - w / 2} A{r} {r} 0 0 1 6 {h - w / 2} Z" fill="{ACC['white']}" fill-opacity="0.25" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<rect x="12" y="16" width="6" height="{h * 0.6}" rx="3" fill="#FFF6E0" opacity="0.6"/>""")
    lw, lh = w - 16, h / 2
    svg(B, name + 'Liquid', lw, lh, f'<path d="M0 0 H{lw} V{lh - lw / 2} A{lw / 2} {lw / 2} 0 0 1 0 {lh - lw / 2} Z" fill="#FAF7F0"/>')


def build_colortube():
    B = 'Mini_ColorTube'
    ids = Ids(240000)
    root_id, game_id = ids(), ids()
    spuit_obj, spuit_id, spuit_anim = ids(), ids(), ids()
    result_obj, result_id = ids(), ids()
    tube_art(B, 70, 220)
    tube_art(B, 96, 260, 'ResultTube')
    dropper_art(B)
    children = [camera(ids), backdrop(ids, B)]
    svg(B, 'Shelf', 420, 40, rounded(420, 40, PAL['wood'][0], r=6) + f'<rect x="6" y="6" width="408" height="8" fill="{PAL["wood"][1]}"/>')
    children.append(sprite(ids, 'Shelf', world(300, 560), [420 / PX, 40 / PX], f'Graphic/{B}/Shelf', order=0))
    tubes = []
    for i, (c, acc, sym) in enumerate(PRIMARY):
        px, py = 170 + 130 * i, 430
        tid, aid = ids(), ids()
        col = rgb(ACC[acc])
        full = sprite(ids, 'Full', [0, -0.2, 0], [54 / 70, 0.55], f'Graphic/{B}/TubeLiquid', order=1, color=col)
        half = sprite(ids, 'Half', [0, -0.32, 0], [54 / 70, 0.3], f'Graphic/{B}/TubeLiquid', order=1, color=col, active=False)
        svg(B, f'Label{c}', 40, 40, f'<circle cx="20" cy="20" r="18" fill="{PAL["paper"][0]}" stroke="{INK}" stroke-width="2"/>' + symbol(sym, 20, 20, 11, ACC[acc]))
        label = sprite(ids, 'Label', [0, 0.36, 0], [40 / 70, 40 / 220], f'Graphic/{B}/Label{c}', order=3)
        glass = {'type': 'SpriteRenderer', 'id': ids(), 'sprite': f'Graphic/{B}/Tube', 'sortingOrder': 2}
        tubes.append({'id': ids(), 'name': f'Tube{c}', 'position': world(px, py), 'scale': [70 / PX, 220 / PX, 1],
                      'components': [glass, {'type': 'ColorTube', 'id': tid, 'tubeColor': c, 'anim': aid},
                                     level_animator(aid, {'Reset': 'Full', 'Half': 'Half', 'Empty': ''}),
                                     {'type': 'ClipLook', 'id': ids()}],
                      'children': [full, half, label]})
    children += tubes
    tube_ids = [t['components'][1]['id'] for t in tubes]
    # The result tube: one liquid per colour, each with a half and a full look.
    liquids, origin, mix = [], [], []
    for k, (c, acc) in enumerate([(c, a) for c, a, _ in PRIMARY] + MIXES):
        aid = ids()
        col = rgb(ACC[acc])
        half = sprite(ids, 'Half', [0, -0.3, 0], [80 / 96, 0.3], f'Graphic/{B}/ResultTubeLiquid', order=1, color=col, active=False)
        full = sprite(ids, 'Full', [0, -0.16, 0], [80 / 96, 0.58], f'Graphic/{B}/ResultTubeLiquid', order=1, color=col, active=False)
        primary = k < 3
        looks = {'Reset': '', 'Half': 'Half', 'OnFull': 'Full', 'Full': '' if primary else 'Full', 'Spuit': ''}
        liquids.append({'id': ids(), 'name': f'Liquid{c}', 'components': [level_animator(aid, looks), {'type': 'ClipLook', 'id': ids()}],
                        'children': [half, full]})
        (origin if primary else mix).append(aid)
    children.append({'id': result_obj, 'name': 'ResultTube', 'position': world(660, 420), 'scale': [96 / PX, 260 / PX, 1],
                     'components': [{'type': 'SpriteRenderer', 'id': ids(), 'sprite': f'Graphic/{B}/ResultTube', 'sortingOrder': 2},
                                    {'type': 'ResultTube', 'id': result_id, 'originColorList': origin, 'mixColorList': mix}],
                     'children': liquids})
    held = []
    for c, acc in [(c, a) for c, a, _ in PRIMARY] + MIXES:
        held.append(sprite(ids, f'Held{c}', [0, -0.12, 0], [28 / 90, 120 / 230], f'Graphic/{B}/HeldLiquid', order=4, color=rgb(ACC[acc]), active=False))
    children.append({'id': spuit_obj, 'name': 'Dropper', 'position': world(660, 150), 'scale': [90 / PX, 230 / PX, 1],
                     'components': [{'type': 'SpriteRenderer', 'id': ids(), 'sprite': f'Graphic/{B}/Dropper', 'sortingOrder': 5},
                                    {'type': 'Spuit', 'id': spuit_id, 'colorTubeList': tube_ids, 'anim': spuit_anim,
                                     'colorObject': [h['id'] for h in held], 'resultTube': result_id, 'ColorBase': game_id,
                                     'tubeSound': {'sound': 'Sound/SFX/click'}},
                                    dropper_animator(spuit_anim)],
                     'children': held})
    children += drop_buttons(ids, B, spuit_id)
    children.append(goal_card(ids, B, ACC['green']))
    board = {'id': root_id, 'name': B, 'components': [
        {'type': B, 'id': game_id, 'key': B, 'startDialogueKey': B + '_Start', 'startAssetName': 'MiniGames', 'OnExitButton': True, 'OnCheckButton': True,
         'testTubeList': tube_ids, 'spuit': spuit_id, 'resultTube': result_id}], 'children': children}
    write_scene(B, 'The dropper: two drops into the result tube, then draw the mixture; the dropper must end green.', board)


def build_colortube_expand():
    B = 'Mini_ColorTubeExpand'
    ids = Ids(250000)
    root_id, game_id = ids(), ids()
    spuit_obj, spuit_id, spuit_anim = ids(), ids(), ids()
    result_obj, result_id, result_sprite = ids(), ids(), ids()
    tube_art(B, 110, 300, 'ResultTube')
    dropper_art(B)
    for sym, name in (('square', 'Square'), ('circle', 'Circle'), ('triangle', 'Triangle')):
        svg(B, name, 24, 24, symbol(sym, 12, 12, 10, ACC['white']))
    children = [camera(ids), backdrop(ids, B)]
    bursts = []
    for i in range(3):
        bursts.append({'id': ids(), 'name': f'Burst{i}', 'position': [(i - 1) * 0.25, 0.45, -0.1], 'components': [
            {'type': 'ParticleSystem', 'id': ids(), 'playOnAwake': False, 'loop': False, 'duration': 0.4, 'burstCount': 10,
             'emissionRate': 0, 'startLifetime': 0.8, 'startSpeed': 0.5, 'startSize': 0.25, 'shapeRadius': 0.1, 'gravity': 0.4,
             'sortingOrder': 6}]})
    liquid = {'id': ids(), 'name': 'Liquid', 'position': [0, -0.18, 0], 'scale': [94 / 110, 0.58, 1],
              'components': [{'type': 'SpriteRenderer', 'id': result_sprite, 'sprite': f'Graphic/{B}/ResultTubeLiquid',
                              'color': [1, 1, 1, 0], 'sortingOrder': 1}]}
    children.append({'id': result_obj, 'name': 'ResultTube', 'position': world(660, 420), 'scale': [110 / PX, 300 / PX, 1],
                     'components': [{'type': 'SpriteRenderer', 'id': ids(), 'sprite': f'Graphic/{B}/ResultTube', 'sortingOrder': 2},
                                    {'type': 'ResultTubeExpand', 'id': result_id, 'resultRenderer': result_sprite,
                                     'psEffct': [b['components'][0]['id'] for b in bursts],
                                     'matSquare': f'Graphic/{B}/Square', 'matCircle': f'Graphic/{B}/Circle',
                                     'matTriangle': f'Graphic/{B}/Triangle'}],
                     'children': [liquid] + bursts})
    held = sprite(ids, 'Held', [0, -0.12, 0], [28 / 90, 120 / 230], f'Graphic/{B}/HeldLiquid', order=4, color=[1, 1, 1, 0])
    children.append({'id': spuit_obj, 'name': 'Dropper', 'position': world(660, 150), 'scale': [90 / PX, 230 / PX, 1],
                     'components': [{'type': 'SpriteRenderer', 'id': ids(), 'sprite': f'Graphic/{B}/Dropper', 'sortingOrder': 5},
                                    {'type': 'SpuitExpand', 'id': spuit_id, 'anim': spuit_anim, 'objColorObject': held['id'],
                                     'resultTube': result_id, 'ColorBase': game_id, 'tubeSound': {'sound': 'Sound/SFX/click'}},
                                    dropper_animator(spuit_anim)],
                     'children': [held]})
    children += drop_buttons(ids, B, spuit_id)
    children.append(goal_card(ids, B, '#feff66'))
    board = {'id': root_id, 'name': B, 'components': [
        {'type': B, 'id': game_id, 'key': B, 'startDialogueKey': B + '_Start', 'startAssetName': 'MiniGames', 'OnExitButton': True, 'OnCheckButton': True, 'spuit': spuit_id, 'resultTube': result_id}],
        'children': children}
    write_scene(B, 'The large dropper: drops of three primaries mix by their counts; the dropper must end yellow-green.', board)


# ---- fountain --------------------------------------------------------------------

def build_fountain():
    B = 'Mini_Fountain'
    ids = Ids(260000)
    root_id, game_id = ids(), ids()
    board_obj, board_id = ids(), ids()
    step = 150.0  # pixels between neighbouring tile centres
    centre_px = (620, 370)
    # Axial coordinates, pipe ends (degrees anticlockwise from east), marks.
    # Water reaches the basin from both starts; one straight pipe on each side must turn.
    tiles = [
        ('Basin', 0, 0, [0, 60, 120, 180, 240, 300], 'centre'),
        ('East', 1, 0, [0, 180], ''), ('West', -1, 0, [0, 180], ''),
        ('NorthEast', 0, 1, [240, 300], ''), ('NorthWest', -1, 1, [0, 300], ''),
        ('SouthWest', 0, -1, [60, 120], ''), ('SouthEast', 1, -1, [120, 180], ''),
        ('SpringEast', 2, 0, [180], 'start'), ('SpringWest', -2, 0, [0], 'start'),
    ]
    hex_w, hex_h = step, step * 2 / math.sqrt(3)

    def hex_path(w, h, inset=0):
        pts = []
        for k in range(6):
            a = math.radians(90 + 60 * k)
            pts.append(f'{w / 2 + (h / 2 - inset) * math.cos(a):.1f} {h / 2 - (h / 2 - inset) * math.sin(a):.1f}')
        return 'M' + ' L'.join(pts) + ' Z'

    def pipes(ends, colour, width):
        w, h = hex_w, hex_h
        out = ''
        for d in ends:
            a = math.radians(d)
            out += f'<line x1="{w / 2}" y1="{h / 2}" x2="{w / 2 + step / 2 * math.cos(a):.1f}" y2="{h / 2 - step / 2 * math.sin(a):.1f}" stroke="{colour}" stroke-width="{width}" stroke-linecap="butt"/>'
        return out + f'<circle cx="{w / 2}" cy="{h / 2}" r="{width / 2}" fill="{colour}"/>'

    def hex_art(name, ends, kind):
        base, light, shadow = PAL['stone'] if kind != 'start' else PAL['brass']
        body = f'<path d="{hex_path(hex_w, hex_h, 2)}" fill="{base}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
        body += f'<path d="{hex_path(hex_w, hex_h, 14)}" fill="{light}" opacity="0.35"/>'
        body += pipes(ends, INK, 30) + pipes(ends, '#7FB2E8', 20)
        svg(B, name, hex_w, hex_h, body)
        if kind == '':
            svg(B, name + 'Dry', hex_w, hex_h, pipes(ends, PAL['wood'][2], 20))

    children = [camera(ids), backdrop(ids, B, 'night')]
    tile_objs = []
    for name, q, r, ends, kind in tiles:
        x = centre_px[0] + step * (q + r / 2)
        y = centre_px[1] - step * r * math.sqrt(3) / 2
        art = f'Tile{name}'
        hex_art(art, ends, kind)
        tid, bid = ids(), ids()
        kids = []
        for d in ends:
            a = math.radians(d)
            kids.append({'id': ids(), 'name': f'End{d}', 'position': [0.5 * math.cos(a), 0.5 * math.sin(a), 0],
                         'components': [{'type': 'SphereCollider3D', 'id': ids(), 'isTrigger': True, 'radius': 0.08},
                                        {'type': 'FountainConnecter', 'id': ids()}]})
        # The tile stays square (its pipe ends sit half a step out); its picture is the taller hexagon.
        kids.append(sprite(ids, 'Look', [0, 0, 0], [1, hex_h / step], f'Graphic/{B}/{art}', order=1))
        comps = [{'type': 'SortingGroup', 'id': ids(), 'sortingOrder': 2}]
        block = {'type': 'FountainBlock', 'id': bid, 'StartPoint': kind == 'start', 'CenterPoint': kind == 'centre'}
        if kind == '':
            dry = sprite(ids, 'Dry', [0, 0, -0.01], [1, hex_h / step], f'Graphic/{B}/{art}Dry', order=2, active=False)
            kids.append(dry)
            block['objWaterOff'] = dry['id']
            comps += [{'type': 'BoxCollider3D', 'id': ids(), 'size': [0.8, 0.8, 0.2]},
                      {'type': 'ClickObject', 'id': ids(), 'clickEvent': [{'target': bid, 'method': 'ClickBlock'}],
                       'clickSound': {'sound': 'Sound/SFX/click'}}]
        if kind == 'centre':
            svg(B, 'BasinWater', 90, 90, f'<circle cx="45" cy="45" r="42" fill="#3F74C8" stroke="{INK}" stroke-width="3"/><circle cx="34" cy="32" r="12" fill="#7FB2E8"/>')
            water = sprite(ids, 'Water', [0, 0, -0.02], [0.6, 0.6], f'Graphic/{B}/BasinWater', order=3)
            kids.append(water)
            block['objWater'] = water['id']
            comps.append({'type': 'TweenAnimation', 'id': ids(), 'kind': 'PunchScale', 'endValue': [0.15, 0.15, 0], 'duration': 0.6,
                          'autoPlay': False})
        comps.append(block)
        tile_objs.append({'id': tid, 'name': name, 'position': world(x, y), 'scale': [step / PX, step / PX, 1],
                          'components': comps, 'children': kids})
    children.append({'id': board_obj, 'name': 'Tiles', 'components': [
        {'type': 'FountainBlocks', 'id': board_id, 'fountainBase': game_id}], 'children': tile_objs})
    board = {'id': root_id, 'name': B, 'components': [
        {'type': B, 'id': game_id, 'key': B, 'startDialogueKey': B + '_Start', 'startAssetName': 'MiniGames', 'OnExitButton': True, 'fountainBlocks': board_id}], 'children': children}
    write_scene(B, 'The fountain: tap a pipe tile to turn it; the basin must run dry.', board)


# ---- cables ----------------------------------------------------------------------

PARTS = {
    'Head': lambda c: f'<circle cx="30" cy="30" r="22" fill="{c}" stroke="{INK}" stroke-width="3"/>',
    'Torso': lambda c: f'<rect x="10" y="6" width="40" height="48" rx="8" fill="{c}" stroke="{INK}" stroke-width="3"/>',
    'Arms': lambda c: f'<path d="M6 20 H54 V32 H6 Z M6 20 V50 H16 V32 M54 20 V50 H44 V32" fill="{c}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>',
    'Legs': lambda c: f'<path d="M14 4 H46 V56 H34 V24 H26 V56 H14 Z" fill="{c}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>',
}
# Where each part sits on a figure, in pixels from the figure's centre, and its drawn size.
PART_AT = {'Head': (0, -62, 56), 'Torso': (0, 0, 70), 'Arms': (0, -10, 110), 'Legs': (0, 70, 76)}


def build_bodyconnection():
    B = 'Mini_BodyConnection'
    ids = Ids(270000)
    root_id, game_id = ids(), ids()
    for name, draw in PARTS.items():
        svg(B, name, 60, 60, draw(ACC['orange']))
        svg(B, name + 'Icon', 60, 60, draw(PAL['paper'][0]))
    svg(B, 'Figure', 160, 240, f"""<ellipse cx="80" cy="232" rx="60" ry="6" fill="{INK}" opacity="0.25"/>
<circle cx="80" cy="58" r="30" fill="{PAL['night'][2]}"/><rect x="44" y="92" width="72" height="80" rx="12" fill="{PAL['night'][2]}"/>
<rect x="50" y="170" width="24" height="58" rx="8" fill="{PAL['night'][2]}"/><rect x="86" y="170" width="24" height="58" rx="8" fill="{PAL['night'][2]}"/>""")
    svg(B, 'SocketRound', 56, 56, f'<circle cx="28" cy="28" r="24" fill="{PAL["stone"][2]}" stroke="{INK}" stroke-width="3"/><circle cx="28" cy="28" r="12" fill="{INK}"/>')
    svg(B, 'SocketSquare', 56, 56, f'<rect x="4" y="4" width="48" height="48" rx="6" fill="{PAL["stone"][2]}" stroke="{INK}" stroke-width="3"/><rect x="16" y="16" width="24" height="24" rx="3" fill="{INK}"/>')
    svg(B, 'PlugRound', 44, 44, f'<circle cx="22" cy="22" r="19" fill="{PAL["brass"][0]}" stroke="{INK}" stroke-width="3"/><circle cx="17" cy="16" r="6" fill="{PAL["brass"][1]}"/>')
    svg(B, 'PlugSquare', 44, 44, f'<rect x="4" y="4" width="36" height="36" rx="5" fill="{PAL["brass"][0]}" stroke="{INK}" stroke-width="3"/><rect x="10" y="9" width="12" height="8" rx="2" fill="{PAL["brass"][1]}"/>')
    svg(B, 'Reel', 70, 70, f'<circle cx="35" cy="35" r="31" fill="{PAL["wood"][0]}" stroke="{INK}" stroke-width="3"/><circle cx="35" cy="35" r="10" fill="{PAL["wood"][2]}"/>')
    children = [camera(ids), backdrop(ids, B, 'wood')]
    cables = [(['Head', 'Torso'], False, 150), (['Arms'], True, 280), (['Head'], False, 410), (['Legs', 'Head'], True, 540)]
    for n, (values, lr, py) in enumerate(cables):
        cid, shape_id = ids(), ids()
        end_obj, end_id, click_id = ids(), ids(), ids()
        drag_id = ids()
        anchor = world(110, py)
        end_local = [2.0, 0, 0]
        vals = []
        for k, v in enumerate(values):
            vals.append(sprite(ids, v, [0.2 + 0.55 * k, 0.55, -0.1], [40 / PX, 40 / PX], f'Graphic/{B}/{v}Icon', order=9))
        tag = []
        for k, v in enumerate(values):
            tag.append(sprite(ids, f'Tag{v}', [-0.2 + 0.5 * k, 0.5, 0], [34 / PX, 34 / PX], f'Graphic/{B}/{v}Icon', order=3))
        plug = 'PlugSquare' if lr else 'PlugRound'
        end = {'id': end_obj, 'name': f'End{n}', 'position': end_local, 'components': [
            {'type': 'BoxCollider3D', 'id': ids(), 'size': [0.7, 0.7, 0.6]},
            {'type': 'ClickObject', 'id': click_id, 'IsClickSound': False,
             'pressEvent': [{'target': end_id, 'method': 'ClickPoint'}], 'releaseEvent': [{'target': end_id, 'method': 'ReleasePoint'}]},
            {'type': 'SnapObject', 'id': ids(), 'snapType': 'Movable'},
            {'type': 'CableStartPoint', 'id': end_id, 'objDragPoint': drag_id, 'shapeCon': shape_id, 'LRCheck': lr,
             'cableSound': {'sound': 'Sound/SFX/click'}}],
               'children': [
                   sprite(ids, 'Plug', [0, 0, 0], [44 / PX, 44 / PX], f'Graphic/{B}/{plug}', order=8),
                   {'id': ids(), 'name': 'Tip', 'components': [{'type': 'SphereCollider3D', 'id': ids(), 'isTrigger': True, 'radius': 0.1}]},
                   {'id': drag_id, 'name': 'Values', 'components': [], 'children': vals}]}
        children.append({'id': cid, 'name': f'Cable{n}', 'position': anchor, 'components': [
            {'type': 'SpriteShape', 'id': shape_id, 'points': [[0, 0, 0], [0.9, 0, 0], end_local], 'width': 0.14,
             'color': rgb(ACC['red'] if not lr else ACC['blue'])}],
            'children': [sprite(ids, 'Reel', [0, 0, 0.05], [70 / PX, 70 / PX], f'Graphic/{B}/Reel', order=4)] + tag + [end]})
    # A plugged cable (drawn at 2) runs behind the figures and their sockets; a loose one (7) lies over them.
    figures = [(['Head', 'Torso', 'Arms'], 230), (['Head', 'Legs'], 520)]
    for f, (parts, py) in enumerate(figures):
        fid, rid = ids(), ids()
        kids = [sprite(ids, 'Silhouette', [0, 0, 0.05], [160 / PX, 240 / PX], f'Graphic/{B}/Figure', order=3)]
        part_ids = []
        for part in parts:
            dx, dy, size = PART_AT[part]
            o = sprite(ids, part, [dx / PX, -dy / PX / 1.0 * 0.55, 0], [size / PX * 0.55, size / PX * 0.55], f'Graphic/{B}/{part}', order=4, active=False)
            kids.append(o); part_ids.append(o['id'])
        for side, dx, lr in (('Left', -170, False), ('Right', 170, True)):
            sid = ids(); link, inside = ids(), ids()
            sock = 'SocketSquare' if lr else 'SocketRound'
            kids.append({'id': sid, 'name': f'{side}Socket', 'position': [dx / PX, 0, 0], 'components': [
                {'type': 'SnapObject', 'id': ids(), 'snapType': 'Fixed'},
                {'type': 'CableEndPoint', 'id': ids(), 'cableDir': side, 'LRCheck': lr, 'objShapeConLinkPoint': link, 'objShapeConEndPoint': inside}],
                'children': [
                    {'id': ids(), 'name': 'Target', 'components': [{'type': 'SphereCollider3D', 'id': ids(), 'isTrigger': True, 'radius': 0.35}]},
                    {'id': link, 'name': 'Link', 'position': [-0.45, 0, 0]},
                    {'id': inside, 'name': 'Inside', 'position': [0.05, 0, 0]},
                    sprite(ids, 'Look', [0, 0, 0.02], [56 / PX, 56 / PX], f'Graphic/{B}/{sock}', order=5)]})
        children.append({'id': fid, 'name': f'Figure{f}', 'position': world(880, py), 'components': [
            {'type': 'ResultCable', 'id': rid, 'objValue': part_ids}], 'children': kids})
    board = {'id': root_id, 'name': B, 'components': [
        {'type': B, 'id': game_id, 'key': B, 'startDialogueKey': B + '_Start', 'startAssetName': 'MiniGames', 'OnExitButton': True,
         'submitCheck': False}], 'children': children}
    write_scene(B, 'Cables to figures: each cable brings the parts on its tag; round plugs go left, square plugs right.', board)


if __name__ == '__main__':
    build_constellation()
    build_colortube()
    build_colortube_expand()
    build_fountain()
    build_bodyconnection()
