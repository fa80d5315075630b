/*
 * Holds each dialogue callback in a function-local static, created empty on first use and returned
 * by reference, so whoever fills a slot and whoever calls it share one object regardless of
 * start-up order.
 */
#include "room/DialogueSeam.h"

namespace DialogueSeam {
std::function<eng::RoutineHandle(const std::string&, const std::string&)>& StartDialogue() {
    static std::function<eng::RoutineHandle(const std::string&, const std::string&)> slot;
    return slot;
}
std::function<void()>& DialogueAllStop() {
    static std::function<void()> slot;
    return slot;
}
std::function<std::vector<ReviewLine>(const std::string&, const std::string&)>& GetDialogueList() {
    static std::function<std::vector<ReviewLine>(const std::string&, const std::string&)> slot;
    return slot;
}
}  // namespace DialogueSeam
