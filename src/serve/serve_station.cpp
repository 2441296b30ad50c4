// The web server attached as a guest of the real platform, and --serve-secret reading a secret.
#include "serve/serve_station.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace zorp {

namespace {

// Joins the web server to the platform as a guest: ServeStation loads the hashes, wires the page's
// input to platform calls and registers a WebGuest, which passes poll, due time and turn on to the
// server it owns. SetSecretFromInput is the separate command that fills the file ServeStation
// reads. The hashes are read once at start, so a secret changed later counts from the next start.
class WebGuest : public RealPlatform::Guest {
 public:
  explicit WebGuest(std::unique_ptr<WebServer> server) : server_(std::move(server)) {}
  int PollFd() const override { return server_->PollFd(); }
  double DueIn() const override { return server_->DueIn(); }
  void Turn() override { server_->Turn(); }
  const WebServer& Server() const { return *server_; }

 private:
  std::unique_ptr<WebServer> server_;
};

}  // namespace

std::unique_ptr<RealPlatform::Guest> ServeStation(RealPlatform& platform, const ServeRequest& request,
                                                  const std::string& home, std::string& error) {
  ServeOptions options;
  options.address = request.address;
  options.port = request.port;
  if (!LoadSecrets(home + "/" + kSecretsFile, options.secrets, error)) return nullptr;
  PageInput input;
  // The closures hold platform by reference, as the server does its screen, so platform must
  // outlive the guest.
  input.key = [&platform](std::string key) { platform.PushKey(std::move(key)); };
  input.paste = [&platform](const std::string& utf8) { platform.Paste(utf8); };
  input.click = [&platform](int x, int y, bool left, bool right) { platform.Click(x, y, left, right); };
  input.screenshot = [&platform] { platform.ScreenshotNow(); };
  auto server = WebServer::Start(options, platform.screen(), std::move(input), error);
  if (!server) return nullptr;
  auto guest = std::make_unique<WebGuest>(std::move(server));
  // Returning the pointer does not move the object, so the reference given here stays good for as
  // long as the caller keeps the guest.
  platform.AddGuest(*guest);
  return guest;
}

// The cast is unchecked: guest must be one that ServeStation returned.
std::string ServedUrl(const RealPlatform::Guest& guest) { return static_cast<const WebGuest&>(guest).Server().Url(); }

int SetSecretFromInput(const std::string& home, const std::string& roleName) {
  if (roleName != "operate" && roleName != "watch") {
    std::fputs("zorp: --serve-secret takes operate or watch\n", stderr);
    return 2;
  }
  const bool terminal = ::isatty(STDIN_FILENO);
  termios saved{};
  if (terminal) {
    std::fprintf(stderr, "The %s secret (an empty line removes it): ", roleName.c_str());
    if (::tcgetattr(STDIN_FILENO, &saved) == 0) {
      termios quiet = saved;
      // Only echo goes off; line editing stays, so a typo can still be corrected before Enter.
      quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
      ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
  }
  std::string secret;
  std::getline(std::cin, secret);
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fputs("\n", stderr);
  }
  // A line piped in with CRLF endings keeps its '\r' after getline, and it would become part of
  // the hashed secret.
  if (!secret.empty() && secret.back() == '\r') secret.pop_back();
  // The length counts bytes, and an empty secret passes because it asks for removal.
  if (!secret.empty() && secret.size() < 8) {
    std::fputs("zorp: a secret needs at least 8 characters\n", stderr);
    return 1;
  }
  std::string error;
  const std::string path = home + "/" + kSecretsFile;
  if (!StoreSecret(path, roleName == "watch" ? Role::Watch : Role::Operate, secret, error)) {
    std::fprintf(stderr, "zorp: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(stderr, "zorp: the %s secret %s %s\n", roleName.c_str(),
               secret.empty() ? "is removed from" : "is kept hashed in", path.c_str());
  return 0;
}

}  // namespace zorp
