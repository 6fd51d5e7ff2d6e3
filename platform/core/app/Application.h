#pragma once
// The application object: the game derives from it and the backend calls
// its life-cycle hooks. One instance at a time; it registers itself on
// construction so the backend can find it.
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
};

}  // namespace tolvane
