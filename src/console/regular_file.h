#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

namespace quorvist {

/// The errno of an open that found something other than a regular file at
/// the name (a FIFO, a device, a socket): a value open itself never gives
/// for a path, so that fileFailureText can name the cause plainly.
inline constexpr int kNotRegularFile = EMEDIUMTYPE;

/// Opens a file the program reads or writes, relative to the directory
/// descriptor (AT_FDCWD: the current directory). The open never waits (a
/// FIFO or a device at the name is opened without blocking and refused),
/// and only a regular file gives a descriptor, in blocking mode again:
/// otherwise -1 with errno EISDIR for a directory and kNotRegularFile for
/// anything else. `status` receives the file's fstat when given.
int openRegularFile(int directory, const char* name, int flags, mode_t mode = 0,
                    struct stat* status = nullptr);

/// The cause an errno stands for in a message: strerror's text, and "not a
/// regular file" for kNotRegularFile.
std::string fileFailureText(int error);

}  // namespace quorvist
