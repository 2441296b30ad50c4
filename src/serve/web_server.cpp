// The HTTP server on libmicrohttpd's epoll: the page, the event stream, logins, keys, clicks, limits.
#include "serve/web_server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "serve/page_files.h"
#include "serve/page_keys.h"

namespace zorp {

namespace {

using Clock = std::chrono::steady_clock;

// Serves the page, a live picture stream and the page's input without a thread of its own: the
// library's callbacks run only while the server calls it. After Start, DueIn tells the caller how
// long it may wait and Turn does the work. ServeGlue::Answer gathers a request's body, then Handle
// checks it and acts. For a stream, OpenStream makes a Viewer, Publish and Push fill its queue,
// and ReadStream empties it and suspends the connection until the next Push. Failed logins are
// suspended too, and Turn resumes them.
constexpr size_t kBodyLimit = 4096;  // a paste's first line, a secret: nothing bigger is taken
constexpr unsigned kConnectionLimit = 128;
constexpr unsigned kIdleTimeoutSeconds = 30;  // a half-sent request or a stalled viewer is dropped
constexpr size_t kConnectionMemory = 32 * 1024;
constexpr size_t kViewerLimit = 32;
constexpr size_t kSessionLimit = 64;
// Login drops expired entries once the table is this full, and refuses the attempt if that frees
// nothing.
constexpr size_t kAttemptTableLimit = 1024;
constexpr auto kKeepAlive = std::chrono::seconds(15);
constexpr auto kFailedLoginAnswer = std::chrono::seconds(1);
constexpr int kLongestLockSeconds = 16;
constexpr const char* kCookie = "zorp_session";

// Event needs its data on one line, and base64 has no newline whatever bytes the message holds.
// Three bytes become four characters, and a rest of one or two is padded: "A" is 0x41, so v is
// 0x410000, both indexes are 16 and the result is "QQ==".
std::string Base64(const std::string& in) {
  static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    const uint32_t v =
        (static_cast<uint8_t>(in[i]) << 16) | (static_cast<uint8_t>(in[i + 1]) << 8) | static_cast<uint8_t>(in[i + 2]);
    out += t[v >> 18];
    out += t[(v >> 12) & 63];
    out += t[(v >> 6) & 63];
    out += t[v & 63];
  }
  if (i < in.size()) {
    uint32_t v = static_cast<uint8_t>(in[i]) << 16;
    if (i + 1 < in.size()) v |= static_cast<uint8_t>(in[i + 1]) << 8;
    out += t[v >> 18];
    out += t[(v >> 12) & 63];
    out += i + 1 < in.size() ? t[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string Event(const std::string& message) { return "data:" + Base64(message) + "\n\n"; }

const char* Value(MHD_Connection* c, MHD_ValueKind kind, const char* key) {
  return MHD_lookup_connection_value(c, kind, key);
}

std::string Arg(MHD_Connection* c, const char* key) {
  const char* v = Value(c, MHD_GET_ARGUMENT_KIND, key);
  return v ? v : "";
}

// At most six digits are taken, so v stays at or below 999999 and cannot overflow. out changes
// only on success, which lets a caller keep its default. "-1" and " 5" are refused, "007" is 7.
bool WholeNumber(const std::string& s, int lo, int hi, int& out) {
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + (ch - '0');
  }
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// The text has no port, so new connections from one host share one entry in attempts_. Clients
// whose address cannot be told share the entry "?".
std::string ClientAddress(MHD_Connection* c) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!info || !info->client_addr) return "?";
  char text[INET6_ADDRSTRLEN] = "?";
  const sockaddr* sa = info->client_addr;
  if (sa->sa_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, text, sizeof text);
  else if (sa->sa_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr, text, sizeof text);
  return text;
}

void CommonHeaders(MHD_Response* r) {
  MHD_add_response_header(r, "Cache-Control", "no-store");
  MHD_add_response_header(r, "X-Content-Type-Options", "nosniff");
  MHD_add_response_header(r, "X-Frame-Options", "DENY");
  MHD_add_response_header(r, "Referrer-Policy", "no-referrer");
}

// The body is copied because callers pass temporaries that are gone before the library sends.
// Destroying the response drops only this function's reference; a queued one lives until the
// library is done with it.
MHD_Result Send(MHD_Connection* c, unsigned status, const std::string& body,
                const char* type = "text/plain; charset=utf-8", const std::string& cookie = {}) {
  MHD_Response* r = MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
  if (!r) return MHD_NO;
  CommonHeaders(r);
  MHD_add_response_header(r, "Content-Type", type);
  if (!cookie.empty()) MHD_add_response_header(r, "Set-Cookie", cookie.c_str());
  const MHD_Result ok = MHD_queue_response(c, status, r);
  MHD_destroy_response(r);
  return ok;
}

}  // namespace

// One open event stream, owned by viewers_ while the library holds a bare pointer to it. The bytes
// of queue before sent are already handed over. suspended must match the library's state:
// ReadStream sets it, Push and the destructor clear it when they resume the connection.
struct WebServer::Viewer {
  WebServer* server = nullptr;
  MHD_Connection* connection = nullptr;
  std::string queue;  // events not yet handed to the library
  size_t sent = 0;
  bool suspended = false, ending = false;
};

// What one request gathers over several calls of Answer: made at the first, kept in the library's
// per-request state, deleted by Completed.
struct WebServer::Request {
  std::string body;
  bool tooBig = false;
  bool failedLogin = false;  // answered once the delay is over
  Clock::time_point answerAt{};
};

// The library's callbacks, which call back into the server.
struct ServeGlue {
  static MHD_Result Answer(void* self, MHD_Connection* c, const char* url, const char* method, const char*,
                           const char* upload, size_t* uploadSize, void** state) {
    auto& server = *static_cast<WebServer*>(self);
    // The first call brings only the headers. The object made here marks the later calls, which
    // bring the body in pieces and then a last one with no data.
    if (!*state) {
      *state = new WebServer::Request;
      return MHD_YES;
    }
    auto& r = *static_cast<WebServer::Request*>(*state);
    if (*uploadSize > 0) {
      // The sum is checked before appending, so body never passes kBodyLimit: with 4000 bytes
      // held, a piece of 96 fits and one of 97 does not.
      if (!r.tooBig && r.body.size() + *uploadSize <= kBodyLimit) {
        r.body.append(upload, *uploadSize);
      } else if (!r.tooBig) {
        // Answered at once; the library drops the rest of the body and the connection with it.
        r.tooBig = true;
        r.body.clear();
        *uploadSize = 0;
        return Send(c, MHD_HTTP_CONTENT_TOO_LARGE, "too large\n");
      }
      *uploadSize = 0;
      return MHD_YES;
    }
    if (r.tooBig) return MHD_YES;
    return static_cast<MHD_Result>(server.Handle(c, url ? url : "", method ? method : "", r));
  }
  static void Completed(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
    delete static_cast<WebServer::Request*>(*state);
    *state = nullptr;
  }
  // Hands over at most max bytes, which can split an event; sent remembers where the next call
  // goes on.
  static ssize_t ReadStream(void* cls, uint64_t, char* buf, size_t max) {
    auto& v = *static_cast<WebServer::Viewer*>(cls);
    if (v.sent < v.queue.size()) {
      const size_t n = std::min(max, v.queue.size() - v.sent);
      std::memcpy(buf, v.queue.data() + v.sent, n);
      v.sent += n;
      if (v.sent == v.queue.size()) {
        v.queue.clear();
        v.sent = 0;
      }
      return static_cast<ssize_t>(n);
    }
    if (v.ending) return MHD_CONTENT_READER_END_OF_STREAM;
    // Nothing to send: the connection sleeps until Push wakes it.
    MHD_suspend_connection(v.connection);
    v.suspended = true;
    return 0;
  }
  // Runs when the library lets go of the response, so a closed browser, a failed queueing and a
  // stopped daemon all end here, and Forget deletes the viewer.
  static void StreamDone(void* cls) {
    auto* v = static_cast<WebServer::Viewer*>(cls);
    v->server->Forget(v);
  }
};

// Any IPv4 address whose first byte is 127 counts, hence the ntohl before the shift. Names fail,
// even localhost, which HostAllowed admits on its own.
bool IsLoopbackAddress(const std::string& address) {
  in_addr a4{};
  if (inet_pton(AF_INET, address.c_str(), &a4) == 1) return (ntohl(a4.s_addr) >> 24) == 127;
  in6_addr a6{};
  return inet_pton(AF_INET6, address.c_str(), &a6) == 1 && IN6_IS_ADDR_LOOPBACK(&a6);
}

// Brackets keep an IPv6 address's colons apart from the port's: in "[::1]:8073" the "]:" is at 4,
// so host is the 3 characters from 1 and the port starts at 6. Without brackets the last colon
// splits, and text with no colon is a port on loopback. address and port are set only once both
// parts have passed.
bool ParseServeAddress(const std::string& text, std::string& address, int& port) {
  std::string host = "127.0.0.1", portText = text;
  if (!text.empty() && text[0] == '[') {
    const size_t close = text.find("]:");
    if (close == std::string::npos) return false;
    host = text.substr(1, close - 1);
    portText = text.substr(close + 2);
  } else if (const size_t colon = text.rfind(':'); colon != std::string::npos) {
    host = text.substr(0, colon);
    portText = text.substr(colon + 1);
  }
  in_addr a4{};
  in6_addr a6{};
  if (inet_pton(AF_INET, host.c_str(), &a4) != 1 && inet_pton(AF_INET6, host.c_str(), &a6) != 1) return false;
  int p = 0;
  if (!WholeNumber(portText, 0, 65535, p)) return false;
  address = host;
  port = p;
  return true;
}

WebServer::WebServer(const ServeOptions& options, const Framebuffer& screen, PageInput input)
    : options_(options), screen_(screen), input_(std::move(input)) {}

std::unique_ptr<WebServer> WebServer::Start(const ServeOptions& options, const Framebuffer& screen, PageInput input,
                                            std::string& error) {
  if (!IsLoopbackAddress(options.address) && !options.secrets.Any()) {
    error = "serving on " + options.address + " needs a secret (set one with zorp --serve-secret)";
    return nullptr;
  }
  // The daemon keeps s.get() as its callback argument, so the server lives on the heap and must
  // not move. If a later step fails, the destructor finds daemon_ null and has nothing to stop.
  std::unique_ptr<WebServer> s(new WebServer(options, screen, std::move(input)));
  sockaddr_storage addr{};
  // No thread flag is given, so the library works only when it is run from Turn. Suspending must
  // be asked for here, since streams and failed logins rely on it.
  unsigned flags = MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME;
  in_addr a4{};
  if (inet_pton(AF_INET, options.address.c_str(), &a4) == 1) {
    auto* sin = reinterpret_cast<sockaddr_in*>(&addr);
    sin->sin_family = AF_INET;
    sin->sin_port = htons(static_cast<uint16_t>(options.port));
    sin->sin_addr = a4;
  } else {
    auto* sin6 = reinterpret_cast<sockaddr_in6*>(&addr);
    if (inet_pton(AF_INET6, options.address.c_str(), &sin6->sin6_addr) != 1) {
      error = "not an address: " + options.address;
      return nullptr;
    }
    sin6->sin6_family = AF_INET6;
    sin6->sin6_port = htons(static_cast<uint16_t>(options.port));
    flags |= MHD_USE_IPv6;
  }
  s->daemon_ = MHD_start_daemon(flags, static_cast<uint16_t>(options.port), nullptr, nullptr, &ServeGlue::Answer,
                                s.get(), MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&addr),
                                MHD_OPTION_CONNECTION_LIMIT, kConnectionLimit, MHD_OPTION_CONNECTION_TIMEOUT,
                                kIdleTimeoutSeconds, MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,
                                MHD_OPTION_NOTIFY_COMPLETED, &ServeGlue::Completed, nullptr, MHD_OPTION_END);
  if (!s->daemon_) {
    error =
        "cannot listen on " + options.address + " port " + std::to_string(options.port) + ": " + std::strerror(errno);
    return nullptr;
  }
  const MHD_DaemonInfo* fd = MHD_get_daemon_info(s->daemon_, MHD_DAEMON_INFO_EPOLL_FD);
  const MHD_DaemonInfo* port = MHD_get_daemon_info(s->daemon_, MHD_DAEMON_INFO_BIND_PORT);
  s->pollFd_ = fd ? fd->epoll_fd : -1;
  // With port 0 the system picks one, and Url must name that one and not the 0 that was asked for.
  s->port_ = port ? port->port : options.port;
  return s;
}

