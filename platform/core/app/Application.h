#pragma once
// The application object: the game derives from it and the backend calls
// its life-cycle hooks. One instance at a time; it registers itself on
// construction so the backend can find it.
#include "app/WindowGeometry.h"
#include "math/Geometry.h"

namespace tolvane {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or null.
    static Application* instance();

    // Launching has finished (the window and device exist). False aborts the start.
    virtual bool launchFinished() = 0;
    // The app went to the background (window hidden or minimised).
    virtual void enteredBackground() {}
    // The app is about to return to the foreground.
    virtual void willEnterForeground() {}
    // The window's drawable has come to rest at another size (pixels): resized, maximised, made
    // fullscreen or back. An app that lays out for the window's shape sets its design resolution here,
    // as at launch; by default the design resolution stays and show-all letter-boxes it.
    virtual void windowResized(Size framePixels) { (void)framePixels; }
    // The window has come to rest somewhere else (or the loop is ending): where it is, to be asked for
    // at the next start. Headless runs have no window and never hear this.
    virtual void windowGeometrySettled(const WindowGeometry& geometry) { (void)geometry; }
};

}  // namespace tolvane
