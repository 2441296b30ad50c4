// The SDL window: the 4:3 picture drawn straight into its surface, its events, keys, pastes, full screen.
#include "sdl/sdl_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/error_trap.h"
#include "sdl/screenshot.h"
#include "sdl/sdl_event_fd.h"

namespace zorp {

namespace {

constexpr int kLogicalW = 640, kLogicalH = 480;

}  // namespace

PresentArea FitPresentArea(int outW, int outH) {
  outW = std::max(outW, 1);
  outH = std::max(outH, 1);
  PresentArea a;
  if (static_cast<long long>(outW) * kLogicalH <= static_cast<long long>(outH) * kLogicalW) {
    a.w = outW;
    a.h = std::max(1, static_cast<int>(static_cast<long long>(outW) * kLogicalH / kLogicalW));
  } else {
    a.h = outH;
    a.w = std::max(1, static_cast<int>(static_cast<long long>(outH) * kLogicalW / kLogicalH));
  }
  a.x = (outW - a.w) / 2;
  a.y = (outH - a.h) / 2;
  return a;
}

void PrescaleFactors(const PresentArea& a, int rasterH, int& sx, int& sy) {
  rasterH = std::max(rasterH, 1);
  sx = std::max(1, (a.w + Framebuffer::Width - 1) / Framebuffer::Width);
  sy = std::max(1, (a.h + rasterH - 1) / rasterH);
}

namespace {

// One axis of TapsFor: factor 0 is nearest-neighbour, pixel centre to pixel centre.
std::vector<ScaleTap> AxisTaps(int out, int raster, int factor) {
  std::vector<ScaleTap> taps(static_cast<size_t>(std::max(out, 0)));
  for (int i = 0; i < out; ++i) {
    ScaleTap& t = taps[static_cast<size_t>(i)];
    if (factor == 0) {
      const long long r = (2LL * i + 1) * raster / (2LL * out);
      t.first = t.second = static_cast<uint16_t>(std::min<long long>(r, raster - 1));
      continue;
    }
    // The smooth step samples the enlarged raster (raster * factor pixels) between its two pixels
    // nearest to the output pixel's centre.
    const int enlarged = raster * factor;
    const double u = std::clamp((i + 0.5) * enlarged / out - 0.5, 0.0, enlarged - 1.0);
    const int p = static_cast<int>(u);
    const int weight = static_cast<int>(std::lround((u - p) * 256));
    t.first = static_cast<uint16_t>(p / factor);
    t.second = static_cast<uint16_t>(std::min(p + 1, enlarged - 1) / factor);
    if (weight == 256) t.first = t.second;
    t.weight = t.first == t.second ? 0 : static_cast<uint16_t>(weight);
    if (t.weight == 0) t.second = t.first;
  }
  return taps;
}

// Each of the four bytes of x and y weighted by (256 - w) and w: the channels of any 32-bit pixel
// format with 8-bit channels, in whatever order they stand.
inline uint32_t Blend(uint32_t x, uint32_t y, uint32_t w) {
  const uint32_t rb = (((x & 0x00FF00FFu) * (256 - w) + (y & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  const uint32_t ag = (((x >> 8) & 0x00FF00FFu) * (256 - w) + ((y >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}

}  // namespace

ScaleTaps TapsFor(const PresentArea& a, int rasterH) {
  int sx = 1, sy = 1;
  PrescaleFactors(a, rasterH, sx, sy);
  const bool smooth = a.h >= 2 * rasterH;
  return {AxisTaps(a.w, Framebuffer::Width, smooth ? sx : 0), AxisTaps(a.h, rasterH, smooth ? sy : 0)};
}

void OutputToRaster(const PresentArea& a, int rasterH, int ox, int oy, int& rx, int& ry) {
  const long long x = (static_cast<long long>(ox) - a.x) * Framebuffer::Width / std::max(a.w, 1);
  const long long y = (static_cast<long long>(oy) - a.y) * rasterH / std::max(a.h, 1);
  rx = static_cast<int>(std::clamp<long long>(x, 0, Framebuffer::Width - 1));
  ry = static_cast<int>(std::clamp<long long>(y, 0, rasterH - 1));
}

void RasterToOutput(const PresentArea& a, int rasterH, int rx, int ry, int& ox, int& oy) {
  ox = a.x + static_cast<int>((2LL * rx + 1) * a.w / (2LL * Framebuffer::Width));
  oy = a.y + static_cast<int>((2LL * ry + 1) * a.h / (2LL * std::max(rasterH, 1)));
}

SdlWindow::~SdlWindow() { Close(); }

void SdlWindow::Close() {
  if (window_) {
    RememberSize();
    SaveWindowState(stateFile_, state_);
  }
  if (scratch_) SDL_FreeSurface(scratch_);
  scratch_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  drawn_ = nullptr;
  drawnPixels_.clear();
  eventFd_ = -1;
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoInit_ = false;
}

bool SdlWindow::Open() {
  if (window_) return true;
  // A 640 x 350 picture needs no graphics card: it is scaled straight into the window's own surface,
  // which without acceleration is the window system's shared image, so neither a GL stack (its
  // threads and tens of megabytes) nor a renderer's textures come into the process. A hint only, so
  // SDL_FRAMEBUFFER_ACCELERATION in the environment still chooses otherwise.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  videoInit_ = true;
  state_ = stateFile_.empty() ? WindowState{} : LoadWindowState(stateFile_);
  int w = state_.width, h = state_.height;
  SDL_Rect usable{};
  const bool knowDesktop = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  if (w == 0 || h == 0) {
    // The largest whole scale that fits the desktop, leaving room for the title bar and panels.
    int scale = 1;
    if (knowDesktop) scale = std::max(1, std::min(usable.w / kLogicalW, (usable.h - 64) / kLogicalH));
    w = kLogicalW * scale;
    h = kLogicalH * scale;
  } else if (knowDesktop) {
    // A size remembered from a larger screen still fits this one.
    w = std::max(kLogicalW / 2, std::min(w, usable.w));
    h = std::max(kLogicalH / 2, std::min(h, usable.h));
  }
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow("ZORP", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_ || !SDL_GetWindowSurface(window_)) {
    Close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kLogicalW / 2, kLogicalH / 2);
  if (state_.fullScreen) {
    // Full screen once the window is up, so that one without a window manager covers the display too.
    SDL_PumpEvents();
    if (Framed() ? SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 : !CoverDisplay())
      state_.fullScreen = false;
  }
  state_.width = w;
  state_.height = h;
  SDL_StartTextInput();
  eventFd_ = WindowEventFd(window_);
  closed_ = false;
  dirty_ = true;
  return true;
}

// The windowed size is what the next start opens with; a full-screen window's size is the screen's.
void SdlWindow::RememberSize() {
  if (!window_ || covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w > 0 && h > 0) {
    state_.width = w;
    state_.height = h;
  }
}

bool SdlWindow::Framed() const {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return true;  // cannot tell
  return top > 0 || left > 0 || bottom > 0 || right > 0;
}

bool SdlWindow::CoverDisplay() {
  SDL_Rect r{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayBounds(display, &r) != 0) return false;
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, r.x, r.y);
  SDL_SetWindowSize(window_, r.w, r.h);
  covering_ = true;
  return true;
}

void SdlWindow::Uncover() {
  covering_ = false;
  SDL_SetWindowBordered(window_, SDL_TRUE);
  if (state_.width > 0) SDL_SetWindowSize(window_, state_.width, state_.height);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlWindow::ToggleFullScreen() {
  if (!window_) return;
  RememberSize();
  const bool on = !state_.fullScreen;
  if (on && !Framed()) {
    // A station PC whose only X client is this program has no window manager to obey the request.
    if (!CoverDisplay()) return;
  } else if (!on && covering_) {
    Uncover();
  } else {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    if (!on && state_.width > 0) SDL_SetWindowSize(window_, state_.width, state_.height);
  }
  state_.fullScreen = on;
  SaveWindowState(stateFile_, state_);
  dirty_ = true;
}

bool SdlWindow::Pump(int timeoutMs) {
  if (!window_) return false;
  SDL_Event e;
  bool any = false;
  if (timeoutMs > 0 && SDL_WaitEventTimeout(&e, timeoutMs) == 1) {
    OnEvent(e);
    any = true;
  }
  while (SDL_PollEvent(&e) == 1) {
    OnEvent(e);
    any = true;
  }
  return any;
}

bool SdlWindow::EventsWaiting() {
  if (!window_) return false;
  SDL_PumpEvents();
  return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

void SdlWindow::SetTitleNote(const std::string& note) {
  if (!window_ || note == titleNote_) return;
  titleNote_ = note;
  SDL_SetWindowTitle(window_, note.empty() ? "ZORP" : ("ZORP - " + note).c_str());
}

void SdlWindow::OnEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
      else dirty_ = true;  // exposed, resized, restored: the picture must be drawn again
      break;
    case SDL_KEYDOWN: KeyDown(e.key); break;
    case SDL_KEYUP: keys_.KeyUp(e.key.keysym.sym); break;
    case SDL_TEXTINPUT:
      for (char c : keys_.Text(e.text.text)) PushKey(std::string(1, c));
      break;
    case SDL_MOUSEMOTION:
      mouseX_ = e.motion.x;
      mouseY_ = e.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
      mouseX_ = e.button.x;
      mouseY_ = e.button.y;
      if (e.button.button == SDL_BUTTON_LEFT) pressedLeft_ = true;
      if (e.button.button == SDL_BUTTON_RIGHT) pressedRight_ = true;
      if (e.button.button == SDL_BUTTON_MIDDLE) PasteFrom(true);
      break;
    default: break;
  }
}

void SdlWindow::KeyDown(const SDL_KeyboardEvent& k) {
  if (WindowKey(k)) return;
  std::string key = keys_.KeyDown(k.keysym.sym, k.keysym.mod);
  if (!key.empty()) PushKey(std::move(key));
}

// The keys the window answers itself, which never reach the program: F12 (screenshot), F11 and
// Alt-Enter (full screen), Ctrl-Shift-V and Shift-Insert (paste). None of them means anything to
// the program, and the text a window system may send after them is swallowed like any special key's.
bool SdlWindow::WindowKey(const SDL_KeyboardEvent& k) {
  const SDL_Keycode sym = k.keysym.sym;
  const Uint16 mod = k.keysym.mod;
  const bool ctrl = mod & KMOD_CTRL, alt = mod & KMOD_ALT, shift = mod & KMOD_SHIFT;
  const bool plain = !ctrl && !alt && !shift;
  const bool screenshot = sym == SDLK_F12 && plain;
  const bool fullScreen = (sym == SDLK_F11 && plain) || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && alt && !ctrl);
  const bool paste = (sym == SDLK_v && ctrl && shift && !alt) || (sym == SDLK_INSERT && shift && !ctrl && !alt);
  if (!screenshot && !fullScreen && !paste) return false;
  keys_.KeyDown(sym, mod);  // keeps the pairing with the text that may follow right
  if (!k.repeat && fullScreen) ToggleFullScreen();
  if (paste) PasteFrom(false);
  if (!k.repeat && screenshot) {
    std::string path, error;
    try {
      path = SaveScreenshot();
    } catch (const TrapError& t) {
      error = t.detail.empty() ? "cannot write the screenshot" : t.detail;
    }
    if (onShot_) onShot_(path, error);
  }
  return true;
}

void SdlWindow::PasteFrom(bool selection) {
  char* text = nullptr;
#if SDL_VERSION_ATLEAST(2, 26, 0)
  if (selection && SDL_HasPrimarySelectionText()) text = SDL_GetPrimarySelectionText();
#else
  (void)selection;
#endif
  if ((!text || !*text) && SDL_HasClipboardText()) {
    SDL_free(text);
    text = SDL_GetClipboardText();
  }
  if (text) Paste(text);
  SDL_free(text);
}

void SdlWindow::Paste(std::string_view utf8) { keyQueue_.Paste(Utf8ToCp437(FirstLine(utf8))); }

std::string SdlWindow::SaveScreenshot() {
  if (!shown_) throw TrapError{err::DeviceIO, "nothing shown yet"};
  return zorp::SaveScreenshot(*shown_, shotDir_).raster;
}

std::string SdlWindow::TakeKey() { return keyQueue_.Take(); }

LineKey SdlWindow::TakeLineKey() { return keyQueue_.TakeLineKey(); }

void SdlWindow::PushKey(std::string key) { keyQueue_.Push(std::move(key)); }

void SdlWindow::OutputSize(int& w, int& h) const {
  w = kLogicalW;
  h = kLogicalH;
  if (!window_) return;
#if SDL_VERSION_ATLEAST(2, 26, 0)
  SDL_GetWindowSizeInPixels(window_, &w, &h);
#else
  SDL_GetWindowSize(window_, &w, &h);
#endif
}

PresentArea SdlWindow::Area() const {
  int w = 0, h = 0;
  OutputSize(w, h);
  return FitPresentArea(w, h);
}

// Mouse coordinates come in window units, which differ from output pixels on high-density displays.
PointerState SdlWindow::PointerNow() {
  PointerState s;
  if (!window_) return s;
  int mx = 0, my = 0;
  const Uint32 buttons = SDL_GetMouseState(&mx, &my);
  if (SDL_GetMouseFocus() != window_) {
    mx = mouseX_;
    my = mouseY_;
  }
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  OutputSize(ow, oh);
  const int ox = static_cast<int>(static_cast<long long>(mx) * ow / std::max(ww, 1));
  const int oy = static_cast<int>(static_cast<long long>(my) * oh / std::max(wh, 1));
  OutputToRaster(FitPresentArea(ow, oh), shown_ ? shown_->Height() : 350, ox, oy, s.x, s.y);
  s.left = (buttons & SDL_BUTTON_LMASK) || pressedLeft_;
  s.right = (buttons & SDL_BUTTON_RMASK) || pressedRight_;
  pressedLeft_ = pressedRight_ = false;
  return s;
}

bool SdlWindow::Render(const Framebuffer& fb, std::vector<SDL_Rect>& rects) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->w <= 0 || surface->h <= 0) return false;
  // A display of other than 32-bit pixels gets the picture through a 32-bit copy, converted on the
  // way to its surface.
  SDL_Surface* target = surface;
  if (surface->format->BytesPerPixel != 4) {
    if (!scratch_ || scratch_->w != surface->w || scratch_->h != surface->h) {
      if (scratch_) SDL_FreeSurface(scratch_);
      scratch_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
      if (!scratch_) return false;
    }
    target = scratch_;
  }
  const PresentArea a = FitPresentArea(surface->w, surface->h);
  const int rasterH = fb.Height();
  const std::vector<uint8_t>& raster = fb.Pixels();
  const bool whole = dirty_ || surface != drawn_ || a.x != drawnArea_.x || a.y != drawnArea_.y || a.w != drawnArea_.w ||
                     a.h != drawnArea_.h || rasterH != drawnH_ || drawnPixels_.size() != raster.size();
  if (whole) taps_ = TapsFor(a, rasterH);
  // Only the output rows that show a raster row which changed are drawn and sent: a flood of
  // packets changes a few rows of the map and the bottom line, not the whole picture.
  std::vector<char> changed(static_cast<size_t>(rasterH), whole ? 1 : 0);
  if (!whole) {
    for (int y = 0; y < rasterH; ++y) {
      const size_t at = static_cast<size_t>(y) * Framebuffer::Width;
      changed[static_cast<size_t>(y)] =
          std::memcmp(raster.data() + at, drawnPixels_.data() + at, Framebuffer::Width) != 0;
    }
  }
  uint32_t palette[16];
  for (int i = 0; i < 16; ++i) {
    const uint32_t rgb = Framebuffer::PaletteRgb(i);
    palette[i] = SDL_MapRGB(target->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
  if (whole) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  int spanStart = -1;
  auto endSpan = [&](int oy) {
    if (spanStart >= 0 && !whole) rects.push_back({a.x, a.y + spanStart, a.w, oy - spanStart});
    spanStart = -1;
  };
  for (int oy = 0; oy < a.h; ++oy) {
    const ScaleTap& ty = taps_.y[static_cast<size_t>(oy)];
    if (!changed[ty.first] && !changed[ty.second]) {
      endSpan(oy);
      continue;
    }
    if (spanStart < 0) spanStart = oy;
    const uint8_t* top = raster.data() + static_cast<size_t>(ty.first) * Framebuffer::Width;
    const uint8_t* bottom = raster.data() + static_cast<size_t>(ty.second) * Framebuffer::Width;
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                            static_cast<ptrdiff_t>(a.y + oy) * target->pitch) +
                a.x;
    for (int ox = 0; ox < a.w; ++ox) {
      const ScaleTap& tx = taps_.x[static_cast<size_t>(ox)];
      uint32_t c = palette[top[tx.first] & 15];
      if (tx.weight) c = Blend(c, palette[top[tx.second] & 15], tx.weight);
      if (ty.weight) {
        uint32_t d = palette[bottom[tx.first] & 15];
        if (tx.weight) d = Blend(d, palette[bottom[tx.second] & 15], tx.weight);
        c = Blend(c, d, ty.weight);
      }
      out[ox] = c;
    }
  }
  endSpan(a.h);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (whole) rects.push_back({0, 0, surface->w, surface->h});
  if (target != surface) {
    for (SDL_Rect r : rects) {
      SDL_Rect to = r;
      SDL_BlitSurface(target, &r, surface, &to);
    }
  }
  drawn_ = surface;
  drawnArea_ = a;
  drawnH_ = rasterH;
  drawnPixels_ = raster;
  return true;
}

void SdlWindow::Present(const Framebuffer& fb) {
  if (!window_) return;
  if (!dirty_ && shown_ == &fb && shownGeneration_ == fb.Generation()) return;
  shown_ = &fb;
  std::vector<SDL_Rect> rects;
  if (!Render(fb, rects)) return;
  if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  shownGeneration_ = fb.Generation();
  dirty_ = false;
}

std::vector<uint32_t> SdlWindow::ReadBack() {
  if (!window_ || !shown_) return {};
  dirty_ = true;  // drawn whole, and shown whole at the next Present: the window has not seen it
  std::vector<SDL_Rect> rects;
  if (!Render(*shown_, rects)) return {};
  dirty_ = true;
  SDL_Surface* s = scratch_ ? scratch_ : SDL_GetWindowSurface(window_);
  if (!s || (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)) return {};
  std::vector<uint32_t> out(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                        static_cast<ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint8 r = 0, g = 0, b = 0;
      SDL_GetRGB(row[x], s->format, &r, &g, &b);
      out[static_cast<size_t>(y) * static_cast<size_t>(s->w) + static_cast<size_t>(x)] =
          0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return out;
}

std::string SdlKeyboard::InKey() {
  std::string k = window_.TakeKey();
  if (k.empty()) {
    window_.Pump(0);
    k = window_.TakeKey();
  }
  return k;
}

LineKey SdlKeyboard::InLineKey() {
  LineKey k = window_.TakeLineKey();
  if (k.key.empty()) {
    window_.Pump(0);
    k = window_.TakeLineKey();
  }
  return k;
}

}  // namespace zorp
