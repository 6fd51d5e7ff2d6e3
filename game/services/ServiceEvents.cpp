/*
 * Builds the signal set on the first call; later calls return the same object.
 */
#include "services/ServiceEvents.h"

namespace tolvane::game {

ServiceEvents& serviceEvents() {
    static ServiceEvents events;
    return events;
}

}  // namespace tolvane::game