// Suspended connections are woken first: the library cannot stop while it holds any.
WebServer::~WebServer() {
  if (!daemon_) return;
  // ending makes ReadStream finish a woken stream instead of suspending it again. This happens in
  // the destructor's body, while viewers_ still exists for the Forget calls that stopping the
  // daemon brings.
  for (auto& v : viewers_) {
    v->ending = true;
    if (v->suspended) MHD_resume_connection(v->connection);
    v->suspended = false;
  }
  for (MHD_Connection* c : delayed_) MHD_resume_connection(c);
  delayed_.clear();
  MHD_run(daemon_);
  MHD_stop_daemon(daemon_);
}

std::string WebServer::Url() const {
  const bool v6 = options_.address.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + options_.address + "]" : options_.address) + ":" + std::to_string(port_) + "/";
}

double WebServer::DueIn() const {
  double due = std::numeric_limits<double>::infinity();
  MHD_UNSIGNED_LONG_LONG ms = 0;
  if (MHD_get_timeout(daemon_, &ms) == MHD_YES) due = static_cast<double>(ms) / 1000.0;
  const auto now = Clock::now();
  const auto until = [&](Clock::time_point t) { return std::chrono::duration<double>(t - now).count(); };
  if (!viewers_.empty()) {
    // A frame is due only if the picture has changed, so a still screen leaves just the keep-alive
    // to wake for. With a change 10 ms after the last frame, due is at most 0.015.
    if (feed_.Behind(screen_)) due = std::min(due, until(lastFrame_ + kFrameInterval));
    due = std::min(due, until(lastKeepAlive_ + kKeepAlive));
  }
  if (!delayed_.empty()) due = std::min(due, until(nextAnswer_));
  return std::max(0.0, due);
}

