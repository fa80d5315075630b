/*
 * Turns raw touch and key events into one steady state per frame. The Queue methods only append;
 * Sample drains the queues into the touches, the key sets and the frame's text, and the queries
 * read that result, so their answers hold until the next Sample. A second phase change of a touch,
 * or a second change of a key, goes back into its queue for a later frame. Touch 0 also serves as
 * the mouse, with button 0 as its press.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace eng {

void Input::QueueTouchDown(int id, Vec2 pos) { queue_.push_back({Event::Down, id, pos}); }
void Input::QueueTouchMove(int id, Vec2 pos) { queue_.push_back({Event::Move, id, pos}); }
void Input::QueueTouchUp(int id, Vec2 pos) { queue_.push_back({Event::Up, id, pos}); }
void Input::QueueTouchCancel(int id) { queue_.push_back({Event::Cancel, id, {}}); }
void Input::QueueKeyDown(std::string_view key) { keyQueue_.emplace_back(true, std::string(key)); }
void Input::QueueKeyUp(std::string_view key) { keyQueue_.emplace_back(false, std::string(key)); }

const Touch* Input::FindTouch(int fingerId) const {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

const Touch* Input::FirstBeganTouch() const {
    for (auto& t : touches_)
        if (t.phase == TouchPhase::Began) return &t;
    return nullptr;
}

void Input::Sample() {
    // Touches that ended last frame are gone; the rest are stationary until told otherwise.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Apply queued events, but never two phase changes of one touch in one
    // frame: a press and its release land in consecutive frames.
    std::set<int> changed;
    // Events held over for the next frame, in their order of arrival.
    std::deque<Event> later;
    while (!queue_.empty()) {
        Event e = queue_.front();
        queue_.pop_front();
        // Everything behind the held event waits too, other fingers included. With Down 1, Up 1,
        // Down 2 queued, this frame shows touch 1 as Began, and the next applies both Up 1 and
        // Down 2.
        if (changed.count(e.id) && e.kind != Event::Move) {
            later.push_back(e);
            // Keep the order of this touch's events.
            while (!queue_.empty()) { later.push_back(queue_.front()); queue_.pop_front(); }
            break;
        }
        Touch* t = nullptr;
        for (auto& x : touches_)
            if (x.fingerId == e.id) t = &x;
        switch (e.kind) {
            case Event::Down:
                // A Down for a finger that is already down counts as a move, so no second Began
                // appears.
                if (t) {
                    t->phase = TouchPhase::Moved;
                    t->deltaPosition = e.pos - t->position;
                    t->position = e.pos;
                } else {
                    touches_.push_back({e.id, e.pos, {}, TouchPhase::Began});
                    // Id order makes GetTouch and FirstBeganTouch independent of the order in
                    // which fingers landed.
                    std::sort(touches_.begin(), touches_.end(), [](auto& a, auto& b) { return a.fingerId < b.fingerId; });
                }
                changed.insert(e.id);
                break;
            case Event::Move:
                if (t) {
                    // Began outlives a move in the same frame, or the press would go unseen.
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                    // Moves add up: from 10 to 13 to 17 gives 3 + 4 = 7. A move of an unknown
                    // finger is ignored.
                    t->deltaPosition += e.pos - t->position;
                    t->position = e.pos;
                }
                break;
            case Event::Up:
                if (t) {
                    if (t->phase == TouchPhase::Began) {  // released in the frame it was pressed
                        later.push_back(e);
                        break;
                    }
                    t->phase = TouchPhase::Ended;
                    t->deltaPosition += e.pos - t->position;
                    t->position = e.pos;
                    changed.insert(e.id);
                }
                break;
            case Event::Cancel:
                if (t) {
                    t->phase = TouchPhase::Canceled;
                    changed.insert(e.id);
                }
                break;
        }
    }
    for (auto& e : later) queue_.push_back(e);
    // Without a touch 0 the last position stays, so the mouse remains where it was released.
    if (const Touch* t0 = FindTouch(0)) mousePosition_ = t0->position;

    down_.clear();
    up_.clear();
    std::deque<std::pair<bool, std::string>> keyLater;
    std::set<std::string> keyChanged;
    for (auto& [press, key] : keyQueue_) {
        // Only this key's events wait, and other keys carry on. Press, release, press of one key
        // spreads over three frames.
        if (keyChanged.count(key)) {
            keyLater.emplace_back(press, key);
            continue;
        }
        // A press of a held key, such as a keyboard's repeat, changes nothing, and neither does a
        // release of a key that is not held.
        if (press && !held_.count(key)) {
            held_.insert(key);
            down_.insert(key);
            keyChanged.insert(key);
        } else if (!press && held_.count(key)) {
            held_.erase(key);
            up_.insert(key);
            keyChanged.insert(key);
        }
    }
    keyQueue_.swap(keyLater);
    // The swap hands over the queued text and leaves last frame's text in the queue, which is why
    // the clear must follow.
    text_.swap(textQueue_);
    textQueue_.clear();
}

bool Input::GetMouseButtonDown(int button) const {
    // Buttons other than 0 have no touch behind them and read as not pressed.
    const Touch* t = button == 0 ? FindTouch(0) : nullptr;
    return t && t->phase == TouchPhase::Began;
}
bool Input::GetMouseButton(int button) const {
    const Touch* t = button == 0 ? FindTouch(0) : nullptr;
    return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}
bool Input::GetMouseButtonUp(int button) const {
    const Touch* t = button == 0 ? FindTouch(0) : nullptr;
    // An ended touch stays in the list until the next Sample, which is what lets this see it.
    return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}

bool Input::AnyTouchOrKeyThisFrame() const {
    for (auto& t : touches_)
        if (t.phase == TouchPhase::Began) return true;
    return !down_.empty();
}

bool Input::IsPointerOverUI(int fingerId) const {
    const Touch* t = FindTouch(fingerId);
    // False for an unknown finger, and also while no hit test is installed.
    return t && uiHitTest && uiHitTest(t->position);
}

void Input::Reset() {
    // Held keys are dropped without showing up as released. The hit test, the screen size and the
    // last mouse position are kept.
    queue_.clear();
    touches_.clear();
    held_.clear();
    down_.clear();
    up_.clear();
    keyQueue_.clear();
    textQueue_.clear();
    text_.clear();
}

}  // namespace eng
