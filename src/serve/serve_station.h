// The web server attached to the real platform: the page's keys, pastes and clicks become the
// window's, and the idle wait serves the page's connections.
#pragma once

#include <memory>
#include <string>

#include "sdl/real_platform.h"
#include "serve/web_server.h"

namespace zorp {

struct ServeRequest {
  std::string address = "127.0.0.1";
  int port = 0;
};

// Loads the secrets from the home and starts serving; nullptr and why when it cannot.
std::unique_ptr<RealPlatform::Guest> ServeStation(RealPlatform& platform, const ServeRequest& request,
                                                  const std::string& home, std::string& error);
// The address the server listens on, as a browser opens it.
std::string ServedUrl(const RealPlatform::Guest& guest);

// --serve-secret ROLE: reads the secret as one line from standard input (not echoed on a terminal)
// and stores its hash in the home; an empty line removes it. Returns the exit code.
int SetSecretFromInput(const std::string& home, const std::string& role);

}  // namespace zorp
