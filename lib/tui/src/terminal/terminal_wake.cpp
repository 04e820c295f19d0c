#include "terminal_wake.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<unsigned> reasons_{0};
std::atomic<int> writeFd_{-1};
int readFd_ = -1;
static_assert(std::atomic<unsigned>::is_always_lock_free);

}  // namespace

bool openWakePipe() {
    if (readFd_ >= 0)
        return true;
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        return false;
    readFd_ = fds[0];
    writeFd_.store(fds[1]);
    return true;
}

int wakeFd() { return readFd_; }

void wakeDriver(unsigned reasons) {
    const int savedErrno = errno;
    reasons_.fetch_or(reasons);
    const int fd = writeFd_.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t ignored = write(fd, &byte, 1);
    }
    errno = savedErrno;
}

unsigned takeWakeReasons(bool readable) {
    if (readable && readFd_ >= 0) {
        // One read empties it: a signal writes one byte, and bytes left
        // over only make the next wait return at once.
        char bytes[256];
        [[maybe_unused]] ssize_t ignored = read(readFd_, bytes, sizeof bytes);
    }
    return reasons_.exchange(0);
}
