#include "platform/app/EventFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hq {

bool EventFile::appendLine(const std::string& path, std::string_view line, std::string* error) {
  constexpr mode_t kMode = 0644;
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kMode);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  std::string bytes(line);
  bytes += '\n';
  // One write: with O_APPEND the kernel places it whole at the end, so readers never see a torn line.
  const ssize_t n = ::write(fd, bytes.data(), bytes.size());
  const int writeErr = errno;
  ::close(fd);
  if (n != static_cast<ssize_t>(bytes.size())) {
    if (error) *error = n < 0 ? std::strerror(writeErr) : "short write";
    // A short write would leave a fragment; cut it back so the file still ends on a whole line.
    if (n > 0) {
      if (int f = ::open(path.c_str(), O_WRONLY | O_CLOEXEC); f >= 0) {
        const off_t end = ::lseek(f, 0, SEEK_END);
        if (end >= n && ::ftruncate(f, end - n) != 0) {
          // nothing more to do: the error is already reported
        }
        ::close(f);
      }
    }
    return false;
  }
  return true;
}

}  // namespace hq
