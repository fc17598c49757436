// The user's request to quit from outside the page: Ctrl-C or SIGTERM on Linux, Ctrl-C,
// Ctrl-Break or closing the console window on Windows. It becomes a quit input for the main
// loop, so the application quits the way it always does (preferences written, the plug-in shut
// down), never in the middle of the host's work.
#pragma once

#include <memory>

#include "InputQueue.h"

namespace host::serve {

class QuitSignals {
  public:
    // Takes the signals from here on (on Linux every thread started later has them blocked).
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // From now on a request to quit is pushed to inputs, once.
    void Forward(InputQueue& inputs);
    // The main loop has ended and the application has quit: on Windows a console that is being
    // closed waits for this before the process is ended.
    void Finished();

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host::serve
