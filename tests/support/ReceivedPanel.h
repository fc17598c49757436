// What the plug-in has sent, kept for a test: the events in order, taken as they are read, and
// the panel's list as the page builds it from every clear and add message that got out.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ExtensionRuntime.h"
#include "PanelMirror.h"

namespace zorlat_test {

class ReceivedPanel {
  public:
    explicit ReceivedPanel(host::ExtensionRuntime& relay) : relay_(&relay) {}

    // The events sent since the last take, oldest first.
    std::vector<host::ExtensionRuntime::SentEvent> Take() {
        Collect();
        return std::exchange(unread_, {});
    }
    // The rows of the panel's list after everything sent so far, in the plug-in's order.
    const std::vector<std::string>& Rows() {
        Collect();
        return mirror_.rows();
    }

  private:
    void Collect() {
        for (host::ExtensionRuntime::SentEvent& event : relay_->TakeSent()) {
            mirror_.Take(event);
            unread_.push_back(std::move(event));
        }
    }

    host::ExtensionRuntime* relay_;
    host::program::PanelMirror mirror_;
    std::vector<host::ExtensionRuntime::SentEvent> unread_;
};

}  // namespace zorlat_test
