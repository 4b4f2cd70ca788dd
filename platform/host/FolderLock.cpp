#include "platform/host/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"

namespace {

// What a lock on the file is known by in this process: its device and inode.
using FileId = std::pair<dev_t, ino_t>;

std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

struct FolderLock::Lock {
    explicit Lock(int descriptor) : fd(descriptor) {}
    ~Lock() { ::close(fd); }  // closing lets go of it
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    int fd;
};

namespace {

// The locks this process holds, by file.
std::map<FileId, std::weak_ptr<FolderLock::Lock>>& heldHere() {
    static std::map<FileId, std::weak_ptr<FolderLock::Lock>> held;
    return held;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) : folder_(folder) {
    const std::filesystem::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        // A folder the game cannot write to protects itself: no save reaches it either.
        ink::log("Could not open %s to keep other games off the data folder: %s", file.c_str(), std::strerror(errno));
        return;
    }
    struct stat status {};
    const std::lock_guard<std::mutex> guard(registryMutex());
    if (::fstat(fd, &status) == 0) {
        if (const std::shared_ptr<Lock> shared = heldHere()[{status.st_dev, status.st_ino}].lock()) {
            ::close(fd);
            lock_ = shared;
            return;
        }
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error != EWOULDBLOCK) {
            ink::log("Could not lock %s: %s", file.c_str(), std::strerror(error));
            ::close(fd);
            return;
        }
        char holder[32] = {};
        const ssize_t got = ::pread(fd, holder, sizeof holder - 1, 0);
        std::string pid(holder, got > 0 ? static_cast<std::size_t>(got) : 0);
        pid = pid.substr(0, pid.find_first_not_of("0123456789"));
        inUseBy_ = pid;
        ::close(fd);
        return;
    }
    lock_ = std::make_shared<Lock>(fd);
    heldHere()[{status.st_dev, status.st_ino}] = lock_;
    // Who holds it, for the game that finds it held.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0)
        ink::log("Could not note this game in %s: %s", file.c_str(), std::strerror(errno));
}

std::string FolderLock::inUseMessage() const {
    if (!inUseBy_) return "";
    const std::string who = inUseBy_->empty() ? "another Stickbrawl" : "another Stickbrawl (process " + *inUseBy_ + ")";
    return who + " is playing on the data folder " + folder_.string() +
           ": only one game at a time may, or one would undo the other's progress";
}
