#!/usr/bin/env python3
"""Builds the blizzard escape board (assets/Scenes/Mini_BlizzardEscape.scene.json)
and its pictures, on the board helpers of scripts/build-action-boards.py.

    python3 scripts/art/blizzard_escape.py"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location('action_boards', os.path.join(HERE, '..', 'build-action-boards.py'))
ab = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ab)
from svgkit import (ACCENT, INK, backdrop, circle, disc, ellipse, line, outline_width, piece, polygon, rect, shade, slot,
                    swatch, symbol)

PX = ab.PX
WHITE = ACCENT['white']
SNOW, SNOW_DARK, SKY = '#EEF3F8', '#C5D3E0', '#6F86A0'

# Each case: its picture, its question (Korean, English, Japanese, Chinese; the left answer then the right one),
# and per answer (stamina, body heat, sense, distance).
CASES = [
    ('Wind', ['눈보라가 몰아칩니다. ◀ 바위 뒤에 숨는다  ▶ 고개를 숙이고 나아간다',
              'The wind howls. ◀ Shelter behind the rocks   ▶ Heads down, push on',
              '吹雪が吹きつける。◀ 岩陰に隠れる  ▶ 頭を下げて進む',
              '暴风雪袭来。◀ 躲到岩石后面  ▶ 低头继续前进'],
     (2, -2, 0, 0), (-4, -1, 0, 2)),
    ('Fork', ['길이 갈라집니다. ◀ 일행의 발자국을 따른다  ▶ 얼음 위 지름길로 간다',
              'The trail forks. ◀ Follow the group\'s tracks   ▶ Take the shortcut over the ice',
              '道が分かれている。◀ 仲間の足跡をたどる  ▶ 氷の上の近道を行く',
              '道路分岔了。◀ 跟着同伴的脚印  ▶ 走冰面上的捷径'],
     (-1, 0, -1, 2), (-3, -2, -4, 1)),
    ('Hands', ['손이 얼어붙습니다. ◀ 멈춰서 불을 피운다  ▶ 손을 비비며 걷는다',
               'Your hands go numb. ◀ Stop and light a fire   ▶ Rub them and keep walking',
               '手がかじかむ。◀ 止まって火をおこす  ▶ 手をこすりながら歩く',
               '双手冻僵了。◀ 停下来生火  ▶ 边搓手边走'],
     (2, 5, -2, 0), (-1, 3, 0, 1)),
    ('WhiteOut', ['앞이 하얗게 변합니다. ◀ 밧줄을 꼭 잡는다  ▶ 혼자 짐작으로 걷는다',
                  'A white-out. ◀ Hold on to the rope   ▶ Walk on alone and guess',
                  '視界が真っ白になる。◀ ロープをしっかり握る  ▶ 一人で勘を頼りに歩く',
                  '眼前一片白茫茫。◀ 紧紧抓住绳子  ▶ 独自凭感觉走'],
     (0, -1, 2, 1), (-1, -1, -5, 2)),
    ('Stream', ['얼어붙은 개울이 있습니다. ◀ 둑을 따라 돌아간다  ▶ 건너뛴다',
                'A frozen stream. ◀ Go round along the bank   ▶ Jump across',
                '凍った小川がある。◀ 岸に沿って回り道する  ▶ 跳び越える',
                '前面是结冰的小溪。◀ 沿着岸边绕过去  ▶ 跳过去'],
     (-2, -2, 0, 1), (-3, 0, 0, 2)),
    ('Night', ['밤이 됩니다. ◀ 눈 굴을 판다  ▶ 별빛을 따라 걷는다',
               'Night falls. ◀ Dig a snow shelter   ▶ March on by starlight',
               '夜になった。◀ 雪洞を掘る  ▶ 星明かりを頼りに歩く',
               '夜幕降临。◀ 挖个雪洞  ▶ 借着星光赶路'],
     (4, 2, -1, 0), (-4, -3, -2, 2)),
]
WEIGHTS = [20, 20, 15, 15, 15, 15, 0, 0, 0, 0]
GAUGES = (('Stamina', 'green', 'sun'), ('Heat', 'red', 'lamp'), ('Sense', 'blue', 'star'))
GAUGE_ZERO_Y, GAUGE_STEP = -3.3, 0.25


def sky(svg):
    w, h = svg.w, svg.h
    backdrop(svg, 'wall', floor=0.78)
    svg.add(rect(0, 0, w, h * 0.78, SKY, 0, opacity=0.55))
    svg.add(rect(0, h * 0.78, w, h * 0.22, SNOW_DARK, 0))
    for k in range(60):
        x, y = (k * 137) % int(w), (k * 71) % int(h * 0.8)
        svg.add(circle(x, y, 2 + k % 3, WHITE, opacity=0.55))


def walkers(svg):
    w, h = svg.w, svg.h
    ow = outline_width(w, h)
    ab.soft_shadow(svg, w / 2, h * 0.92, w * 0.42, h * 0.06)
    for k, cx in enumerate((0.2, 0.5, 0.8)):
        x = w * cx
        coat = (swatch('wood')[0], ACCENT['red'], ACCENT['blue'])[k]
        svg.add(rect(x - w * 0.09, h * 0.38, w * 0.18, h * 0.5, coat, w * 0.05, INK, ow))
        svg.add(circle(x, h * 0.26, w * 0.08, '#E8C8A8', INK, ow))
        svg.add(rect(x - w * 0.1, h * 0.14, w * 0.2, h * 0.08, SNOW_DARK, w * 0.03, INK, ow))
    svg.add(line([(w * 0.12, h * 0.55), (w * 0.88, h * 0.55)], INK, ow))


def case_picture(kind):
    def draw(svg):
        w, h = svg.w, svg.h
        ow = outline_width(w, h)
        svg.add(rect(ow, ow, w - 2 * ow, h - 2 * ow, SKY if kind != 'Night' else '#34425A', w * 0.05, INK, ow))
        svg.add(rect(ow, h * 0.62, w - 2 * ow, h * 0.38 - ow, SNOW, w * 0.05))
        cx, cy = w / 2, h * 0.45
        if kind == 'Wind':
            for k in range(4):
                y = h * (0.2 + 0.12 * k)
                svg.add(line([(w * 0.15, y), (w * 0.6, y - h * 0.04), (w * 0.85, y)], WHITE, ow * 1.5))
            svg.add(polygon([(w * 0.1, h * 0.7), (w * 0.25, h * 0.45), (w * 0.4, h * 0.7)], swatch('stone')[0], INK, ow))
        elif kind == 'Fork':
            svg.add(polygon([(w * 0.45, h), (w * 0.55, h), (w * 0.52, h * 0.62), (w * 0.48, h * 0.62)], SNOW_DARK))
            svg.add(line([(w * 0.5, h * 0.65), (w * 0.2, h * 0.4)], INK, ow), line([(w * 0.5, h * 0.65), (w * 0.8, h * 0.4)], INK, ow))
            svg.add(ellipse(w * 0.8, h * 0.45, w * 0.12, h * 0.06, '#BFD6EA', stroke=INK, sw=ow))
        elif kind == 'Hands':
            svg.add(symbol('hand', w * 0.35, cy, h * 0.5, WHITE), symbol('lamp', w * 0.68, cy, h * 0.45, ACCENT['orange']))
        elif kind == 'WhiteOut':
            svg.add(rect(ow, ow, w - 2 * ow, h - 2 * ow, WHITE, w * 0.05, opacity=0.75))
            svg.add(line([(w * 0.1, h * 0.7), (w * 0.5, h * 0.55), (w * 0.9, h * 0.62)], swatch('wood')[0], ow * 2))
        elif kind == 'Stream':
            svg.add(polygon([(w * 0.3, h * 0.62), (w * 0.7, h * 0.62), (w * 0.85, h), (w * 0.15, h)], '#BFD6EA', INK, ow))
            svg.add(line([(w * 0.45, h * 0.7), (w * 0.55, h * 0.85)], WHITE, ow))
        elif kind == 'Night':
            svg.add(symbol('moon', w * 0.75, h * 0.25, h * 0.3, ACCENT['yellow']))
            for k in range(5):
                svg.add(symbol('star', w * (0.15 + 0.1 * k), h * (0.15 + 0.05 * (k % 2)), h * 0.08, WHITE))
            svg.add(ellipse(w * 0.35, h * 0.66, w * 0.16, h * 0.12, SNOW_DARK, stroke=INK, sw=ow))
    return draw


def answer_button(sym):
    def draw(svg):
        w, h = svg.w, svg.h
        svg.add(rect(2, 2, w - 4, h - 4, ACCENT['orange'], h * 0.3, INK, outline_width(w, h)))
        svg.add(symbol(sym, w / 2, h / 2, h * 0.6, WHITE))
    return draw


def gauge_slot(svg):
    slot(svg, 'stone', radius=svg.w * 0.4)


def gauge_mark(color, sym):
    def draw(svg):
        cx, cy, r = disc(svg, color)
        svg.add(symbol(sym, cx, cy, r * 1.1, WHITE))
    return draw


def build():
    b = ab.Board('Mini_BlizzardEscape', 27500)
    game_id, routine_id, gauge_id, text_id = b.ids(), b.ids(), b.ids(), b.ids()
    mgc, cam = b.camera()
    objs = [cam, b.sprite('Backdrop', (0, 0, 2), (1280 / PX, 720 / PX), 'Backdrop', sky, order=-10)]
    group_id = b.ids()
    objs.append(b.sprite('Group', (0, 3.24, -0.2), (2.2, 1.5), 'Group', walkers, order=2, oid=group_id))

    cut_ids = []
    for kind, _, _, _ in CASES:
        oid = b.ids()
        cut_ids.append(oid)
        objs.append(b.sprite('Case' + kind, (0.6, 0.55, 0), (5.2, 2.9), 'Case' + kind, case_picture(kind), order=1, oid=oid))

    states = []
    for k, (name, color, sym) in enumerate(GAUGES):
        x = -7.4 + 1.1 * k
        mark_id = b.ids()
        objs.append(b.sprite(name + 'Slot', (x, GAUGE_ZERO_Y + 2.5, 0.1), (0.7, 5.8), 'GaugeSlot', gauge_slot, order=0))
        objs.append(b.sprite(name + 'Mark', (x, GAUGE_ZERO_Y, 0), (0.8, 0.8), name + 'Mark', gauge_mark(color, sym), order=3,
                             oid=mark_id))
        states.append({'maskObj': mark_id, 'offSet': GAUGE_STEP})

    # The answers are UI buttons, two a case; the question sits above them.
    btn_ids, ui = [], []
    for i in range(len(CASES)):
        for side, sym, x in (('Left', 'left', -230), ('Right', 'right', 230)):
            oid = b.ids()
            btn_ids.append(oid)
            path = b.picture('Answer' + side, (300 / PX, 84 / PX), answer_button(sym), natural=(300, 84))
            ui.append(b.node('Case%d%s' % (i, side), (0, 0, 0), [
                {'type': 'RectTransform', 'anchorMin': [0.5, 0], 'anchorMax': [0.5, 0], 'pivot': [0.5, 0.5],
                 'sizeDelta': [300, 84], 'anchoredPosition': [x + 60, 160]},
                {'type': 'Image', 'sprite': path, 'color': [1, 1, 1, 1]},
                {'type': 'Button', 'onClick': [{'target': routine_id, 'method': 'Btn%sClick' % side}]}], oid=oid))
    ui.insert(0, b.node('Question', (0, 0, 0), [
        {'type': 'RectTransform', 'anchorMin': [0.5, 0], 'anchorMax': [0.5, 0], 'pivot': [0.5, 0.5], 'sizeDelta': [900, 90],
         'anchoredPosition': [60, 250]},
        {'type': 'Text', 'id': text_id, 'text': '', 'fontSize': 26, 'alignment': 'MiddleCenter', 'color': [1, 1, 1, 1]}]))
    ui.insert(0, b.node('QuestionBand', (0, 0, 0), [
        {'type': 'RectTransform', 'anchorMin': [0.5, 0], 'anchorMax': [0.5, 0], 'pivot': [0.5, 0.5], 'sizeDelta': [940, 96],
         'anchoredPosition': [60, 250]},
        {'type': 'Image', 'color': [0.16, 0.14, 0.13, 0.7]}]))
    objs.append(b.node('AnswerCanvas', (0, 0, 0), [
        {'type': 'Canvas', 'sortingOrder': 20},
        {'type': 'CanvasScaler', 'referenceResolution': [1280, 720], 'matchWidthOrHeight': 0.5}], ui))

    select = []
    for i, (kind, texts, left, right) in enumerate(CASES):
        select.append({'caseText': texts, 'LeftBtnCount': 2 * i, 'Leftstamina': left[0], 'LeftbodyHeat': left[1],
                       'Leftsense': left[2], 'Leftdistance': left[3], 'RightBtnCount': 2 * i + 1, 'Rightstamina': right[0],
                       'RightbodyHeat': right[1], 'Rightsense': right[2], 'Rightdistance': right[3], 'CutCount': i})
    routine = {'type': 'EscapeRoutineInfo', 'id': routine_id, 'selectList': select, 'btnObjs': btn_ids, 'cutCases': cut_ids,
               'caseLuckNum': WEIGHTS, 'stateInfo': gauge_id, 'text': text_id,
               'btnSound': {'sound': 'Sound/SFX/click', 'volume': 1}, 'engine': game_id, 'group': group_id,
               'clearDistance': 8}
    objs.insert(1, b.node('Escape', (0, 0, 0), [routine,
                                                 {'type': 'StateGaugeCheck', 'id': gauge_id, 'states': states, 'routine': routine_id}]))
    game = {'type': 'Mini_BlizzardEscape', 'id': game_id, 'key': 'Mini_BlizzardEscape', 'OnExitButton': True,
            'OnCheckButton': False, 'minigameCamera': mgc, 'routine': routine_id,
            'startDialogueKey': 'Mini_BlizzardEscape_Start', 'startAssetName': 'MiniGames'}
    for event in ('stamina', 'heat', 'sense', 'groupEnd'):
        game[event + 'DialogueKey'] = 'Mini_BlizzardEscape_' + event[0].upper() + event[1:]
        game[event + 'DialogueName'] = 'MiniGames'
    root = {'id': b.ids(), 'name': 'Mini_BlizzardEscape', 'components': [game], 'children': objs}
    b.write('The blizzard escape: each turn a case asks a question with two answers; an answer moves the three gauges '
            '(stamina, body heat, sense), the distance and the walking group. Walk the clear distance without an empty '
            'gauge or losing the group. Built by scripts/art/blizzard_escape.py.', root)


if __name__ == '__main__':
    build()
