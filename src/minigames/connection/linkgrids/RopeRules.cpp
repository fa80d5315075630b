/*
 * Decides what a drag across the posts does and when a stage is cleared, without touching scene
 * objects. Press opens a selection on a drag post, Over extends it, steps it back or takes over a
 * committed rope, and Release either turns the selection into links between neighbouring posts or
 * hides its segments. Two records are kept apart: ropeCells_ holds the segments on show, including
 * those of an unfinished drag, while the links on the posts hold committed ropes, and the clear
 * trace follows only the links. The free functions judge one step between two posts, and Over
 * needs their agreement before it changes anything.
 */
#include "minigames/connection/linkgrids/RopeRules.h"

#include <algorithm>
#include <cstdlib>

namespace {
bool SameColumn(const RopePost& a, const RopePost& b) { return a.cell.x == b.cell.x; }
bool SameRow(const RopePost& a, const RopePost& b) { return a.cell.y == b.cell.y; }
}  // namespace

// Sets only this post's side, so a caller must link both ways, as Release does. A post on the same
// cell changes nothing, and a post already in the slot is replaced.
void RopePost::InsertLink(RopePost& other) {
    if (other.cell.x == cell.x) {
        if (other.cell.y > cell.y) upLink = &other;
        else if (other.cell.y < cell.y) downLink = &other;
    } else if (other.cell.y == cell.y) {
        if (other.cell.x > cell.x) rightLink = &other;
        else leftLink = &other;
    }
}

void RopePost::RemoveLink(const RopePost& other) {
    for (RopePost** slot : {&leftLink, &rightLink, &upLink, &downLink})
        if (*slot == &other) *slot = nullptr;
}

bool RopePost::IsLinkedBlock(const RopePost& other) const {
    return leftLink == &other || rightLink == &other || upLink == &other || downLink == &other;
}

std::optional<RopeCell> SegmentCell(RopeCell a, RopeCell b) {
    // Integer division truncates toward zero, as the layouts were authored.
    if (a.x == b.x) return RopeCell{a.x, (a.y + b.y) / 2};
    if (a.y == b.y) return RopeCell{(a.x + b.x) / 2, a.y};
    return std::nullopt;
}

bool IsNearBlock(const RopePost& from, const RopePost& to) {
    if (to.Empty) return false;
    const int dx = std::abs(to.cell.x - from.cell.x), dy = std::abs(to.cell.y - from.cell.y);
    // Exactly two cells along one axis: from (0, 0), (2, 0) passes while (1, 0), (2, 2) and the
    // post itself fail, so resting on the last post is no move.
    return (dx == 2 && dy == 0) || (dx == 0 && dy == 2);
}

bool IsWayCorrect(const RopePost& from, const RopePost& to) {
    // Only the post being left limits the direction; Over does not ask the entered post for its
    // openWay.
    switch (from.openWay) {
        case EOpenDirection::Top: return to.cell.y > from.cell.y;
        case EOpenDirection::Down: return to.cell.y < from.cell.y;
        case EOpenDirection::Left: return to.cell.x < from.cell.x;
        case EOpenDirection::Right: return to.cell.x > from.cell.x;
        default: return true;
    }
}

bool IsDirRight(const RopePost& a, const RopePost& b, int colour) {
    if (b.Empty) return false;
    if (a.BothLink)
        return (SameColumn(a, b) && b.verticalImage == a.linkImage) || (SameRow(a, b) && b.horizonImage == a.linkImage);
    // On a crossing post the colour must match the picture of the axis being travelled.
    if (b.BothLink) return (SameColumn(a, b) && colour == b.verticalImage) || (SameRow(a, b) && colour == b.horizonImage);
    // This looks only at a's own limit, which is why Over calls the function twice with the posts
    // swapped.
    if (a.VerticalLink) return SameColumn(a, b);
    if (a.HorizonLink) return SameRow(a, b);
    return true;
}

RopePost* GetOtherLink(const RopePost& b, const RopePost* a) {
    auto pick = [a](std::initializer_list<RopePost*> slots) -> RopePost* {
        for (RopePost* s : slots)
            if (s && s != a) return s;
        return nullptr;
    };
    // Two ropes can cross on such a post, so the colour of the neighbour we came from picks the
    // axis, and the walk leaves on that same axis. Without a neighbour there is nothing to choose
    // by, hence null.
    if (b.BothLink) {
        if (!a) return nullptr;
        if (a->linkImage == b.verticalImage) return pick({b.upLink, b.downLink});
        if (a->linkImage == b.horizonImage) return pick({b.leftLink, b.rightLink});
        return nullptr;
    }
    return pick({b.upLink, b.downLink, b.leftLink, b.rightLink});
}

// emplace keeps the post already on the cell and reports false for the newcomer.
bool RopeField::AddPost(RopePost& post) { return posts_.emplace(post.cell, &post).second; }

