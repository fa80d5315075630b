// The maze lock: a held ball rolls by its body in the direction the finger
// last moved, stopped by the walls; let go, it rests on a point of its set;
// each point reads the number of the ball resting on it.
#pragma once
#include <vector>

#include "engine/physics/Body3D.h"
#include "minigames/placement/tokens/TokenPieces.h"

// Declares the balls, points and board of the maze, which refer to one another, hence the forward
// declarations. A ball finds its points through pointSet and the input camera through toolBoxBase,
// while a point lists the balls it watches and reads their public state. The board gathers both
// kinds under its two parent objects, and its Init must bind their links before either acts in a
// physics step.
class Mini_ToolBoxLock;
class SnapPoint;

class DragMoveBall : public eng::Component {
    ENG_COMPONENT(DragMoveBall)
public:
    static constexpr float kSpeed = 3;
    // Must be beaten, not just met: a ball released exactly 0.7 from a point is out of its reach.
    static constexpr float kRestReach = 0.7f;

    eng::Ref<DragObject> drag;
    eng::Vec3 originPos;
    eng::Vec3 nowPos;
    eng::Vec3 inputPos;
    eng::Ref<eng::Object> pointSet;
    std::vector<eng::Ref<SnapPoint>> snapPoint;
    // Set on the first held physics step and cleared by the first one after release; points do not
    // read the number of a ball while it is set.
    bool dragCheck = false;
    int ballNumber = 0;
    bool soundCheck = false;
    SoundPack ballSound;
    eng::Ref<Mini_ToolBoxLock> toolBoxBase;
    eng::Ref<eng::Body3D> rd;

    void Fields(eng::FieldVisitor& v) override {
        v("pointSet", pointSet);
        v("ballNumber", ballNumber);
        v("ballSound", ballSound);
        v("toolBoxBase", toolBoxBase);
    }
    void Init();
    void OnPhysicsStep() override;
    void OnContactEnter3D(const eng::Contact3D& c) override;
    void SoundOn();
    void ResetValue();

    BoardLink link;

private:
    void Roll();
    void Rest();
    void PutAt(eng::Vec3 p);
    eng::Ref<eng::AudioSource> source_;
};

class SnapPoint : public eng::Component {
    ENG_COMPONENT(SnapPoint)
public:
    // Shorter than kRestReach, which does no harm to reading: a released ball is placed right on
    // its point, at distance 0.
    static constexpr float kCatchReach = 0.4f;

    std::vector<eng::Ref<DragMoveBall>> dragBall;
    // The number the point shows with no ball in reach; if it equals clearNum, the point is right
    // while empty.
    int originNum = 0;
    int nowNum = 0;
    int clearNum = 0;
    // Balls out of reach in the current step, not balls on the point.
    int count = 0;
    bool clearCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("dragBall", dragBall);
        v("originNum", originNum);
        v("clearNum", clearNum);
    }
    void Init() { ResetValue(); }
    void ResetValue() {
        count = 0;
        clearCheck = false;
        nowNum = originNum;
    }
    void OnPhysicsStep() override;

    BoardLink link;
};

class Mini_ToolBoxLock : public MiniGame {
    ENG_COMPONENT(Mini_ToolBoxLock)
public:
    eng::Ref<eng::Object> snap;
    eng::Ref<eng::Object> ball;
    std::vector<eng::Ref<SnapPoint>> snapPoints;
    std::vector<eng::Ref<DragMoveBall>> dragBalls;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("snap", snap);
        v("ball", ball);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};
