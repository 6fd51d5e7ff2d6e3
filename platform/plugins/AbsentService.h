#pragma once
// What a service does before the host installs one: nothing, and it says so
// once per service, so a missing installation shows up in the log as ads
// that never come rather than as a crash.

namespace tolvane {

// Logs, the first time only for this service name, that it is not installed.
void reportAbsentService(const char* service);

}  // namespace tolvane
