/*
 * Fills in the hooks of Montage for this board: starts the piece on cut 0, starts the questions
 * when cut 5 comes in, and reads the tap piece on cut 7 to tell whether the montage is done.
 * Changes go through the base fade until nowCutCount is 6, where Guillotine takes over. Cut
 * numbers are indices into cutObj, so the order of that list must match them.
 */
#include "minigames/action/montages/montage2/Mini_Montage2.h"

#include "minigames/framework/PieceSound.h"

ENG_REGISTER_COMPONENT(Mini_Montage2, Montage).Method("SoundOn", &Mini_Montage2::SoundOn);

namespace {
template <class T> const T* FirstOf(const Montage& m, int from, int to) {
    for (int i = from; i <= to; ++i)
        if (const T* p = m.PieceOn<T>(i)) return p;
    return nullptr;
}
}  // namespace

void Mini_Montage2::CheckCuts(BoardCheck& check) {
    check.Exactly("cuts", cutObj.size(), kCuts).Require(static_cast<bool>(moveMarisol), "moveMarisol is not set");
    check.Require(PieceOn<SpeechBubble>(5), "cut 5 has no SpeechBubble");
    const ClickNextCut* end = PieceOn<ClickNextCut>(7);
    check.Require(end && end->endCut, "cut 7 has no ClickNextCut with endCut");
    // The piece may sit on any of cuts 1 to 6. Its two lists are paired by index, so their sizes
    // must agree.
    if (const EnterCheck* e = FirstOf<EnterCheck>(*this, 1, 6))
        check.Exactly("EnterCheck enterPeople beside outPeople", e->enterPeople.size(), e->outPeople.size());
    if (const ShakeHuxley* s = FirstOf<ShakeHuxley>(*this, 1, 6))
        check.Exactly("ShakeHuxley enterPeople beside outPeople", s->enterPeople.size(), s->outPeople.size());
}

void Mini_Montage2::StartFirstCut() {
    if (moveMarisol) moveMarisol->StartMarisol();
}

void Mini_Montage2::CutIn(int cut) {
    if (cut != 5) return;
    if (SpeechBubble* speech = PieceOn<SpeechBubble>(5)) speech->StartRoutine(speech->StartQuestion());
}

bool Mini_Montage2::LastCutDone() const {
    const ClickNextCut* end = PieceOn<ClickNextCut>(7);
    return end && end->gameClear;
}

void Mini_Montage2::SoundOn() { PlayPieceSound(guillotineSound, PieceSoundSource(object())); }

eng::Routine Mini_Montage2::FadeOut() {
    if (nowCutCount == kGuillotineFrom) co_await Guillotine();
    else co_await Montage::FadeOut();
}

eng::Routine Mini_Montage2::Guillotine() {
    // No cover and no change of the gears: the next cut drops in with a shake.
    co_await eng::Seconds(1);
    // Must come before TakeNextCut, which moves nowCutCount from 6 to 7; afterwards this lookup
    // would hide the new cut.
    if (eng::Object* done = Cut(nowCutCount)) done->SetActive(false);
    eng::Object* next = TakeNextCut();
    if (!next) co_return;
    SoundOn();
    eng::Transform& t = next->transform();
    // The slide ends before the shake begins: a cut placed at x 5.5 reaches 0 in 0.3 s and shakes
    // there.
    sequence = eng::tween::Sequence()
                   .Append(eng::tween::LocalMoveX(t, t.localPosition.x - kSlide, 0.3f).SetEase(eng::tween::EEase::Linear))
                   .Append(eng::tween::ShakePosition(t, 1, {0.3f, 0.3f, 0}, 10, 90, true));
}
