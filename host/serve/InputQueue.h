// What the server's threads hand to the host's main loop: messages from pages, connections and
// disconnections, and the request to quit. The network threads only push; the main loop alone
// pops and acts, so nothing of the host is touched off its thread. Pages' messages are bounded
// in count and bytes, so a host that is busy (a question open, a slow save) is not grown without
// end by what pages keep sending; connections, disconnections and quitting always get in.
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

struct InputLimits {
    size_t maxMessages = 10000;
    size_t maxBytes = size_t{16} * 1024 * 1024;
};

class InputQueue {
  public:
    explicit InputQueue(InputLimits limits = {}) : limits_(limits) {}

    // False when a page's message was refused because the queue is full; it is then dropped.
    bool Push(Input input) {
        {
            std::lock_guard lock(mutex_);
            if (input.kind == Input::Kind::kMessage) {
                if (messages_ >= limits_.maxMessages ||
                    input.text.size() > limits_.maxBytes - bytes_)
                    return false;
                ++messages_;
                bytes_ += input.text.size();
            }
            inputs_.push_back(std::move(input));
        }
        ready_.notify_one();
        return true;
    }

    // Waits for the next input.
    Input Pop() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return !inputs_.empty(); });
        return Take();
    }

    // Waits at most `wait` for the next input; none when nothing came.
    std::optional<Input> PopFor(std::chrono::milliseconds wait) {
        std::unique_lock lock(mutex_);
        if (!ready_.wait_for(lock, wait, [this] { return !inputs_.empty(); })) return std::nullopt;
        return Take();
    }

  private:
    Input Take() {
        Input input = std::move(inputs_.front());
        inputs_.pop_front();
        if (input.kind == Input::Kind::kMessage) {
            --messages_;
            bytes_ -= input.text.size();
        }
        return input;
    }

    InputLimits limits_;
    size_t messages_ = 0;
    size_t bytes_ = 0;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Input> inputs_;
};

}  // namespace host::serve
