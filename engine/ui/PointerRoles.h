// Which pointer events an engine UI component takes. A component without
// this mixin (any game component) takes them all, so the pointer goes to
// the nearest object, from the touched element up, that wants it.
#pragma once

namespace eng {

enum PointerRole : unsigned { kPointerNone = 0, kPointerPress = 1, kPointerDrag = 2, kPointerHover = 4, kPointerAll = 7 };

class PointerRoles {
public:
    virtual ~PointerRoles() = default;
    virtual unsigned Roles() const { return kPointerNone; }
};

}  // namespace eng
