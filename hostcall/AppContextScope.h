// The plug-in's application context for the span of a listener's work: entered through the AI
// Context Suite on construction, left on every path out.
#pragma once

#include <new>

#include "AITypes.h"

class AppContextScope {
  public:
    // Throws ai::Error when the context cannot be entered (or the suite is not held).
    explicit AppContextScope(SPPluginRef plugin);
    // Enters the context when the suite is held and the host lets it; otherwise the work goes
    // on outside it, and nothing is left to leave.
    AppContextScope(SPPluginRef plugin, std::nothrow_t);
    ~AppContextScope();
    AppContextScope(const AppContextScope&) = delete;
    AppContextScope& operator=(const AppContextScope&) = delete;

  private:
    AIAppContextHandle context_ = nullptr;
    bool entered_ = false;
};
