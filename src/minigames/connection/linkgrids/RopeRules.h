// The rules of the rope grid as plain logic over cells: posts two cells apart,
// rope segments on the cells between them, drawing a rope from a drag post,
// removing a committed one, corner pictures and the clear trace. The scene's
// pieces (Mini_Rope.h) own the posts and mirror this state on their sprites.
#pragma once
#include <map>
#include <optional>
#include <vector>

#include "engine/Engine.h"

ENG_ENUM(EOpenDirection, Top = 0, Down = 1, Left = 2, Right = 3, None = 4)

// Cells are told apart by their integer pair, never by a text key.
struct RopeCell {
    int x = 0, y = 0;
    auto operator<=>(const RopeCell&) const = default;
};

// What an authored layout node gives the post on its cell.
struct RopeLayout {
    bool DragPoint = false;
    int linkImage = 0;
    int verticalImage = 0, horizonImage = 0;
    bool VerticalLink = false, HorizonLink = false, BothLink = false;
    bool Empty = false;
    bool StartPoint = false, EndPoint = false;
    EOpenDirection openWay = EOpenDirection::None;
};

struct RopePost : RopeLayout {
    RopeCell cell;
    RopePost *leftLink = nullptr, *rightLink = nullptr, *upLink = nullptr, *downLink = nullptr;
    bool IsPush = false;    // part of a committed rope
    bool pushBack = false;  // highlighted as part of the rope being drawn
    int connect = -1;       // the corner picture shown, -1 for none

    // Stores `other` in the slot of its side (same column: up or down; same row: right or left).
    void InsertLink(RopePost& other);
    void RemoveLink(const RopePost& other);
    bool IsLinkedBlock(const RopePost& other) const;
    bool HasLinks() const { return leftLink || rightLink || upLink || downLink; }
    // Always clears the committed mark; shows or hides the highlight.
    void SetPushBack(bool set) {
        IsPush = false;
        pushBack = set;
    }
};

// The cell between two posts of one row or column; none for any other pair.
std::optional<RopeCell> SegmentCell(RopeCell a, RopeCell b);
bool IsNearBlock(const RopePost& from, const RopePost& to);
bool IsWayCorrect(const RopePost& from, const RopePost& to);
bool IsDirRight(const RopePost& a, const RopePost& b, int colour);
// The committed neighbour of `b` other than `a`; none when there is none.
RopePost* GetOtherLink(const RopePost& b, const RopePost* a);

class RopeField {
public:
    RopeField() = default;
    RopeField(const RopeField&) = delete;
    RopeField& operator=(const RopeField&) = delete;

    // The posts stay owned by the caller. A second post on a held cell is refused (false).
    bool AddPost(RopePost& post);
    // A cell that carries a rope sprite; segments elsewhere are never shown.
    void AddRopeCell(RopeCell cell) { ropeCells_[cell] = -1; }
    void Clear();
    RopePost* Find(RopeCell cell) const;
    const std::map<RopeCell, RopePost*>& Posts() const { return posts_; }

    void Press(RopePost& post);
    void Over(RopePost& post);
    // The end of a drag; true when it leaves the stage cleared.
    bool Release(RopePost& post);
    void Reset();

    bool IsCanDrag() const { return canDrag_; }
    const std::vector<RopePost*>& Selection() const { return select_; }
    // The colour of the rope shown on `cell`; -1 when none is shown there.
    int RopeAt(RopeCell cell) const;
    bool IsOn(RopeCell cell) const { return RopeAt(cell) >= 0; }
    // The corner picture a post of colour `linkImage` would show now, -1 for none.
    int CornerPicture(const RopePost& post) const;

    bool GameClearCheck() const;
    bool OneLineClearCheck(const RopePost& start) const;
    // Every post is a drag, start, end, empty or committed one.
    bool AllCommitted() const;

private:
    int DrawColour(const RopePost& toward) const;
    void SetLink(RopeCell a, RopeCell b, bool set, int colour);
    void Append(RopePost& post, int colour);
    void RemoveCommitted(RopePost& entered);
    void RefreshCorners();
    void Discard();

    std::map<RopeCell, RopePost*> posts_;
    std::map<RopeCell, int> ropeCells_;  // rope sprite cells and the colour shown, -1 hidden
    std::vector<RopePost*> select_;
    bool canDrag_ = false;
};