void WebServer::Turn() {
  MHD_run(daemon_);
  const auto now = Clock::now();
  bool woke = false;
  if (!delayed_.empty() && now >= nextAnswer_) {
    for (MHD_Connection* c : delayed_) MHD_resume_connection(c);
    delayed_.clear();
    woke = true;
  }
  // These conditions mirror DueIn's: if they drift apart, the caller wakes with nothing to do or
  // sleeps past a frame.
  if (!viewers_.empty() && now - lastFrame_ >= kFrameInterval && feed_.Behind(screen_)) {
    Publish();
    lastFrame_ = now;
    woke = true;
  }
  if (!viewers_.empty() && now - lastKeepAlive_ >= kKeepAlive) {
    // A line starting with a colon is a comment to the browser's event source. Writing it also
    // lets the library notice a viewer that has gone, since a suspended connection's socket is not
    // watched.
    for (auto& v : viewers_) Push(*v, ":\n\n");
    lastKeepAlive_ = now;
    woke = true;
  }
  // Resumed connections send nothing until the daemon runs again; without this second run they
  // would wait for the next turn.
  if (woke) MHD_run(daemon_);
}

size_t WebServer::Queued() const {
  size_t n = 0;
  for (const auto& v : viewers_) n += v->queue.size() - v->sent;
  return n;
}

