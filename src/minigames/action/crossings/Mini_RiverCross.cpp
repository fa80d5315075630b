/*
 * Holds the river board together: it collects the passengers, resets them and the boat, tests for
 * the win and shows on the arrow whether the boat may leave. The boat calls back into it for the
 * arrow, the input switch and the win test after a crossing. Init has to run first, as the win
 * test goes over the list it fills.
 */
#include "minigames/action/crossings/Mini_RiverCross.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

ENG_REGISTER_COMPONENT(Mini_RiverCross, MiniGame)
    .Method("OnArrow", &Mini_RiverCross::OnArrow)
    .Method("OffArrow", &Mini_RiverCross::OffArrow);

void Mini_RiverCross::Init() {
    massMoveObjects.clear();
    for (MassMoveObject* m : object().GetComponentsInChildren<MassMoveObject>(true)) massMoveObjects.emplace_back(m);
    for (auto& m : massMoveObjects)
        if (m) m->ResetMassMoveObject();
    if (boatObject) boatObject->ResetBoat();
    else eng::log::Warn("river crossing {}: no boat is set", key);
    FinishInit();
}

void Mini_RiverCross::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    for (auto& m : massMoveObjects)
        if (m) m->ResetMassMoveObject();
    if (boatObject) boatObject->ResetBoat();
    GameClear = false;
}

// Fixed passengers are left out, so one that stays with the boat cannot block the win. With no
// movable passenger listed, the test passes.
void Mini_RiverCross::CheckGameClear() {
    bool anyRight = false;
    for (auto& m : massMoveObjects)
        if (m && !m->IsFixed && m->riverSide == ERiverSide::Right) anyRight = true;
    FinishCheck(!anyRight);
}

void Mini_RiverCross::SetMinigameInput(bool set) {
    if (minigameCamera) minigameCamera->SetMiniGameInput(set);
}

// Hue and saturation are kept from the current colour and only the value is replaced, so the arrow
// can go from 0.5 back to 1.
void Mini_RiverCross::ArrowBrightness(float value) {
    if (!objArrow) return;
    if (auto* sr = objArrow->GetComponent<eng::SpriteRenderer>()) {
        const eng::Vec3 hsv = eng::RGBToHSV(sr->color);
        sr->color = eng::HSVToRGB(hsv.x, hsv.y, value, 1);
    }
}

void Mini_RiverCross::OnArrow() {
    ArrowBrightness(1);
    if (objArrow)
        if (auto* t = objArrow->GetComponent<eng::TweenAnimation>()) t->Restart();
}

void Mini_RiverCross::OffArrow() {
    ArrowBrightness(0.5f);
    if (objArrow)
        if (auto* t = objArrow->GetComponent<eng::TweenAnimation>()) t->Pause();
}

void Mini_RiverCross::SwitchArrow(ERiverSide side) {
    if (!objArrow) return;
    if (auto* sr = objArrow->GetComponent<eng::SpriteRenderer>()) sr->flipX = side == ERiverSide::Right;
}
