// The files that a launcher records to, which no other launcher may empty meanwhile.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace launcher {

// False when another process has the file. This kind of lock is not inherited, so it goes the moment the
// launcher does.
inline bool lockFile(int descriptor) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    return fcntl(descriptor, F_SETLK, &whole) == 0 || (errno != EAGAIN && errno != EACCES);
}

// The descriptor of the emptied file, or -1.
inline int openOutputFile(const std::string& path, int furtherFlags = 0) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | furtherFlags, 0666);
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return descriptor;
    if (lockFile(descriptor) && ftruncate(descriptor, 0) == 0) return descriptor;
    close(descriptor);
    return -1;
}

}  // namespace launcher
