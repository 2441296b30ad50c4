#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "serve/web_server.h"

namespace zorp {
namespace {

int Connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  const int small = 4096;
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  return fd;
}

// A viewer that never reads while the whole screen changes again and again: its queue is dropped for
// the whole picture instead of growing, so it never holds much more than the limit and a picture.
TEST(WebServer, AStalledViewerCostsBoundedMemory) {
  Framebuffer fb;
  fb.Cls();
  std::string error;
  auto server = WebServer::Start(ServeOptions{}, fb, PageInput{}, error);
  ASSERT_TRUE(server) << error;
  const int fd = Connect(server->Port());
  const std::string request = "GET /events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  ASSERT_EQ(::write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));
  for (int i = 0; i < 200 && server->Viewers() == 0; ++i) {
    server->Turn();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(server->Viewers(), 1u);
  size_t most = 0;
  for (int i = 0; i < 400 && server->Counts().resyncs < 3; ++i) {
    // Every pixel changes: each message is the whole screen, busily striped.
    for (int y = 0; y < 350; ++y) fb.Line(0, y, 639, y, (y + i) % 16, static_cast<uint16_t>(0xF0F0 >> (i % 4)));
    std::this_thread::sleep_for(WebServer::kFrameInterval);
    server->Turn();
    most = std::max(most, server->Queued());
  }
  EXPECT_GE(server->Counts().resyncs, 3u);
  EXPECT_LE(most, WebServer::kViewerQueueLimit + 512 * 1024) << "at most the limit and a whole picture";
  EXPECT_EQ(server->Viewers(), 1u) << "the stalled viewer is kept, with the whole picture waiting";
  ::close(fd);
}

TEST(WebServer, AnotherAddressWithoutASecretIsRefused) {
  Framebuffer fb;
  std::string error;
  ServeOptions o;
  o.address = "0.0.0.0";
  EXPECT_FALSE(WebServer::Start(o, fb, PageInput{}, error));
  EXPECT_NE(error.find("needs a secret"), std::string::npos);
  o.secrets.watchHash = HashSecret("watcher secret 2");
  error.clear();
  o.address = "127.0.0.1";  // a secret lets any address be served; the test stays on loopback
  auto server = WebServer::Start(o, fb, PageInput{}, error);
  EXPECT_TRUE(server) << error;
}

}  // namespace
}  // namespace zorp
