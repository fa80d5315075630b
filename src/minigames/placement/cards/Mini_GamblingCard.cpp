/*
 * Each CardPlace pulls in a released card that lies within reach and keeps its text. When the
 * board is checked, CardCalculation collects those texts in the order of its cardList, has them
 * evaluated and sends the result to the digit display. A high enough value raises clearCheck,
 * which the board passes on to FinishCheck. Init must run first: it gathers the cards and places
 * and records where each card starts.
 */
#include "minigames/placement/cards/Mini_GamblingCard.h"

#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/cards/CardExpression.h"

ENG_REGISTER_COMPONENT(CardMove, eng::Component);
ENG_REGISTER_COMPONENT(CardPlace, eng::Component);
ENG_REGISTER_COMPONENT(NumberSpriteSet, eng::Component)
    .Method("ResetNumber", &NumberSpriteSet::ResetNumber)
    .Method("SetNumber", &NumberSpriteSet::SetNumber);
ENG_REGISTER_COMPONENT(CardCalculation, eng::Component).Method("CalculationList", &CardCalculation::CalculationList);
ENG_REGISTER_COMPONENT(Mini_GamblingCard, MiniGame);

void CardMove::Init() {
    // World position at setup, where ResetValue returns the card.
    oringPos = transform().Position();
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    if (!drag) eng::log::Warn("CardMove {}: no DragObject", object().name);
}

void CardMove::ResetValue() { transform().SetPosition(oringPos); }

void CardPlace::Init() {
    obj = {};
    snapCheck = soundCheck = false;
    cards.clear();
    if (eng::Object* parent = cardObj.get())
        for (CardMove* c : parent->GetComponentsInChildren<CardMove>()) cards.emplace_back(c);
    else
        eng::log::Warn("CardPlace {}: no card parent", object().name);
    // Looked up once and kept when Init runs again.
    if (!source_) source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
    inited_ = true;
}

// numStr is left as it is; CalculationList reads it only when obj is set, so the old text does no
// harm.
void CardPlace::ResetValue() {
    obj = {};
    snapCheck = soundCheck = false;
}

void CardPlace::SoundOn() { PlayPieceSound(snapSound, source_.get()); }

void CardPlace::OnFrame() {
    if (!inited_) return;
    // Worked out anew each frame, so a place empties itself as soon as its card is picked up or
    // moved away.
    snapCheck = false;
    const eng::Vec3 here = transform().Position();
    // Every card in reach is pulled in; the last one in order is the one recorded.
    for (auto& ref : cards) {
        CardMove* c = ref.get();
        // A held card is left to the pointer, or it could not be dragged off the place. A distance
        // of exactly kReach still snaps.
        if (!c || c->Held() || eng::Vec3::Distance(c->transform().Position(), here) > kReach) continue;
        c->transform().SetPosition(here);
        obj = ref;
        numStr = c->numStr;
        snapCheck = true;
        // A resting card is found again on each frame; this flag limits the sound to once until
        // the place has been empty for a frame.
        if (!soundCheck) {
            SoundOn();
            soundCheck = true;
        }
    }
    if (!snapCheck) {
        soundCheck = false;
        obj = {};
        numStr.clear();
    }
}

void NumberSpriteSet::Show(eng::SpriteRenderer* r, int digit, size_t slot) {
    if (!r) {
        // -1 marks a slot that has no renderer and so shows no digit.
        shown_[slot] = -1;
        return;
    }
    shown_[slot] = digit;
    // The board's load check asks for ten pictures; an index past them draws the placeholder.
    r->sprite = static_cast<size_t>(digit) < numberImage.size() ? numberImage[digit] : std::string();
}

void NumberSpriteSet::ResetNumber() { SetNumber(0); }

void NumberSpriteSet::SetNumber(int sum) {
    // Leading zeros are drawn: 7 shows as 0007.
    const std::vector<int> d = DisplayDigits(sum);
    Show(renderer1000.get(), d[0], 0);
    Show(renderer100.get(), d[1], 1);
    Show(renderer10.get(), d[2], 2);
    Show(renderer1.get(), d[3], 3);
}

void CardCalculation::ResetValue() {
    calNumber = 0;
    // CalculationList raises this flag but never lowers it, so a new attempt depends on this line.
    clearCheck = false;
    sumSet1.clear(), sumSet2.clear(), sumSet3.clear();
    if (numSet) numSet->ResetNumber();
}

void CardCalculation::CalculationList() {
    std::vector<std::optional<std::string>> texts;
    for (auto& p : cardList) {
        if (p && p->obj) texts.emplace_back(p->numStr);
        else texts.emplace_back(std::nullopt);
    }
    const CardReading r = ReadCards(texts, plusCount, multiCount);
    // Only the display changes here: calNumber and the operands keep their values from the last
    // complete row.
    if (r.result == ECardRead::ShowZero) {
        if (numSet) numSet->SetNumber(0);
        return;
    }
    sumSet1 = r.sumSet1, sumSet2 = r.sumSet2, sumSet3 = r.sumSet3;
    // The joined texts are already stored, but the numbers, calNumber and the display keep their
    // last values.
    if (r.result == ECardRead::BadOperand) return;
    num1 = r.num1, num2 = r.num2, num3 = r.num3;
    calNumber = r.value;
    if (numSet) numSet->SetNumber(calNumber);
    // The value must exceed kClearAbove; equalling it is not enough.
    if (calNumber > kClearAbove) clearCheck = true;
}

void Mini_GamblingCard::Init() {
    // Emptied first, so that a repeated Init does not list each card and place twice.
    cards.clear();
    places.clear();
    if (cardObj)
        for (CardMove* c : cardObj->GetComponentsInChildren<CardMove>()) cards.emplace_back(c);
    if (placeObj)
        for (CardPlace* p : placeObj->GetComponentsInChildren<CardPlace>()) places.emplace_back(p);
    BoardCheck check(*this);
    check.Require(bool(cardObj), "cardObj is not set")
        .Require(bool(placeObj), "placeObj is not set")
        .Require(bool(cardCalculation), "cardCalculation is not set");
    if (CardCalculation* calc = cardCalculation.get()) {
        check.AllSet("places of the expression", calc->cardList);
        NumberSpriteSet* set = calc->numSet.get();
        check.Require(set != nullptr, "the display (numSet) is not set");
        if (set) {
            // Digits 0 to 9 index the pictures directly, hence ten.
            check.AtLeast("digit pictures", set->numberImage.size(), 10);
            check.Require(set->renderer1 && set->renderer10 && set->renderer100 && set->renderer1000,
                          "a digit renderer of the display is not set");
        }
    }
    check.Done();
    // Places pull nothing until their own Init has run, so on the first setup these start
    // positions are taken before any snap.
    for (auto& c : cards) c->Init();
    for (auto& p : places) p->Init();
    if (cardCalculation) cardCalculation->Init();
    FinishInit();
}

void Mini_GamblingCard::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    // Emptying the places alone would not last: a card still within reach would be recorded again
    // on the next frame.
    for (auto& c : cards)
        if (c) c->ResetValue();
    for (auto& p : places)
        if (p) p->ResetValue();
    if (cardCalculation) cardCalculation->ResetValue();
    GameClear = false;
}

void Mini_GamblingCard::CheckGameClear() {
    if (IsInert() || !cardCalculation) return;
    // Must run before clearCheck is read, since it evaluates the row as it lies now and refreshes
    // the display.
    cardCalculation->CalculationList();
    FinishCheck(cardCalculation->clearCheck);
}
