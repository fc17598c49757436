#include "QuitSignals.h"

#include <atomic>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>

#include <csignal>
#endif

namespace host::serve {

#ifdef _WIN32

// Windows calls the console's handler on a thread of its own. Ctrl-C and Ctrl-Break only ask;
// for a closed window, a log-off or a shut-down the process is ended when the handler returns,
// so the handler waits (within the few seconds Windows allows) until the application has quit.
// The handler's state is the process's, since the handler may still run while the object goes.
namespace {
std::atomic<InputQueue*> quitInputs{nullptr};
std::atomic<bool> quitAsked{false};
std::atomic<bool> quitFinished{false};
constexpr DWORD kCloseWaitMilliseconds = 4500;

BOOL WINAPI ConsoleHandler(DWORD event) {
    const bool keyboard = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
    InputQueue* inputs = quitInputs.load();
    if (!inputs) return keyboard ? TRUE : FALSE;
    if (!quitAsked.exchange(true)) inputs->Push({Input::Kind::kQuit, 0, {}});
    if (keyboard) return TRUE;
    for (DWORD waited = 0; !quitFinished.load() && waited < kCloseWaitMilliseconds; waited += 50)
        Sleep(50);
    return TRUE;
}
}  // namespace

class QuitSignals::Impl {
  public:
    Impl() { SetConsoleCtrlHandler(&ConsoleHandler, TRUE); }
    ~Impl() {
        Finished();
        SetConsoleCtrlHandler(&ConsoleHandler, FALSE);
    }
    static void Forward(InputQueue& inputs) { quitInputs.store(&inputs); }
    static void Finished() {
        quitInputs.store(nullptr);
        quitFinished.store(true);
    }
};

#else

// SIGINT and SIGTERM are taken by one thread of their own, which asks the main loop to quit;
// every other thread has them blocked, so no handler runs in the middle of the host's work.
// SIGUSR1 only ends that thread when the loop ended for another reason.
class QuitSignals::Impl {
  public:
    Impl() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        sigaddset(&set_, SIGTERM);
        sigaddset(&set_, SIGUSR1);
        pthread_sigmask(SIG_BLOCK, &set_, nullptr);
    }
    ~Impl() {
        if (!thread_.joinable()) return;
        pthread_kill(thread_.native_handle(), SIGUSR1);
        thread_.join();
    }
    void Forward(InputQueue& inputs) {
        thread_ = std::thread([this, &inputs] {
            int signal = 0;
            if (sigwait(&set_, &signal) == 0 && signal != SIGUSR1)
                inputs.Push({Input::Kind::kQuit, 0, {}});
        });
    }
    void Finished() {}

  private:
    sigset_t set_;
    std::thread thread_;
};

#endif

QuitSignals::QuitSignals() : impl_(std::make_unique<Impl>()) {}
QuitSignals::~QuitSignals() = default;
void QuitSignals::Forward(InputQueue& inputs) { impl_->Forward(inputs); }
void QuitSignals::Finished() { impl_->Finished(); }

}  // namespace host::serve
