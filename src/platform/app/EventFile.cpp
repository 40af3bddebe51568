#include "platform/app/EventFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hq {
namespace {

// A process killed inside a write that spans a page of the file can leave the start of a line behind; the
// next writer cuts the file back to its last whole line before adding its own.
void dropTornTail(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size == 0) return;
  char last = '\n';
  if (::pread(fd, &last, 1, st.st_size - 1) != 1 || last == '\n') return;
  constexpr off_t kChunk = 4096;
  char buf[kChunk];
  for (off_t end = st.st_size; end > 0;) {
    const off_t from = end > kChunk ? end - kChunk : 0;
    const ssize_t n = ::pread(fd, buf, static_cast<size_t>(end - from), from);
    if (n <= 0) return;
    for (ssize_t i = n - 1; i >= 0; --i)
      if (buf[i] == '\n') {
        if (::ftruncate(fd, from + i + 1) != 0) return;
        return;
      }
    end = from;
  }
  if (::ftruncate(fd, 0) != 0) return;
}

}  // namespace

bool EventFile::appendLine(const std::string& path, std::string_view line, std::string* error) {
  constexpr mode_t kMode = 0644;
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, kMode);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  dropTornTail(fd);
  std::string bytes(line);
  bytes += '\n';
  // One write: with O_APPEND the kernel places it at the end in one piece unless the process dies inside it.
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