void RopeField::Clear() {
    posts_.clear();
    ropeCells_.clear();
    select_.clear();
    canDrag_ = false;
}

RopePost* RopeField::Find(RopeCell cell) const {
    auto it = posts_.find(cell);
    return it == posts_.end() ? nullptr : it->second;
}

int RopeField::RopeAt(RopeCell cell) const {
    auto it = ropeCells_.find(cell);
    return it == ropeCells_.end() ? -1 : it->second;
}

void RopeField::SetLink(RopeCell a, RopeCell b, bool set, int colour) {
    const std::optional<RopeCell> mid = SegmentCell(a, b);
    if (!mid) return;
    auto it = ropeCells_.find(*mid);
    // A colour below 0 is raised to 0 because -1 means hidden here; otherwise a shown segment
    // would read as off.
    if (it != ropeCells_.end()) it->second = set ? std::max(colour, 0) : -1;
}

void RopeField::Press(RopePost& post) {
    // A drag left open (pressed, lifted without a move) ends here.
    for (RopePost* p : select_) p->SetPushBack(false);
    select_.clear();
    // Pressing any other post leaves the selection empty, so the Over calls that follow do
    // nothing.
    if (!post.DragPoint) {
        canDrag_ = false;
        return;
    }
    select_.push_back(&post);
    post.SetPushBack(true);
    canDrag_ = true;
}

// Needs a non-empty selection. The first post fixes the colour of the whole rope; if it is a
// crossing post, the first step decides: from (0, 0) to (0, 2) takes verticalImage, to (2, 0)
// horizonImage. Until a second post is selected, the post being entered stands in for that step.
int RopeField::DrawColour(const RopePost& toward) const {
    const RopePost& s0 = *select_.front();
    if (!s0.BothLink) return s0.linkImage;
    const RopePost& next = select_.size() > 1 ? *select_[1] : toward;
    if (SameColumn(s0, next) && !SameRow(s0, next)) return s0.verticalImage;
    if (SameRow(s0, next) && !SameColumn(s0, next)) return s0.horizonImage;
    return 0;
}

void RopeField::Append(RopePost& post, int colour) {
    // Must be read before push_back, after which back() is the new post. The reference is to the
    // post and not to the vector's slot, so growth of the vector does not harm it.
    RopePost& last = *select_.back();
    select_.push_back(&post);
    post.SetPushBack(true);
    SetLink(last.cell, post.cell, true, colour);
}

void RopeField::Over(RopePost& p) {
    if (!canDrag_ || select_.empty() || p.Empty) return;
    RopePost& last = *select_.back();
    const int c = DrawColour(p);
    if (!IsNearBlock(last, p) || !IsWayCorrect(last, p) || !IsDirRight(last, p, c) || !IsDirRight(p, last, c)) return;
    const bool selected = std::find(select_.begin(), select_.end(), &p) != select_.end();
    if (p.IsPush && !p.DragPoint) {
        // A committed post may be entered only along its own rope; other ropes block the way. The
        // old rope is taken down whole before the new step is added.
        if (!last.IsLinkedBlock(p)) return;
        RemoveCommitted(p);
        Append(p, c);
        // Stepping back onto the previous post undoes the last segment. This test stands before
        // the drag post case, or a return to the starting post would append it a second time.
        p.linkImage = c;
    } else if (selected && select_.size() > 1 && select_[select_.size() - 2] == &p) {
        SetLink(last.cell, p.cell, false, c);
        last.SetPushBack(false);
        select_.pop_back();
    } else if (p.DragPoint) {
        // The near test has passed, so the posts differ on exactly one axis and a crossing post
        // shows the colour of that axis.
        const int own = !p.BothLink ? p.linkImage : SameColumn(last, p) ? p.verticalImage : p.horizonImage;
        if (own != c) return;
        Append(p, c);
    } else if (!selected) {
        Append(p, c);
        p.linkImage = c;
    } else {
        return;
    }
    RefreshCorners();
}

void RopeField::RemoveCommitted(RopePost& entered) {
    // Both walks are bounded by the number of posts and stop where a rope breaks off.
    const size_t bound = posts_.size() + 1;
    RopePost* prev = select_.back();
    RopePost* cur = &entered;
    // First walk: away from the selection to the far end of the rope. With posts A-B-C-D and a
    // drag from A onto B it ends with cur on D and prev on C.
    for (size_t i = 0; i < bound; ++i) {
        RopePost* next = GetOtherLink(*cur, prev);
        if (!next) break;
        prev = cur;
        cur = next;
        if (cur->DragPoint) break;
    }
    RopePost* far = cur;
    RopePost* before = prev;
    // Second walk: back from that end, unlinking D-C, C-B and B-A and hiding their segments, until
    // the drag post A is reached.
    for (size_t i = 0; i < bound && far && before; ++i) {
        far->connect = -1;
        far->pushBack = false;
        SetLink(far->cell, before->cell, false, 0);
        far->RemoveLink(*before);
        before->RemoveLink(*far);
        if (!far->DragPoint) far->IsPush = false;
        if (before->DragPoint) break;
        // The link to far is already cut, so this finds the next post toward the start.
        RopePost* next = GetOtherLink(*before, far);
        far = before;
        before = next;
    }
}

