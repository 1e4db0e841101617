// The signals that the launcher acts on, as a descriptor that it can sleep on.
#pragma once

namespace launcher {

class Signals {
public:
    // Must be made before any thread, which would otherwise receive them.
    Signals();
    ~Signals();
    Signals(const Signals&) = delete;

    int descriptor() const { return descriptor_; }
    // Throws Terminated when asked to end. True when the screen has to be painted afresh.
    bool take();
    // Ends early, as take() does, when a signal comes.
    void sleep(double seconds);

private:
    int descriptor_;
};

}  // namespace launcher
