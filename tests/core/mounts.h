#pragma once

// Mounts for the tests of files on a POSIX system, made in a mount namespace
// of the test program's own (its main thread's), so that nobody else sees
// them: a file mounted over another, and a FUSE drive whose program went
// away. Only root may mount; the tests skip elsewhere.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// Empty when mounting works here, else why not.
inline std::string MountsOfOurOwn()
{
    if (::geteuid() != 0)
        return "only root may mount";
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("no mount namespace of our own: ") + std::strerror(errno);
    return {};
}

// Unmounts when the test ends, before its scratch folder goes.
class Mounted {
public:
    explicit Mounted(std::string where) : where_(std::move(where)) {}
    Mounted(const Mounted &) = delete;
    Mounted &operator=(const Mounted &) = delete;
    ~Mounted() { ::umount2(where_.c_str(), MNT_DETACH); }

private:
    std::string where_;
};

// `file` shows what `source` holds, as "mount --bind" and containers do.
inline bool BindMount(const std::string &source, const std::string &file)
{
    return ::mount(source.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

// A FUSE drive at `folder` whose program has ended: every access to it then
// fails with ENOTCONN ("Transport endpoint is not connected").
inline bool MountDroppedDrive(const std::string &folder)
{
    const int fd = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const std::string options = "fd=" + std::to_string(fd) + ",rootmode=40000,user_id=0,group_id=0";
    const bool mounted = ::mount("pixkor-test", folder.c_str(), "fuse", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    ::close(fd);
    return mounted;
}