void WebServer::Publish() {
  const std::string message = feed_.Update(screen_);
  if (message.empty()) return;
  ++counts_.messages;
  const std::string event = Event(message);
  for (auto& v : viewers_) Push(*v, event);
}

// A viewer that cannot keep up loses what it has not received and gets the whole picture instead:
// the queue never holds more than about one picture beyond the limit.
void WebServer::Push(Viewer& v, const std::string& event) {
  if (v.queue.size() - v.sent + event.size() > kViewerQueueLimit) {
    v.queue = Event(feed_.Whole());
    v.sent = 0;
    ++counts_.resyncs;
  } else {
    v.queue += event;
  }
  counts_.bytesQueued += event.size();
  // Only a suspended connection may be resumed; one still sending finds the new bytes at its next
  // ReadStream.
  if (v.suspended) {
    v.suspended = false;
    MHD_resume_connection(v.connection);
  }
}

void WebServer::Forget(Viewer* v) {
  viewers_.remove_if([v](const std::unique_ptr<Viewer>& p) { return p.get() == v; });
}

Role WebServer::RoleOf(MHD_Connection* c) const {
  // With no secret set, everyone who gets past HostAllowed may operate; otherwise only a token
  // that Login gave counts. Sessions live in memory, so a restart ends them.
  if (!options_.secrets.Any()) return Role::Operate;
  const char* token = Value(c, MHD_COOKIE_KIND, kCookie);
  if (!token) return Role::None;
  const auto it = sessions_.find(token);
  return it == sessions_.end() ? Role::None : it->second;
}

