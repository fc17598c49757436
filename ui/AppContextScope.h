// The plug-in's application context for the span of a listener's work: entered through the AI
// Context Suite on construction, left on every path out.
#pragma once

#include "AITypes.h"

class AppContextScope {
  public:
    // Throws ai::Error when the context cannot be entered (or the suite is not held).
    explicit AppContextScope(SPPluginRef plugin);
    ~AppContextScope();
    AppContextScope(const AppContextScope&) = delete;
    AppContextScope& operator=(const AppContextScope&) = delete;

  private:
    AIAppContextHandle context_ = nullptr;
};
