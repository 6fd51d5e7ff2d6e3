/*
 * Keeps a pointer to the newest application object.
 */
#include "app/Application.h"

#include "base/Log.h"

namespace tolvane {

namespace {
Application* live = nullptr;
}

Application::Application() {
    if (live) logWarning("Application: a second application object replaces the first");
    live = this;
}

Application::~Application() {
    // A replaced object must not clear its successor's entry.
    if (live == this) live = nullptr;
}

Application* Application::instance() { return live; }

}  // namespace tolvane