void RopeField::RefreshCorners() {
    for (RopePost* p : select_) p->connect = CornerPicture(*p);
}

int RopeField::CornerPicture(const RopePost& post) const {
    const RopeCell c = post.cell;
    const bool down = IsOn({c.x, c.y - 1}), right = IsOn({c.x + 1, c.y}), up = IsOn({c.x, c.y + 1}),
               left = IsOn({c.x - 1, c.y});
    // Four pictures per colour: colour 2 starts at 8, so a bend joining right and up shows 9. Two
    // opposite neighbours alone match no case and give -1, as a straight run has no corner.
    const int k = 4 * post.linkImage;
    if (down && right) return k;
    if (right && up) return k + 1;
    if (up && left) return k + 2;
    if (left && down) return k + 3;
    return -1;
}

void RopeField::Discard() {
    // Guards the subtraction below, which would wrap to a huge index on an empty selection. The
    // corners are refreshed after the segments are hidden, while select_ still lists the posts.
    if (select_.size() >= 2)
        for (size_t i = select_.size() - 1; i > 0; --i) SetLink(select_[i]->cell, select_[i - 1]->cell, false, 0);
    RefreshCorners();
}

bool RopeField::Release(RopePost& post) {
    canDrag_ = false;
    // SetPushBack also clears IsPush, so this has to run before the commit sets the mark.
    for (RopePost* p : select_) p->SetPushBack(false);
    // A rope counts only if it is lifted on a drag post that is also the last one selected. A
    // plain press and lift holds one post and is discarded; a committed rope taken down during the
    // drag does not come back.
    const bool commit = post.DragPoint && select_.size() >= 2 && select_.back() == &post;
    if (commit) {
        for (size_t i = 0; i + 1 < select_.size(); ++i) {
            select_[i]->InsertLink(*select_[i + 1]);
            select_[i + 1]->InsertLink(*select_[i]);
        }
        for (RopePost* p : select_) p->IsPush = true;
    } else {
        Discard();
    }
    select_.clear();
    // AllCommitted accepts drag posts that no rope touches, so the trace is still needed to prove
    // they are joined.
    return AllCommitted() && GameClearCheck();
}

bool RopeField::AllCommitted() const {
    for (const auto& [cell, p] : posts_)
        if (!(p->DragPoint || p->StartPoint || p->EndPoint || p->Empty || p->IsPush)) return false;
    return true;
}

bool RopeField::GameClearCheck() const {
    for (const auto& [cell, p] : posts_)
        if (p->StartPoint && !OneLineClearCheck(*p)) return false;
    return true;
}

bool RopeField::OneLineClearCheck(const RopePost& start) const {
    int expected = 0;
    // If start, end and one post between them are drag posts of this colour, expected is 3; a rope
    // that bypasses the middle one traces 2 and fails.
    for (const auto& [cell, p] : posts_)
        if (p->DragPoint && !p->Empty && (p->BothLink || p->linkImage == start.linkImage)) ++expected;
    RopePost* next = nullptr;
    switch (start.openWay) {
        case EOpenDirection::Top: next = start.upLink; break;
        case EOpenDirection::Down: next = start.downLink; break;
        case EOpenDirection::Left: next = start.leftLink; break;
        case EOpenDirection::Right: next = start.rightLink; break;
        default: return false;
    }
    std::vector<const RopePost*> traced{&start};
    const RopePost* prev = &start;
    while (next) {
        // Meeting a post twice means a loop, which fails the check and also guarantees that the
        // walk ends.
        if (std::find(traced.begin(), traced.end(), next) != traced.end()) return false;
        traced.push_back(next);
        if (next->EndPoint) {
            const auto drags = std::count_if(traced.begin(), traced.end(), [](const RopePost* p) { return p->DragPoint; });
            return drags == expected;
        }
        RopePost* after = GetOtherLink(*next, prev);
        prev = next;
        next = after;
    }
    return false;
}

// Unlike Clear, this keeps the posts and rope cells registered and only empties what was drawn, so
// play can go on without another set-up.
void RopeField::Reset() {
    canDrag_ = false;
    select_.clear();
    for (auto& [cell, p] : posts_) {
        p->leftLink = p->rightLink = p->upLink = p->downLink = nullptr;
        p->connect = -1;
        p->pushBack = false;
        p->IsPush = false;
    }
    for (auto& [cell, colour] : ropeCells_) colour = -1;
}
