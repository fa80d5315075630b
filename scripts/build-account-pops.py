#!/usr/bin/env python3
"""Builds the five account pop-ups of the HUD scene (the account offer, the
log-in pop-up with its pages, the signed-in account, the data comparison and
the password reset) and writes them into assets/Scenes/HUDNew.scene.json in
place of the entries of the same ids; the rest of the file is left as it is.

    python3 scripts/build-account-pops.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "assets", "Scenes", "HUDNew.scene.json")

PAPER = [0.96, 0.94, 0.88, 1]
INK = [0.1, 0.1, 0.12, 1]
SOFT_INK = [0.2, 0.2, 0.24, 1]
ORANGE = [0.72, 0.33, 0.12, 1]
SLATE = [0.3, 0.36, 0.44, 1]
WHITE = [1, 1, 1, 1]
FIELD = [1, 1, 1, 1]
COVER = [0.96, 0.94, 0.88, 0.94]
ALERT = [0.62, 0.16, 0.14, 1]

_next_id = [31000]


def new_id():
    _next_id[0] += 1
    return _next_id[0]


def rect(size, pos, anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def fill(inset=(0, 0), pos=(0, 0)):
    """A rect that fills its parent less `inset` (x, y) in total."""
    return rect([-inset[0], -inset[1]], pos, (0, 0), (0.5, 0.5), (1, 1))


def text(value="", size=26, color=SOFT_INK, align="MiddleCenter", key=None, best_fit=True):
    c = [{"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "catchTouches": False}]
    if best_fit:
        c[0].update({"bestFit": True, "minSize": 16, "maxSize": size})
    if key:
        c.append({"type": "LocalizedText", "key": key})
    return c


def label(name, size, pos, key=None, font=26, color=SOFT_INK, align="MiddleCenter", obj_id=None):
    o = {"name": name, "components": [rect(size, pos)] + text(size=font, color=color, align=align, key=key)}
    if obj_id:
        o["id"] = obj_id
    return o


def button(name, pos, target, method, key, size=(240, 64), color=ORANGE, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"name": name, "components": [rect(size, pos, anchor, pivot), {"type": "Image", "color": color},
                                          {"type": "Button", "onClick": [{"target": target, "method": method}]}],
            "children": [{"name": "Label", "components": [fill((16, 8))] + text(size=24, color=WHITE, key=key)}]}


def field(name, pos, password, obj_id, size=(480, 60)):
    text_id = new_id()
    return {"name": name, "components": [
        rect(size, pos), {"type": "Image", "color": FIELD},
        {"type": "TextField", "id": obj_id, "password": password, "characterLimit": 64 if not password else 32,
         "textComponent": text_id}],
        "children": [{"name": "Text", "components": [fill((24, 8))] + [
            {"type": "Text", "id": text_id, "text": "", "fontSize": 26, "alignment": "MiddleLeft", "color": INK,
             "catchTouches": False, "richText": False, "bestFit": True, "minSize": 14, "maxSize": 26, "wordWrap": False}]}]}


def field_row(prefix, y, key, password, field_id):
    return [label(prefix + "Label", (200, 56), (-330, y), key=key, align="MiddleRight"),
            field(prefix + "Field", (130, y), password, field_id)]


def page(name, obj_id, children, active=True):
    return {"id": obj_id, "name": name, "active": active, "components": [fill((40, 190), (0, 5))],
            "children": children}


def overlay(name, obj_id, children, color=COVER, catch=True):
    return {"id": obj_id, "name": name, "active": False,
            "components": [fill(), {"type": "Image", "color": color, "catchTouches": catch}], "children": children}


def panel(obj_id, name, size, components, children, title_key):
    return {"id": obj_id, "name": name,
            "components": [rect(size, (0, 0)), {"type": "Image", "color": PAPER, "catchTouches": True}] + components,
            "children": [{"name": "Title", "components": [rect((0, 80), (0, -16), (0, 1), (0.5, 1), (1, 1))] +
                          text(size=34, color=INK, key=title_key, best_fit=False)}] + children}


def account_pop():
    pop, message = 1230, new_id()
    return panel(123, "AccountPop", (760, 440),
                 [{"type": "AccountPop", "id": pop, "uiMessage": message, "LocalText": "AccountMessage"}],
                 [{"id": message, "name": "Body", "components": [fill((60, 220), (0, 10))] + text()},
                  button("Login", (-250, 24), pop, "LoginBtnClick", "UI_Account_Login", (220, 64), ORANGE, (0.5, 0), (0.5, 0)),
                  button("Guest", (0, 24), pop, "GuestBtnClick", "UI_Account_Guest", (220, 64), SLATE, (0.5, 0), (0.5, 0)),
                  button("Close", (250, 24), pop, "ClosePopUp", "UI_Close", (220, 64), SLATE, (0.5, 0), (0.5, 0))],
                 "UI_Account_Title")


def login_pop():
    pop = 1240
    ids = {k: new_id() for k in ["loginEmail", "loginPass", "signEmail", "signPass", "loginPage", "signPage",
                                 "signCheck", "loginCheck", "notice", "sync", "emailAddress", "loginEmailAddress",
                                 "loginErr", "signErr", "signInText", "signNotice"]}
    login_page = page("LoginPage", ids["loginPage"],
                      field_row("Email", 140, "UI_Account_Email", False, ids["loginEmail"]) +
                      field_row("Pass", 60, "UI_Account_Password", True, ids["loginPass"]) +
                      [button("Login", (-140, -30), pop, "LoginBtnClick", "UI_Account_Login", (260, 64)),
                       button("SignUp", (140, -30), pop, "SigninNoticeBtnClick", "UI_Account_SignUp", (260, 64), SLATE),
                       button("Forgot", (-140, -110), pop, "PasswordResetBtnClick", "UI_Account_ForgotPassword", (260, 64), SLATE),
                       button("Guest", (140, -110), pop, "GuestPlay", "UI_Account_Guest", (260, 64), SLATE)])
    notice = page("SignNotice", ids["notice"],
                  [{"id": ids["signNotice"], "name": "Notice", "components": [rect((760, 200), (0, 70))] + text()},
                   button("Next", (140, -100), pop, "SigninPageBtnClick", "UI_Next", (260, 64)),
                   button("Back", (-140, -100), pop, "LoginPageBtnClick", "UI_Back", (260, 64), SLATE)], False)
    sign_page = page("SigninPage", ids["signPage"],
                     [{"id": ids["signInText"], "name": "SignInText", "components": [rect((760, 60), (0, 170))] + text(size=24)}] +
                     field_row("Email", 95, "UI_Account_Email", False, ids["signEmail"]) +
                     field_row("Pass", 15, "UI_Account_Password", True, ids["signPass"]) +
                     [button("SignUp", (140, -90), pop, "SigninBtnClick", "UI_Account_SignUp", (260, 64)),
                      button("Back", (-140, -90), pop, "LoginPageBtnClick", "UI_Back", (260, 64), SLATE)], False)
    sign_check = page("SignCheckPage", ids["signCheck"],
                      [label("Done", (760, 110), (0, 110), key="UI_Account_SignUpDone"),
                       label("Address", (760, 60), (0, 20), font=26, color=INK, obj_id=ids["emailAddress"]),
                       button("Ok", (0, -90), pop, "LoginPageBtnClick", "UI_Account_Login", (260, 64))], False)
    login_check = page("LoginCheckPage", ids["loginCheck"],
                       [label("Done", (760, 110), (0, 110), key="UI_Account_LoginDone"),
                        label("Address", (760, 60), (0, 20), font=26, color=INK, obj_id=ids["loginEmailAddress"]),
                        button("Ok", (0, -90), pop, "ClosePopUp", "UI_OK", (260, 64))], False)
    # Opaque: the page under a running request is not to be read or tapped.
    sync = overlay("Sync", ids["sync"], [label("Busy", (600, 80), (0, 0), key="UI_Account_Busy", font=30, color=INK)],
                   color=PAPER)

    def error(name, obj_id, key, method):
        return overlay(name, obj_id, [
            {"name": "Box", "components": [rect((640, 260), (0, 0)), {"type": "Image", "color": ALERT, "catchTouches": True}],
             "children": [{"name": "Message", "components": [fill((48, 120), (0, 40))] + text(color=WHITE, key=key)},
                          button("Ok", (0, 24), pop, method, "UI_OK", (220, 60), SLATE, (0.5, 0), (0.5, 0))]}],
            color=PAPER)

    children = [login_page, notice, sign_page, sign_check, login_check,
                button("Close", (0, 24), pop, "ClosePopUp", "UI_Close", (240, 64), SLATE, (0.5, 0), (0.5, 0)),
                sync, error("LoginErr", ids["loginErr"], "UI_Account_LoginError", "CloseLoginErr"),
                error("SignErr", ids["signErr"], "UI_Account_SignUpError", "CloseSignErr")]
    comp = {"type": "LoginPop", "id": pop,
            "uiLoginEmail": ids["loginEmail"], "uiLoginPass": ids["loginPass"],
            "uiSigninEmail": ids["signEmail"], "uiSigninPass": ids["signPass"],
            "objLoginPage": ids["loginPage"], "objSigninPage": ids["signPage"], "objSignCheckPage": ids["signCheck"],
            "objLoginCheckPage": ids["loginCheck"], "objSignNotice": ids["notice"], "objSync": ids["sync"],
            "uiEmailAddress": ids["emailAddress"], "uiLoginEmailAddress": ids["loginEmailAddress"],
            "objLoginErr": ids["loginErr"], "objSignErr": ids["signErr"],
            "signInText": ids["signInText"], "LocalText1": "AccountSignUpText",
            "signNotice": ids["signNotice"], "LocalText2": "AccountSignUpNotice"}
    return panel(124, "LoginPop", (960, 600), [comp], children, "UI_Account_Login")


def account_check_pop():
    pop, email = 1250, 1251
    return panel(125, "AccountCheckPop", (760, 440), [{"type": "AccountCheckPop", "id": pop, "uiEmail": email}],
                 [{"id": email, "name": "Email", "components": [fill((60, 220), (0, 10))] + text(color=INK)},
                  button("Close", (0, 24), pop, "ClosePopUp", "UI_Close", (220, 64), SLATE, (0.5, 0), (0.5, 0))],
                 "UI_Account_Current")


def data_compare_pop():
    pop = 1260
    ids = {k: new_id() for k in ["notice", "toLocal", "toCloud"]}
    notice = {"id": ids["notice"], "name": "Notice", "components": [fill()], "children": [
        label("Message", (760, 150), (0, 50), key="UI_DataCompare_Notice"),
        button("CloudToLocal", (-260, 24), pop, "DBToLocal_N_BtnClick", "UI_DataCompare_CloudToLocal", (240, 64), ORANGE, (0.5, 0), (0.5, 0)),
        button("LocalToCloud", (0, 24), pop, "LocalToDB_N_BtnClick", "UI_DataCompare_LocalToCloud", (240, 64), ORANGE, (0.5, 0), (0.5, 0)),
        button("Close", (260, 24), pop, "ClosePopUp", "UI_Close", (240, 64), SLATE, (0.5, 0), (0.5, 0))]}

    def confirm(name, obj_id, key, method):
        return overlay(name, obj_id, [
            label("Message", (760, 150), (0, 50), key=key),
            button("Yes", (-140, 24), pop, method, "UI_Yes", (240, 64), ORANGE, (0.5, 0), (0.5, 0)),
            button("Back", (140, 24), pop, "PrevToNoticeBtnClick", "UI_Back", (240, 64), SLATE, (0.5, 0), (0.5, 0))],
            color=PAPER)

    return panel(126, "DataComparePop", (840, 460),
                 [{"type": "DataComparePop", "id": pop, "objLoginNotice": ids["notice"],
                   "objDBToLocalNotice": ids["toLocal"], "objLocalToDBNotice": ids["toCloud"]}],
                 [notice, confirm("DBToLocalNotice", ids["toLocal"], "UI_DataCompare_ConfirmCloudToLocal", "DBToLocalBtnClick"),
                  confirm("LocalToDBNotice", ids["toCloud"], "UI_DataCompare_ConfirmLocalToCloud", "LocalToDBBtnClick")],
                 "UI_DataCompare_Title")


def password_reset_pop():
    pop = 1280
    ids = {k: new_id() for k in ["send", "sent", "failed", "field"]}

    def result(name, obj_id, key):
        return {"id": obj_id, "name": name, "active": False, "components": [fill((40, 190), (0, 5))],
                "children": [label("Message", (680, 150), (0, 20), key=key)]}

    send = {"id": ids["send"], "name": "SendForm", "components": [fill((40, 190), (0, 5))], "children":
            field_row("Email", 50, "UI_Account_Email", False, ids["field"]) +
            [button("Send", (0, -45), pop, "ResetEmailBtnClick", "UI_Password_Send", (260, 64))]}
    return panel(128, "PasswordReset", (760, 440), [{"type": "PasswordResetPop", "id": pop, "objSendForm": ids["send"],
                                                     "objCheckForm": ids["sent"], "objFailForm": ids["failed"],
                                                     "uiResetEmail": ids["field"]}],
                 [send, result("CheckForm", ids["sent"], "UI_Password_Sent"),
                  result("FailForm", ids["failed"], "UI_Password_Failed"),
                  button("Close", (0, 24), pop, "ClosePopUp", "UI_Close", (220, 64), SLATE, (0.5, 0), (0.5, 0))],
                 "UI_Password_Title")


def all_ids(o, out):
    if isinstance(o, dict):
        if "id" in o:
            out.append(o["id"])
        for v in o.values():
            all_ids(v, out)
    elif isinstance(o, list):
        for v in o:
            all_ids(v, out)


def main():
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    built = {o["id"]: o for o in [account_pop(), login_pop(), account_check_pop(), data_compare_pop(), password_reset_pop()]}
    layer = scene["objects"][0]["children"]
    for i, o in enumerate(layer):
        if o.get("id") in built:
            layer[i] = built[o["id"]]
    ids = []
    all_ids(scene, ids)
    dup = {i for i in ids if ids.count(i) > 1}
    assert not dup, f"ids used twice: {sorted(dup)}"
    with open(SCENE, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=1) + "\n")


if __name__ == "__main__":
    main()
