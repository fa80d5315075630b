/*
 * Tracks which numbered keys hang on which binder. Releasing a key over a free slot takes the
 * slot, adds the number to the binder's keyList and, on the key's first hanging, has the KeyMaker
 * lay a fresh copy in the supply; pressing a hung key undoes the slot and the number. The slot's
 * SnapEnable (true while free) and the keyList are the shared state and must change together. Each
 * change of the list recomputes IsCorrect, which the board checks across its binders.
 */
#include "minigames/placement/cards/Mini_KeyBinding.h"

#include <algorithm>

#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/DragObject.h"
#include "minigames/framework/PieceSound.h"

ENG_REGISTER_COMPONENT(KeyBinder, eng::Component).Method("ResetBinder", &KeyBinder::ResetBinder);
ENG_REGISTER_COMPONENT(KeyMaker, eng::Component);
ENG_REGISTER_COMPONENT(GameKey, eng::Component)
    .Method("PressEvent", &GameKey::PressEvent)
    .Method("EndEvent", &GameKey::EndEvent)
    .Method("ResetKey", &GameKey::ResetKey);
ENG_REGISTER_COMPONENT(Mini_KeyBinding, MiniGame);

void KeyBinder::OnCreate() {
    SnapObjects.clear();
    for (size_t i = 0; i < transform().ChildCount(); ++i) {
        eng::Object* child = transform().Child(i);
        // Slots are looked for among direct children only, and one that is inactive at this moment
        // is left out.
        if (!child->ActiveSelf()) continue;
        if (auto* s = child->GetComponent<SnapObject>()) SnapObjects.emplace_back(s);
    }
    source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
    ResetBinder();
}

void KeyBinder::ResetBinder() {
    // Set directly, not through CheckCorrect, which would give true for a binder with an empty
    // correctKeyList.
    IsCorrect = false;
    keyList.clear();
    for (auto& s : SnapObjects)
        if (s) s->SnapEnable = true;
}

bool KeyBinder::IsInKey(int number) const { return std::find(keyList.begin(), keyList.end(), number) != keyList.end(); }

void KeyBinder::AddNumber(int number) {
    keyList.push_back(number);
    CheckCorrect();
    SoundOn();
}

void KeyBinder::DelNumber(int number) {
    // Erases one entry at most and ignores a number that is not there, so a second removal of the
    // same key does no harm.
    if (auto it = std::find(keyList.begin(), keyList.end(), number); it != keyList.end()) keyList.erase(it);
    CheckCorrect();
}

void KeyBinder::CheckCorrect() {
    // Order plays no part and other numbers are not looked at: a correctKeyList of 1, 3 is met by
    // 3, 1 and also by 3, 5, 1.
    IsCorrect = std::all_of(correctKeyList.begin(), correctKeyList.end(), [&](int n) { return IsInKey(n); });
}

void KeyBinder::SoundOn() { PlayPieceSound(keySound, source_.get()); }

GameKey* KeyMaker::MakeKey(const std::string& image, int number, eng::Vec3 pos, eng::Object* parent) {
    eng::Object* source = objGameKey.get();
    if (!source) {
        eng::log::Warn("KeyMaker {}: no key template; no key made", object().name);
        return nullptr;
    }
    eng::Object* copy = eng::Instantiate(*source, parent);
    if (!copy) return nullptr;
    copy->transform().SetPosition(pos);
    copy->transform().SetRotation({});
    // An active template's copy was created where the template lay: its pieces' origins move with it.
    if (auto* d = copy->GetComponent<DragObject>()) d->originPos = pos;
    if (auto* s = copy->GetComponent<SnapObject>()) s->originPos = pos;
    auto* key = copy->GetComponent<GameKey>();
    // Switched on only after it is placed, so the copy of an inactive template never shows at the
    // template's position.
    copy->SetActive(true);
    if (!key) {
        eng::log::Warn("KeyMaker {}: the key template has no GameKey", object().name);
        return nullptr;
    }
    key->Use = false;
    key->SetKeyInfo(image, number);
    return key;
}

void GameKey::OnCreate() {
    snapObject = eng::Ref<SnapObject>(GetComponent<SnapObject>());
    if (!snapObject) eng::log::Warn("GameKey {}: no SnapObject; it never hangs", object().name);
    // Remembered so that a key placed in the scene can pass its own picture on to its replacement
    // in MakeAtSupply.
    if (auto* r = GetComponent<eng::SpriteRenderer>()) keyImage = r->sprite;
    originScale = transform().localScale;
}

void GameKey::SetKeyInfo(const std::string& image, int number) {
    if (auto* r = GetComponent<eng::SpriteRenderer>()) r->sprite = image;
    keyImage = image;
    keyNumber = number;
    object().name = "GameKey" + std::to_string(number);
}

