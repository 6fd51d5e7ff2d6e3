#include "services/ServiceEvents.h"

ServiceEvents& serviceEvents() {
    static ServiceEvents events;
    return events;
}
