// The web server that shows the station in browsers: the page's own files, the picture as a stream
// of server-sent events (screen_feed.h), and keys, pastes and clicks sent back by the page. It runs
// in the program's one thread: the idle wait sleeps on its descriptor and turns it after every wait
// (libmicrohttpd in its external, epoll mode), so no lock guards the station's state.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/framebuffer.h"
#include "serve/screen_feed.h"
#include "serve/secrets.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace zorp {

struct ServeOptions {
  std::string address = "127.0.0.1";  // a numeric IPv4 or IPv6 address
  int port = 0;                       // 0: one the system picks (Port() tells it)
  Secrets secrets;                    // none: only a loopback address is served, to anyone local
};

// "[ADDR:]PORT" as --serve takes it ("8073", "0.0.0.0:8073", "[::1]:8073"); false when it is not.
bool ParseServeAddress(const std::string& text, std::string& address, int& port);
bool IsLoopbackAddress(const std::string& address);

// What the page sends, handed to the station.
struct PageInput {
  std::function<void(std::string key)> key;
  std::function<void(const std::string& utf8)> paste;
  std::function<void(int x, int y, bool left, bool right)> click;
  std::function<void()> screenshot;
};

// Counts for the benchmark and the tests.
struct ServeCounts {
  uint64_t bytesQueued = 0;  // picture bytes queued for viewers, over all of them
  uint64_t messages = 0;     // picture messages made
  uint64_t resyncs = 0;      // viewers that fell behind and were sent the whole picture again
  uint64_t refusedLogins = 0;
};

class WebServer {
 public:
  // Starts listening; nullptr and the reason when it cannot (a busy port, a bad address, a
  // non-loopback address without a secret).
  static std::unique_ptr<WebServer> Start(const ServeOptions& options, const Framebuffer& screen, PageInput input,
                                          std::string& error);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  int Port() const { return port_; }
  std::string Url() const;
  // The descriptor the idle wait sleeps on.
  int PollFd() const { return pollFd_; }
  // Seconds until the server needs a turn though its descriptor stays quiet (a picture to send, a
  // slowed login to answer, the stream's keep-alive).
  double DueIn() const;
  // Answers what arrived, and sends the viewers what changed on the screen (at most kFrameInterval
  // apart).
  void Turn();
  size_t Viewers() const { return viewers_.size(); }
  // The picture bytes waiting for the viewers, over all of them.
  size_t Queued() const;
  const ServeCounts& Counts() const { return counts_; }

  // The longest a viewer's unsent picture may grow before it is dropped for the whole picture.
  static constexpr size_t kViewerQueueLimit = 256 * 1024;
  static constexpr auto kFrameInterval = std::chrono::milliseconds(25);

  struct Viewer;
  struct Request;

 private:
  friend struct ServeGlue;
  WebServer(const ServeOptions& options, const Framebuffer& screen, PageInput input);
  int Handle(MHD_Connection* c, const std::string& url, const std::string& method, Request& r);
  int Login(MHD_Connection* c, Request& r);
  int OpenStream(MHD_Connection* c, Role role);
  Role RoleOf(MHD_Connection* c) const;
  bool HostAllowed(MHD_Connection* c) const;
  void Publish();
  void Push(Viewer& v, const std::string& event);
  void Forget(Viewer* v);

  using Clock = std::chrono::steady_clock;
  ServeOptions options_;
  const Framebuffer& screen_;
  PageInput input_;
  MHD_Daemon* daemon_ = nullptr;
  int pollFd_ = -1, port_ = 0;
  ScreenFeed feed_;
  std::list<std::unique_ptr<Viewer>> viewers_;
  std::map<std::string, Role> sessions_;   // cookie token -> what it may do
  std::vector<std::string> sessionOrder_;  // oldest first, so the table stays bounded
  struct Attempts {
    int failures = 0;
    Clock::time_point lockedUntil{};
  };
  std::map<std::string, Attempts> attempts_;  // per client address
  std::vector<MHD_Connection*> delayed_;      // failed logins waiting for their answer
  Clock::time_point nextAnswer_{};            // when the last of them is answered
  Clock::time_point lastFrame_{}, lastKeepAlive_{};
  ServeCounts counts_;
};

}  // namespace zorp
