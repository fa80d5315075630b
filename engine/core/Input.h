// Touches, the mouse as touch 0, and keys. Backends and tests queue raw
// events; the world samples them once at the start of each frame, so each
// phase of a touch is seen for at least one frame.
#pragma once
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // pixels, origin bottom-left
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Queued by backends and tests. Positions are screen pixels, origin bottom-left.
    void QueueTouchDown(int id, Vec2 pos);
    void QueueTouchMove(int id, Vec2 pos);
    void QueueTouchUp(int id, Vec2 pos);
    void QueueTouchCancel(int id);
    void QueueKeyDown(std::string_view key);
    void QueueKeyUp(std::string_view key);
    // UTF-8 text typed (the window backend's text input, or a script).
    void QueueText(std::string_view utf8) { textQueue_ += utf8; }

    // Applies queued events; called by the world at the start of a frame.
    void Sample();

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
    const Touch* FindTouch(int fingerId) const;
    // The first touch (in id order) that began this frame, or null.
    const Touch* FirstBeganTouch() const;
    // The mouse reads touch 0.
    bool GetMouseButtonDown(int button = 0) const;
    bool GetMouseButton(int button = 0) const;
    bool GetMouseButtonUp(int button = 0) const;
    Vec2 MousePosition() const { return mousePosition_; }
    // Keys by name: "back" (Escape), "space", letters and digits, "return", ...
    bool GetKeyDown(std::string_view key) const { return down_.count(std::string(key)) > 0; }
    bool GetKey(std::string_view key) const { return held_.count(std::string(key)) > 0; }
    bool GetKeyUp(std::string_view key) const { return up_.count(std::string(key)) > 0; }
    bool AnyTouchOrKeyThisFrame() const;
    // The text typed since the frame before.
    const std::string& TextThisFrame() const { return text_; }

    int screenWidth = 1280;
    int screenHeight = 720;

    // Set by the UI module: is this screen point over an element that catches touches?
    std::function<bool(Vec2)> uiHitTest;
    bool IsPointerOverUI(int fingerId = 0) const;
    // Tests may turn off the ui hit test without a UI module.
    void Reset();

private:
    struct Event {
        enum Kind { Down, Move, Up, Cancel } kind;
        int id;
        Vec2 pos;
    };
    std::deque<Event> queue_;
    std::vector<Touch> touches_;
    std::set<std::string> held_, down_, up_;
    std::deque<std::pair<bool, std::string>> keyQueue_;
    Vec2 mousePosition_;
    std::string textQueue_, text_;
};

}  // namespace eng
