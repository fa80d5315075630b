// State-machine animators: states with tags and clips (a duration with
// events at given times), parameters (triggers, bools, ints, floats) and
// transitions on them. Transitions are instant (no blending). Animators run
// on the scaled clock after the routines of each frame, headless or not.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/World.h"

namespace eng {

ENG_ENUM(EAnimatorParameterType, Float, Int, Bool, Trigger)
ENG_ENUM(EAnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

// Calls `function` (a method registered by name) on every component of the
// animator's object that has it, when the clip passes `time` seconds.
struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string stringParameter;  // passed when not empty
    void Fields(FieldVisitor& v) {
        v("time", time);
        v("function", function);
        v("stringParameter", stringParameter);
    }
};

struct AnimatorParameter {
    std::string name;
    EAnimatorParameterType type = EAnimatorParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("type", type);
        v("defaultFloat", defaultFloat);
        v("defaultInt", defaultInt);
        v("defaultBool", defaultBool);
    }
};

struct AnimatorCondition {
    std::string parameter;
    EAnimatorConditionMode mode = EAnimatorConditionMode::If;
    float threshold = 0;
    void Fields(FieldVisitor& v) {
        v("parameter", parameter);
        v("mode", mode);
        v("threshold", threshold);
    }
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized: 1 is the end of the clip
    void Fields(FieldVisitor& v) {
        v("to", to);
        v("conditions", conditions);
        v("hasExitTime", hasExitTime);
        v("exitTime", exitTime);
    }
};

struct AnimatorState {
    std::string name;
    std::string tag;
    float duration = 1;  // the clip's length in seconds
    bool loop = false;
    float speed = 1;
    std::vector<AnimationEvent> events;
    std::vector<AnimatorTransition> transitions;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("tag", tag);
        v("duration", duration);
        v("loop", loop);
        v("speed", speed);
        v("events", events);
        v("transitions", transitions);
    }
};

class Animator : public Component {
    ENG_COMPONENT(Animator)
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // tried before the current state's
    std::string defaultState;  // the first state when empty
    float speed = 1;

    void Fields(FieldVisitor& v) override {
        v("parameters", parameters);
        v("states", states);
        v("anyStateTransitions", anyStateTransitions);
        v("defaultState", defaultState);
        v("speed", speed);
    }

    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool v);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    // Jumps to the state at once; `normalizedTime` 0 is its start.
    void Play(const std::string& state, float normalizedTime = 0);

    const std::string& CurrentStateName() const;
    const std::string& CurrentStateTag() const;
    bool IsTag(const std::string& tag) const { return CurrentStateTag() == tag; }
    // Time in the current state over its duration (beyond 1 once a clip has ended or looped).
    float NormalizedTime() const;

    // One update of `dt` scaled seconds: the clip advances (events fire), then transitions.
    void Advance(float dt);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    AnimatorParameter* Find(const std::string& name, EAnimatorParameterType type);
    const AnimatorParameter* Find(const std::string& name, EAnimatorParameterType type) const;
    Value& ValueOf(const AnimatorParameter& p);
    bool Passes(const AnimatorTransition& t);
    void Enter(int state, float time);
    void FireEvents(const AnimatorState& s, float from, float to, bool includeFrom);
    void Reset();

    std::vector<Value> values_;
    int current_ = -1;
    float time_ = 0;      // seconds in the current state, not wrapped
    bool fresh_ = true;   // no update since entering: events at the start are due
};

// Advances every enabled animator once a frame, after the routines.
class AnimatorSystem : public System {
public:
    void BeforeLateFrame(World& w) override;
    void Add(Animator& a);
    void Remove(Animator& a);

private:
    std::vector<Animator*> animators_;
};

}  // namespace eng
