#pragma once
// An https server on 127.0.0.1 for the service tests: Debian's `openssl s_server` handing out the files of
// one folder, with certificates the test makes itself.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace hq::test {

/// A self-signed certificate for 127.0.0.1 and its key, made with the openssl tool.
struct Certificate {
  std::string pem, key;

  /// Empty paths when the tool failed (it is in the test packages of scripts/setup.sh).
  static Certificate make(const std::filesystem::path& dir, const std::string& name) {
    Certificate c{(dir / (name + ".pem")).string(), (dir / (name + ".key")).string()};
    const std::string cmd =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        c.key + "' -out '" + c.pem + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return {};
    return c;
  }
};

class TlsServer {
 public:
  /// Serves the files of `folder` with `cert`; port() is 0 when the server did not come up.
  TlsServer(const Certificate& cert, const std::filesystem::path& folder) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDERR_FILENO);
      ::close(out[0]);
      if (::chdir(folder.c_str()) != 0) ::_exit(127);
      ::execlp("openssl", "openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", cert.pem.c_str(), "-key",
               cert.key.c_str(), "-WWW", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    // Kept open to the end: the tool writes a line per request and would die of a closed pipe.
    out_ = out[0];
    readPort();
  }
  ~TlsServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  // The tool says "ACCEPT 127.0.0.1:PORT" once it listens.
  void readPort() {
    static constexpr std::string_view kListening = "ACCEPT 127.0.0.1:";
    std::string text;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      char buf[256];
      const ssize_t n = ::read(out_, buf, sizeof buf);
      if (n <= 0) return;
      text.append(buf, static_cast<size_t>(n));
      const size_t at = text.find(kListening);
      const size_t end = at == std::string::npos ? at : text.find('\n', at);
      if (end != std::string::npos) {
        port_ = std::atoi(text.substr(at + kListening.size(), end - at - kListening.size()).c_str());
        return;
      }
    }
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int port_ = 0;
};

}  // namespace hq::test
