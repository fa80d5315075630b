/*
 * Lets a cookie act as a brush: dropping it on a slot copies its sprite and sets the slot's
 * verdict. Slots raise and lower a contact count on each cookie, and the cookie's physics step
 * reads that count to decide whether to fly home. The slot's stay handler does the placing, once
 * the cookie is no longer held.
 */
#include "minigames/placement/tokens/CookieGame.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(CookieClickCheck, eng::Component).Method("ResetValue", &CookieClickCheck::ResetValue);
ENG_REGISTER_COMPONENT(CookieCollisionCheck, eng::Component)
    .Method("SoundOn", &CookieCollisionCheck::SoundOn)
    .Method("ResetValue", &CookieCollisionCheck::ResetValue);
ENG_REGISTER_COMPONENT(Mini_CookieGame, MiniGame);

namespace {
// A dragged cookie gets the higher sorting order, resting ones the lower.
constexpr int kHeldOrder = 5;
constexpr int kRestOrder = 4;

void SetOrder(eng::Component& piece, int order) {
    if (auto* r = piece.GetComponent<eng::SpriteRenderer>()) r->sortingOrder = order;
}
}  // namespace

void CookieClickCheck::OnCreate() {
    originPos = transform().Position();
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    collisionCount = 0;
}

void CookieClickCheck::GoHome() { transform().SetPosition(originPos); }

void CookieClickCheck::OnPhysicsStep() {
    if (!link.Live()) return;
    if (Held(drag)) {
        SetOrder(*this, kHeldOrder);
    } else if (collisionCount == 0) {
        GoHome();
        SetOrder(*this, kRestOrder);
    }
}

void CookieClickCheck::ResetValue() {
    collisionCount = 0;
    GoHome();
    SetOrder(*this, kRestOrder);
}

void CookieCollisionCheck::OnCreate() {
    cookieSprite = eng::Ref<eng::SpriteRenderer>(GetComponent<eng::SpriteRenderer>());
    // Kept before any cookie changes the sprite, since ResetValue restores the slot from it.
    if (cookieSprite) emptySprite_ = cookieSprite->sprite;
    source_ = OwnSource(object());
}

void CookieCollisionCheck::OnContactEnter3D(const eng::Contact3D& c) {
    if (auto* cookie = PieceOf<CookieClickCheck>(c)) {
        ++cookie->collisionCount;
        counted_.emplace_back(cookie);
    }
}

namespace {
void Uncount(CookieClickCheck& cookie) {
    // Placing or resetting a cookie zeroes its count while a slot may still list it, so a later
    // exit must not take it below 0.
    if (cookie.collisionCount > 0) --cookie.collisionCount;
}
}  // namespace

void CookieCollisionCheck::OnContactExit3D(const eng::Contact3D& c) {
    auto* cookie = PieceOf<CookieClickCheck>(c);
    if (!cookie) return;
    auto it = std::find_if(counted_.begin(), counted_.end(), [&](const auto& r) { return r.get() == cookie; });
    // An exit with no entry was already taken back, for example by OnDisable, and must not be
    // subtracted twice.
    if (it == counted_.end()) return;
    counted_.erase(it);
    Uncount(*cookie);
}

void CookieCollisionCheck::OnDisable() {
    for (auto& r : counted_)
        if (r) Uncount(*r);
    counted_.clear();
}

void CookieCollisionCheck::OnContactStay3D(const eng::Contact3D& c) {
    if (!link.Live()) return;
    CookieClickCheck* cookie = PieceOf<CookieClickCheck>(c);
    if (!cookie || Held(cookie->drag)) return;
    if (cookieSprite)
        if (auto* shown = cookie->GetComponent<eng::SpriteRenderer>()) cookieSprite->sprite = shown->sprite;
    cookie->GoHome();
    // With the count at 0 the cookie's next step restores its resting order.
    cookie->collisionCount = 0;
    // The latest cookie decides: with answerNum 3, cookie 3 gives true and a following cookie 1
    // gives false again.
    clearCheck = answerNum == cookie->cookieNum;
    // Stay events repeat, so the sound plays for the first placing only, until ResetValue.
    if (!soundCheck) {
        SoundOn();
        soundCheck = true;
    }
}

void CookieCollisionCheck::SoundOn() { PlayPieceSound(cookieSound, source_.get()); }

void CookieCollisionCheck::ResetValue() {
    if (cookieSprite) cookieSprite->sprite = emptySprite_;
    clearCheck = soundCheck = false;
}
