/*
 * Warns about a missing service, with a function-static set remembering for the whole process
 * which names were already reported.
 */
#include "plugins/AbsentService.h"

#include <set>
#include <string>

#include "base/Log.h"

namespace tolvane {

void reportAbsentService(const char* service) {
    static std::set<std::string> reported;
    if (reported.insert(service).second) {
        logWarning(std::string(service) + ": no service installed; nothing is loaded or shown");
    }
}

}  // namespace tolvane
