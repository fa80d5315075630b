// The base of every stacked pop-up. A caller opens a kind through the
// GlobalUI.OpenPopUp overload whose trailing arguments match the EnterPopUp
// overload that the pop-up overrides; every one is empty here.
#pragma once
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "engine/Engine.h"
#include "meta/GalleryCutData.h"
#include "room/InvenItem.h"

class PopUp : public eng::Component {
    ENG_COMPONENT(PopUp)
public:
    virtual void EnterPopUp() {}
    virtual void EnterPopUp(const std::string& /*txt*/, float /*value*/) {}
    virtual void EnterPopUp(const InvenItem& /*item*/) {}
    virtual void EnterPopUp(const std::vector<std::string>& /*str*/) {}
    virtual void EnterPopUp(ETotalItemType /*type*/, const std::string& /*key*/) {}
    virtual void EnterPopUp(const std::string& /*text*/, const std::vector<GalleryCutData>& /*data*/) {}
    virtual void UpdatePopup() {}
    // Whether taps beside the panel go on to what waits under it (no
    // blocker behind it) instead of being caught.
    virtual bool LetsTapsThrough() const { return false; }
};
