// What the server's threads hand to the host's main loop: messages from pages, connections and
// disconnections, and the request to quit. The network threads only push; the main loop alone
// pops and acts, so nothing of the host is touched off its thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace host::serve {

struct Input {
    enum class Kind { kConnected, kMessage, kDisconnected, kQuit };
    Kind kind = Kind::kMessage;
    uint64_t client = 0;
    std::string text;
};

class InputQueue {
  public:
    void Push(Input input) {
        {
            std::lock_guard lock(mutex_);
            inputs_.push_back(std::move(input));
        }
        ready_.notify_one();
    }

    // Waits for the next input.
    Input Pop() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return !inputs_.empty(); });
        Input input = std::move(inputs_.front());
        inputs_.pop_front();
        return input;
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Input> inputs_;
};

}  // namespace host::serve
