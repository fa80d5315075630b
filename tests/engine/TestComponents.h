// Small components for the engine's tests.
#pragma once
#include "harness/TestWorld.h"

namespace qmhtest {

// Records each hook as "<label>.<Hook>" into Trace().
class Tracer : public eng::Component {
    ENG_COMPONENT(Tracer)
public:
    std::string label = "t";
    // Off by default, so OnFrame just counts in frames and does not fill the trace with a line per
    // frame.
    bool traceFrames = false;
    int frames = 0;
    int physicsSteps = 0;
    // Set by OnFirstFrame and not cleared again; OnPhysicsStep reads it to record a step that
    // comes too early.
    bool started = false;
    // Lists what a scene may author. The counters and started are left out, so they hold run-time
    // results alone.
    void Fields(eng::FieldVisitor& v) override {
        v("label", label);
        v("traceFrames", traceFrames);
    }
    void OnCreate() override { Trace().push_back(label + ".OnCreate"); }
    void OnEnable() override { Trace().push_back(label + ".OnEnable"); }
    void OnFirstFrame() override {
        started = true;
        Trace().push_back(label + ".OnFirstFrame");
    }
    void OnFrame() override {
        ++frames;
        if (traceFrames) Trace().push_back(label + ".OnFrame");
    }
    void OnPhysicsStep() override {
        if (!started) Trace().push_back(label + ".PhysicsBeforeFirstFrame");
        ++physicsSteps;
    }
    void OnDisable() override { Trace().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Trace().push_back(label + ".OnDestroy"); }
};

// Holds authored references of each kind.
class Holder : public eng::Component {
    ENG_COMPONENT(Holder)
public:
    eng::Ref<eng::Object> target;
    // Typed to the component, though a scene may give the id of the object that carries it.
    eng::Ref<Tracer> tracer;
    std::vector<eng::Ref<eng::Object>> many;
    eng::AuthoredEvent onUse;
    int count = 0;
    std::string lastArg;
    // lastArg is not listed, as it is filled by Say alone, while count may start from an authored
    // value.
    void Fields(eng::FieldVisitor& v) override {
        v("target", target);
        v("tracer", tracer);
        v("many", many);
        v("onUse", onUse);
        v("count", count);
    }
    void Bump() { ++count; }
    void Say(const std::string& s) { lastArg = s; }
    void Add(int n) { count += n; }
};

}  // namespace qmhtest