// A used key already has a replacement in the supply and is destroyed; an unused one is the supply
// key, so it goes home at its first scale.
void GameKey::ResetKey() {
    if (Use) {
        Use = false;
        eng::Destroy(&object());
        return;
    }
    transform().localScale = originScale;
    if (auto* d = GetComponent<DragObject>()) d->BackToOriginPos();
    if (snapObject) snapObject->IsSnap = false;
}

SnapObject* GameKey::TouchedSlot(bool enabled) const {
    SnapObject* own = snapObject.get();
    if (!own) return nullptr;
    for (auto& ref : own->colList) {
        eng::Collider3D* c = ref.get();
        // A lost collider ref is treated like one without an entry, and find() adds nothing to
        // snapList.
        auto it = c ? own->snapList.find(c) : own->snapList.end();
        if (it == own->snapList.end() || !it->second) continue;
        own->SelectRealSnap(c);
        eng::Collider3D* target = own->SnapTarget(c);
        eng::Object* holder = target ? target->transform().Parent() : nullptr;
        SnapObject* slot = holder ? holder->GetComponent<SnapObject>() : nullptr;
        // A slot in the wrong state does not end the search, as a later collider may touch another
        // slot.
        if (slot && slot->SnapEnable == enabled) return slot;
    }
    return nullptr;
}

void GameKey::MakeAtSupply() {
    eng::Object* parent = transform().Parent();
    KeyMaker* maker = parent ? parent->GetComponent<KeyMaker>() : nullptr;
    if (!maker) {
        eng::log::Warn("GameKey {}: no KeyMaker on its parent; the supply is not refilled", object().name);
        return;
    }
    auto* d = GetComponent<DragObject>();
    // The drag origin is the supply spot. The key itself has been dragged to a binder by now, so
    // its current position is only the fallback.
    maker->MakeKey(keyImage, keyNumber, d ? d->GetOriginPos() : transform().Position(), parent);
}

void GameKey::PressEvent() {
    if (ChangeScale) transform().localScale = toScale;
    if (SnapObject* slot = TouchedSlot(false)) {
        // The ref is set by EndEvent, so a key that was never hung has no binder to take its
        // number from.
        if (SnapKeyBinder) SnapKeyBinder->DelNumber(keyNumber);
        slot->SnapEnable = true;
    }
}

void GameKey::EndEvent() {
    SnapObject* slot = TouchedSlot(true);
    if (!slot) {
        // A hung key dropped away from a free slot is thrown away; its replacement has been in the
        // supply since it was first hung.
        if (Use) {
            if (SnapKeyBinder) SnapKeyBinder->DelNumber(keyNumber);
            eng::Destroy(&object());
        } else if (ChangeScale) {
            transform().localScale = originScale;
        }
        return;
    }
    eng::Object* holder = slot->transform().Parent();
    KeyBinder* binder = holder ? holder->GetComponent<KeyBinder>() : nullptr;
    if (!binder) {
        eng::log::Warn("GameKey {}: slot {} belongs to no binder", object().name, slot->object().name);
        return;
    }
    SnapKeyBinder = eng::Ref<KeyBinder>(binder);
    // Tested before the slot is taken, so the slot stays free and keyList holds a number once at
    // most.
    if (binder->IsInKey(keyNumber)) {
        // Already there: a fresh key goes to the supply in place of this one.
        MakeAtSupply();
        eng::Destroy(&object());
        return;
    }
    slot->SnapEnable = false;
    binder->AddNumber(keyNumber);
    // Must come before Use is set: only the first hanging refills the supply, and a key moved to
    // another slot adds no second copy.
    if (!Use) MakeAtSupply();
    Use = true;
}

void Mini_KeyBinding::OnFirstFrame() {
    KeyBinders.clear();
    for (KeyBinder* b : object().GetComponentsInChildren<KeyBinder>()) KeyBinders.emplace_back(b);
    Init();
}

void Mini_KeyBinding::Init() {
    BoardCheck check(*this);
    check.AtLeast("key binders", KeyBinders.size(), 1);
    for (auto& b : KeyBinders)
        check.AtLeast("slots of binder " + b->object().name, b->SnapObjects.size(), 1);
    check.Done();
    GameClear = GameSaved = false;
    ResetMiniGame();
    FinishInit();
}

void Mini_KeyBinding::OnEnable() {
    if (IsFirstEnable) ResetMiniGame();
    MiniGame::OnEnable();
}

void Mini_KeyBinding::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    // ResetKey neither frees slots nor takes numbers off, so the binders have to be emptied here.
    for (auto& b : KeyBinders)
        if (b) b->ResetBinder();
    for (GameKey* k : object().GetComponentsInChildren<GameKey>(true))
        if (k->object().ActiveSelf() && !k->object().IsDestroying()) k->ResetKey();
    GameClear = false;
}

void Mini_KeyBinding::CheckGameClear() {
    // all_of is true for an empty list, which is why Init asks for at least one binder; a lost ref
    // counts as not correct.
    FinishCheck(std::all_of(KeyBinders.begin(), KeyBinders.end(), [](const auto& b) { return b && b->IsCorrect; }));
}
