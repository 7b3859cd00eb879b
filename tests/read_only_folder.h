// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes a folder read-only for a test, or writable again. The superuser
// writes into a folder without write permission, so for it the folder is
// made immutable instead. False when neither can be done here.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

inline bool lock_folder(const std::filesystem::path& folder, bool locked) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) {
        fs::permissions(folder, locked ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
        return true;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = locked ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}
