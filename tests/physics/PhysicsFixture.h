// Shared pieces of the physics tests: a contact recorder and a world stepped
// one physics step per frame.
#pragma once
#include <string>
#include <vector>

#include "engine/physics/Body2D.h"
#include "engine/physics/Body3D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "harness/TestWorld.h"

namespace qmhtest {

// Writes "<label>.<Enter|Stay|Exit><2D|3D>:<other name>" into Trace().
class ContactRecorder : public eng::Component {
    ENG_COMPONENT(ContactRecorder)
public:
    std::string label = "r";
    // When false, stay contacts still raise the stays count but leave no entry in the trace, which
    // keeps long contacts from flooding it.
    bool recordStay = true;
    // Counts 2D and 3D stays together, whatever recordStay says.
    int stays = 0;
    void Fields(eng::FieldVisitor& v) override {
        v("label", label);
        v("recordStay", recordStay);
    }
    void OnContactEnter2D(const eng::Contact2D& c) override { Note("Enter2D", c.other.get()); }
    void OnContactStay2D(const eng::Contact2D& c) override { ++stays; if (recordStay) Note("Stay2D", c.other.get()); }
    void OnContactExit2D(const eng::Contact2D& c) override { Note("Exit2D", c.other.get()); }
    void OnContactEnter3D(const eng::Contact3D& c) override { Note("Enter3D", c.other.get()); }
    void OnContactStay3D(const eng::Contact3D& c) override { ++stays; if (recordStay) Note("Stay3D", c.other.get()); }
    void OnContactExit3D(const eng::Contact3D& c) override { Note("Exit3D", c.other.get()); }

private:
    // A contact without another object is written with "?" instead of a name. With label "r",
    // "Enter2D" and an object named Box, the entry is "r.Enter2D:Box".
    void Note(const char* what, eng::Object* other) {
        Trace().push_back(label + "." + what + ":" + (other ? other->name : std::string("?")));
    }
};

// One frame of exactly one physics step.
inline void Step(TestWorld& tw, int n = 1) {
    // The frame lasts exactly the fixed step, so no time is left over to add or drop a step in a
    // later frame.
    for (int i = 0; i < n; ++i) tw.world().Frame(tw.world().time().fixedDeltaTime);
}

// Copies the trace before emptying it, so each call returns just the entries made since the last
// clearing.
inline std::vector<std::string> TakeTrace() {
    auto t = Trace();
    Trace().clear();
    return t;
}

}  // namespace qmhtest
