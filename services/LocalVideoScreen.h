// The stand-in's "video": a screen over everything that shows the seconds
// left and a close button. Closing it early is the player's way to skip.
#pragma once
#include <functional>

#include "engine/Engine.h"

namespace svc {

class LocalVideoScreen : public eng::Component {
    ENG_COMPONENT(LocalVideoScreen)
public:
    double endsAt = 0;  // unscaled time of the video's end
    std::function<void()> onClose;  // the close button

    // Opens the screen over the active scene; null when there is no scene to hold it.
    static LocalVideoScreen* Open(double seconds, std::function<void()> onClose);
    void CloseClick();
    void OnFrame() override;
    // The seconds left as shown: whole seconds, rounded up.
    int SecondsLeft() const;
};

}  // namespace svc
