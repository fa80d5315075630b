/*
 * Holds one process-wide table of callbacks and the fallbacks for empty slots: a debug line given
 * once per name, and a day count made here. Reset forgets the reported names too, so an empty slot
 * is logged again afterwards.
 */
#include "meta/ServiceHooks.h"

#include <set>

#include "engine/core/Log.h"

namespace {
// The transparent comparator lets a string_view be looked up without building a string.
std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> names;
    return names;
}
}  // namespace

ServiceHooks& ServiceHooks::Get() {
    static ServiceHooks hooks;
    return hooks;
}

void ServiceHooks::Reset() {
    Get() = ServiceHooks{};
    Reported().clear();
}

void ServiceHooks::Unconnected(std::string_view slot) {
    if (Reported().contains(slot)) return;
    Reported().emplace(slot);
    eng::log::Debug("service hook {} not connected; skipped", slot);
}

int TrueDayNumber(const eng::DateTime& date, int fromYear) {
    auto first = eng::DateTime::FromCivil(fromYear, 1, 1);
    return int(date.DayNumber() - first.DayNumber()) + 1;
}

int DayNumberFrom(const eng::DateTime& date, int fromYear) {
    auto& slot = ServiceHooks::Get().totalDaysFromYear;
    return slot ? slot(date, fromYear) : TrueDayNumber(date, fromYear);
}
