/*
 * One thread accepts connections and hands each to a worker thread, which reads the request's
 * headers, looks up the path, waits out the delay and sends the reply. The test and the workers
 * share the maps, which are touched under mutex_. Destruction sets stop_, which ends the accept
 * loop and cuts delays short, and the listening socket closes after the threads are joined.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the service tests: fixed answers by path, optional delays.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hq::test {

class LoopbackServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    double delaySeconds = 0;
  };

  LoopbackServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reports, so servers in
    // parallel tests do not clash.
    a.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 16);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    // The accept thread goes first because it is the one that appends to workers_; only then can
    // the list be walked.
    thread_.join();
    for (auto& t : workers_) t.join();
    ::close(fd_);
  }

  void set(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
  }
  /// Sends `head` (status line and headers, ending in a blank line) as it stands, then `body`.
  void setRaw(const std::string& path, std::string head, std::string body) {
    std::lock_guard lock(mutex_);
    // The status 0 is not sent: answer() uses the raw head in place of a built one.
    answers_[path] = {0, std::move(body), 0};
    heads_[path] = std::move(head);
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    // A path not asked for yet gives 0. A request counts before its delay starts, not when its
    // answer is sent.
    return hits_[path];
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The 20 ms limit lets the loop notice stop_ when no client connects.
      if (::poll(&p, 1, 20) <= 0) continue;
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      workers_.emplace_back([this, c] { answer(c); });
    }
  }
  void answer(int c) {
    std::string req;
    char buf[4096];
    while (req.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      req.append(buf, static_cast<size_t>(n));
    }
    const size_t sp = req.find(' ');
    // For "GET /c HTTP/1.1" the spaces are at 3 and 6, so two characters from position 4 give
    // "/c".
    const std::string path = sp == std::string::npos ? "" : req.substr(sp + 1, req.find(' ', sp + 1) - sp - 1);
    Answer a{404, "missing", 0};
    std::string raw;
    {
      // The lock ends with this block, so a delayed answer does not hold up other paths.
      std::lock_guard lock(mutex_);
      ++hits_[path];
      if (auto it = answers_.find(path); it != answers_.end()) a = it->second;
      if (auto it = heads_.find(path); it != heads_.end()) raw = it->second;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(a.delaySeconds);
    while (!stop_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::string head = !raw.empty() ? raw
                                          : "HTTP/1.1 " + std::to_string(a.status) +
                                                " X\r\nContent-Length: " + std::to_string(a.body.size()) +
                                                "\r\nConnection: close\r\n\r\n";
    const std::string out = head + a.body;
    size_t sent = 0;
    while (sent < out.size()) {
      // A client that timed out may have hung up. MSG_NOSIGNAL turns that into an error return
      // instead of a signal that would end the test program.
      const ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    ::close(c);
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, std::string> heads_;
  std::map<std::string, int> hits_;
};

}  // namespace hq::test
