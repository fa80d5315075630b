/*
 * Keeps a card's drawing order and the state of the seat under it in step. Picking a card up
 * reopens and empties the seats it touches and raises the card; putting it down closes the seat,
 * hands it the card's number and lowers the card. Both directions find their seats through the
 * contacts recorded in the card's SnapObject, so a card without one only changes its drawing
 * order.
 */
#include "minigames/placement/snapslots/CardSeat.h"

#include "minigames/framework/DragObject.h"
#include "minigames/framework/PieceSound.h"

// SetSortOrder takes three numbers, more than an authored event carries; code calls it.
ENG_REGISTER_COMPONENT(CardFrame, eng::Component)
    .Method("ForwardSort", &CardFrame::ForwardSort)
    .Method("BackToOriginSort", &CardFrame::BackToOriginSort)
    .Method("ResetCardFrame", &CardFrame::ResetCardFrame);
ENG_REGISTER_COMPONENT(CardSeat, eng::Component)
    .Method("SnapCard", &CardSeat::SnapCard)
    .Method("DetachCard", &CardSeat::DetachCard)
    .Method("CheckCorrect", &CardSeat::CheckCorrect)
    .Method("ResetCardSeat", &CardSeat::ResetCardSeat);

void CardFrame::OnCreate() {
    if (auto* g = GetComponent<eng::SortingGroup>()) originSort = g->sortingOrder;
    else eng::log::Warn("CardFrame {}: no sorting group; its drawing order stays as authored", object().name);
    snapObject = eng::Ref<SnapObject>(GetComponent<SnapObject>());
    if (!snapObject) eng::log::Warn("CardFrame {}: no SnapObject; it never takes a seat", object().name);
}

// Only stores the three layers; the card is redrawn at its next sort call. Adding the card's
// number spreads loose cards over separate layers: frame 30 and number 4 give 34.
void CardFrame::SetSortOrder(int top, int frame, int seat) {
    seatSortOrder = seat;
    topSortOrder = top;
    frameSortOrder = frame + number;
}

void CardFrame::SetOrder(int order) {
    if (auto* g = GetComponent<eng::SortingGroup>()) g->sortingOrder = order;
}

// Goes from an own collider to its snap target, then through that target's marker to the seat; a
// missing link skips the collider. Two colliders on one seat call fn twice, so fn must stand being
// repeated.
template <class Fn> void CardFrame::ForEachSeat(Fn fn) {
    SnapObject* snap = snapObject.get();
    if (!snap) return;
    for (auto& c : snap->colList) {
        auto touching = snap->snapList.find(c.get());
        if (!c || touching == snap->snapList.end() || !touching->second) continue;
        eng::Collider3D* target = snap->SnapTarget(c.get());
        auto* marker = target ? target->object().GetComponent<SnapCollider>() : nullptr;
        SnapObject* seatSnap = marker ? marker->parentObject.get() : nullptr;
        CardSeat* seat = seatSnap ? seatSnap->GetComponent<CardSeat>() : nullptr;
        if (seat) fn(*seatSnap, *seat);
    }
}

void CardFrame::ForwardSort() {
    ForEachSeat([](SnapObject& seatSnap, CardSeat& seat) {
        seatSnap.SnapEnable = true;
        seat.DetachCard();
    });
    SetOrder(topSortOrder);
}

void CardFrame::BackToOriginSort() {
    // Stays false when no touched seat is found, and the card then goes back to its frame layer.
    bool seated = false;
    ForEachSeat([&](SnapObject& seatSnap, CardSeat& seat) {
        seatSnap.SnapEnable = false;
        seat.SnapCard(number);
        seated = true;
    });
    SetOrder(seated ? seatSortOrder : frameSortOrder);
}

// Leaves the seats untouched; ResetCardSeat has to empty them.
void CardFrame::ResetCardFrame() {
    SetOrder(frameSortOrder);
    if (auto* d = GetComponent<DragObject>()) d->BackToOriginPos();
}

void CardSeat::OnCreate() {
    snapObject = eng::Ref<SnapObject>(GetComponent<SnapObject>());
    IsSnap = IsCorrect = false;
    if (!source_) source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

void CardSeat::SnapCard(int cardNumber) {
    IsSnap = true;
    snapCardNumber = cardNumber;
    PlayPieceSound(cardSound, source_.get());
    IsCorrect = correctNumber == snapCardNumber;
}

void CardSeat::DetachCard() {
    IsSnap = false;
    snapCardNumber = 0;
    IsCorrect = false;
}

// An empty seat stores card number 0, so without IsSnap a seat whose correctNumber is 0 would
// count as right while empty.
void CardSeat::CheckCorrect() { IsCorrect = IsSnap && correctNumber == snapCardNumber; }

void CardSeat::ResetCardSeat() {
    DetachCard();
    if (snapObject) snapObject->SnapEnable = true;
}
