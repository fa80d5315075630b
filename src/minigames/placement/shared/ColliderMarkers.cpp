/*
 * Counts contacts on markers whose type is Arrow and ignores them on the rest.
 */
#include "minigames/placement/shared/ColliderMarkers.h"

ENG_REGISTER_COMPONENT(ToolWallCheck, eng::Component);
ENG_REGISTER_COMPONENT(SensorTarget, eng::Component);
ENG_REGISTER_COMPONENT(MedicineColCheck, eng::Component).Method("ResetValue", &MedicineColCheck::ResetValue);

void MedicineColCheck::OnContactEnter3D(const eng::Contact3D&) {
    if (eColType != EColType::Arrow) return;
    colCheck = true;
    ++colCount;
}

void MedicineColCheck::OnContactExit3D(const eng::Contact3D&) {
    if (eColType != EColType::Arrow) return;
    colCheck = false;
    // Stops at zero, because ResetValue can clear the count while a contact still lasts and its
    // exit comes later.
    if (colCount > 0) --colCount;
}
