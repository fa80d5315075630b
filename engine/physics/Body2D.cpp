/*
 * Enters the body in the world's 2D physics system while it is enabled and takes it out when
 * disabled.
 */
#include "engine/physics/Body2D.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace eng {

ENG_REGISTER_COMPONENT(Body2D, Component);

void Body2D::OnEnable() { world().GetSystem<Physics2D>().Add(*this); }
void Body2D::OnDisable() { world().GetSystem<Physics2D>().Remove(*this); }

}  // namespace eng