// Without a secret the station is open to this machine only; a page from elsewhere that reaches the
// loopback port through a name it controls (DNS rebinding) is told apart by the Host it names.
bool WebServer::HostAllowed(MHD_Connection* c) const {
  if (options_.secrets.Any()) return true;
  const char* hostHeader = Value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_HOST);
  if (!hostHeader) return false;
  std::string host = hostHeader;
  // The port is cut off before comparing: "[::1]:8073" gives "::1" and "localhost:8073" gives
  // "localhost". A bracket without its end gives "", which is refused.
  if (!host.empty() && host[0] == '[')
    host = host.substr(1, host.find(']') == std::string::npos ? 0 : host.find(']') - 1);
  else host = host.substr(0, host.find(':'));
  return host == "localhost" || IsLoopbackAddress(host);
}

int WebServer::Handle(MHD_Connection* c, const std::string& url, const std::string& method, Request& r) {
  // A refused login comes back here once Turn has resumed it: the library calls Answer again with
  // the same Request.
  if (r.failedLogin) return Send(c, MHD_HTTP_FORBIDDEN, "wrong secret\n");
  if (!HostAllowed(c)) return Send(c, MHD_HTTP_FORBIDDEN, "not served under this name\n");
  const bool get = method == "GET" || method == "HEAD", post = method == "POST";
  if (get) {
    if (const PageFile* f = FindPageFile(url)) {
      // The library keeps just the pointer, so the page's bytes must stay in place as long as the
      // response does. The type below is passed without a length and must end in a null byte.
      MHD_Response* resp =
          MHD_create_response_from_buffer(f->body.size(), const_cast<char*>(f->body.data()), MHD_RESPMEM_PERSISTENT);
      if (!resp) return MHD_NO;
      CommonHeaders(resp);
      MHD_add_response_header(resp, "Content-Type", f->type.data());
      MHD_add_response_header(resp, "Content-Security-Policy",
                              "default-src 'self'; style-src 'self'; script-src 'self'; frame-ancestors 'none'");
      const MHD_Result ok = MHD_queue_response(c, MHD_HTTP_OK, resp);
      MHD_destroy_response(resp);
      return ok;
    }
    if (url == "/session") {
      const Role role = RoleOf(c);
      const char* name = role == Role::Operate ? "operate" : role == Role::Watch ? "watch" : "none";
      return Send(c, MHD_HTTP_OK, std::string("{\"role\":\"") + name + "\"}\n", "application/json");
    }
    if (url == "/events") {
      const Role role = RoleOf(c);
      if (role == Role::None) return Send(c, MHD_HTTP_UNAUTHORIZED, "log in first\n");
      return OpenStream(c, role);
    }
    return Send(c, MHD_HTTP_NOT_FOUND, "not found\n");
  }
  if (!post) return Send(c, MHD_HTTP_METHOD_NOT_ALLOWED, "not allowed\n");
  // Only the page's own script sets this header: a form or a script on another site cannot send
  // it without asking first, which is never answered.
  const char* own = Value(c, MHD_HEADER_KIND, "X-Zorp");
  if (!own || std::string(own) != "1") return Send(c, MHD_HTTP_FORBIDDEN, "not from the page\n");
  if (url == "/login") return Login(c, r);
  const Role role = RoleOf(c);
  if (role == Role::None) return Send(c, MHD_HTTP_UNAUTHORIZED, "log in first\n");
  if (role != Role::Operate) return Send(c, MHD_HTTP_FORBIDDEN, "this secret may only watch\n");
  if (url == "/key") {
    const std::string key = Arg(c, "k"), code = Arg(c, "c");
    // m is a set of four bits in the order of PageModifiers' fields: 5 sets the first and the
    // third. A missing or bad value leaves 0, no modifiers, and the key still counts.
    int m = 0;
    WholeNumber(Arg(c, "m"), 0, 15, m);
    const PageModifiers mods{(m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0};
    if (IsScreenshotKey(key, mods)) {
      // The viewers first get the picture as it is saved, before the note about it is drawn.
      if (!viewers_.empty()) {
        Publish();
        lastFrame_ = Clock::now();
      }
      if (input_.screenshot) input_.screenshot();
    } else if (std::string k = PageKey(key, code, mods); !k.empty() && input_.key) {
      input_.key(std::move(k));
    }
    return Send(c, MHD_HTTP_NO_CONTENT, "");
  }
  if (url == "/paste") {
    if (input_.paste) input_.paste(r.body);
    return Send(c, MHD_HTTP_NO_CONTENT, "");
  }
  if (url == "/click") {
    int x = 0, y = 0;
    const std::string b = Arg(c, "b");
    // Both ranges include their ends, hence the - 1; a click outside them is refused, not clamped.
    if (!WholeNumber(Arg(c, "x"), 0, Framebuffer::Width - 1, x) ||
        !WholeNumber(Arg(c, "y"), 0, screen_.Height() - 1, y) || (b != "left" && b != "right"))
      return Send(c, MHD_HTTP_BAD_REQUEST, "bad click\n");
    if (input_.click) input_.click(x, y, b == "left", b == "right");
    return Send(c, MHD_HTTP_NO_CONTENT, "");
  }
  return Send(c, MHD_HTTP_NOT_FOUND, "not found\n");
}

// One attempt at a time per client address; each failure locks that address out for twice as long
// as the one before (up to kLongestLockSeconds) and is answered only after a pause.
int WebServer::Login(MHD_Connection* c, Request& r) {
  if (!options_.secrets.Any()) return Send(c, MHD_HTTP_OK, "{\"role\":\"operate\"}\n", "application/json");
  const auto now = Clock::now();
  const std::string client = ClientAddress(c);
  if (attempts_.size() >= kAttemptTableLimit)
    std::erase_if(attempts_, [&](const auto& a) { return a.second.lockedUntil <= now; });
  if (attempts_.size() >= kAttemptTableLimit) return Send(c, MHD_HTTP_TOO_MANY_REQUESTS, "too many attempts\n");
  Attempts& a = attempts_[client];
  // Checked before the secret is hashed, so a locked-out client costs no crypt run.
  if (a.lockedUntil > now) return Send(c, MHD_HTTP_TOO_MANY_REQUESTS, "too many attempts, wait a little\n");
  const Role role = options_.secrets.Check(r.body);
  if (role == Role::None) {
    ++counts_.refusedLogins;
    // The cap of 8 keeps the shift below small. At the third failure 1 << 2 is 4, so the lock ends
    // 1 + 4 = 5 seconds from now.
    a.failures = std::min(a.failures + 1, 8);
    // Counted from the answer, which comes only after the pause.
    a.lockedUntil =
        now + kFailedLoginAnswer + std::chrono::seconds(std::min(1 << (a.failures - 1), kLongestLockSeconds));
    // No response is queued yet: the connection sleeps, and this flag tells Handle what to answer
    // when it wakes. delayed_ is what Turn and the destructor go by to resume it.
    r.failedLogin = true;
    nextAnswer_ = now + kFailedLoginAnswer;
    MHD_suspend_connection(c);
    delayed_.push_back(c);
    return MHD_YES;
  }
  // Success clears the failures. The reference a dies with the entry and must not be used from
  // here on.
  attempts_.erase(client);
  const std::string token = RandomToken(16);
  if (token.empty()) return Send(c, MHD_HTTP_INTERNAL_SERVER_ERROR, "no random source\n");
  // Room is made before the insert, so with 64 sessions held the next login ends the oldest.
  // sessions_ and sessionOrder_ must change together, or a token would outlive its place in the
  // order.
  if (sessionOrder_.size() >= kSessionLimit) {
    sessions_.erase(sessionOrder_.front());
    sessionOrder_.erase(sessionOrder_.begin());
  }
  sessions_[token] = role;
  sessionOrder_.push_back(token);
  const char* name = role == Role::Operate ? "operate" : "watch";
  // Behind a proxy that speaks TLS to the browser the cookie is for TLS only.
  const char* proto = Value(c, MHD_HEADER_KIND, "X-Forwarded-Proto");
  const bool tls = proto && std::string(proto) == "https";
  return Send(c, MHD_HTTP_OK, std::string("{\"role\":\"") + name + "\"}\n", "application/json",
              std::string(kCookie) + "=" + token + "; Path=/; HttpOnly; SameSite=Strict" + (tls ? "; Secure" : ""));
}

int WebServer::OpenStream(MHD_Connection* c, Role) {
  if (viewers_.size() >= kViewerLimit) return Send(c, MHD_HTTP_SERVICE_UNAVAILABLE, "too many viewers\n");
  // Those watching already get what changed up to now; the newcomer the whole picture.
  if (!viewers_.empty()) Publish();
  else feed_.Update(screen_);
  auto v = std::make_unique<Viewer>();
  v->server = this;
  v->connection = c;
  // retry asks the browser to wait 2000 ms before it reconnects.
  v->queue = "retry: 2000\n\n" + Event(feed_.Whole());
  MHD_Response* resp = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 16 * 1024, &ServeGlue::ReadStream, v.get(),
                                                         &ServeGlue::StreamDone);
  if (!resp) return MHD_NO;
  CommonHeaders(resp);
  MHD_add_response_header(resp, "Content-Type", "text/event-stream");
  // Listed before the response is queued: if queueing fails, destroying the response runs
  // StreamDone, which finds the viewer in viewers_ and deletes it.
  viewers_.push_back(std::move(v));
  // The first viewer starts both clocks anew; after a long time without viewers the old stamps
  // would make a keep-alive due at once.
  if (viewers_.size() == 1) {
    lastFrame_ = Clock::now();
    lastKeepAlive_ = Clock::now();
  }
  const MHD_Result ok = MHD_queue_response(c, MHD_HTTP_OK, resp);
  MHD_destroy_response(resp);
  return ok;
}

}  // namespace zorp
