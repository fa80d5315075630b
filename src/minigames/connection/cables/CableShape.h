// What every cable of the cable boards shares: the values it brings (the
// active objects under its drag point), its authored three-point spline and
// how the spline follows the finger and runs into a socket.
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/fx/SpriteShape.h"

// The names of the active objects below `dragPoint`, which is then hidden.
std::vector<std::string> ReadCableValues(const eng::Ref<eng::Object>& dragPoint);
// The spline's first three points, as authored.
std::vector<eng::Vec3> ShapeOrigin(const eng::SpriteShape* shape);
// Points from index 3 on removed.
void TrimShape(eng::SpriteShape* shape);
// Trimmed, and points 0 to 2 back where they were authored.
void RestoreShape(eng::SpriteShape* shape, const std::vector<eng::Vec3>& origin);
// Point `pointCount` follows the cable end (its local position) once it is
// more than 0.2 units from the point before it.
void FollowFinger(eng::SpriteShape* shape, int pointCount, eng::Vec3 local);
// Point 2 on the socket's link marker and a point inserted at 3 on its inner marker.
void PlugShape(eng::SpriteShape* shape, const eng::Object* link, const eng::Object* inside);
