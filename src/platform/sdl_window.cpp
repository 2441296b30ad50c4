/*
 * Shows a framebuffer in an SDL window and collects the window's input. Pump hands SDL's events to
 * OnEvent, which queues keys, notes the mouse and sets flags; TakeKey and PointerNow read these
 * later. Present goes through Render, which copies the raster to a texture and scales it into the
 * area FitPresentArea gives. PointerNow uses the same area, so a click lands on the pixel drawn
 * under it.
 */
#include "platform/sdl_window.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "core/error_trap.h"

namespace zorp {

namespace {

constexpr int kLogicalW = 640, kLogicalH = 480;
constexpr size_t kMaxQueuedKeys = 256;  // a stuck key or a paste flood never grows without bound

}  // namespace

PresentArea FitPresentArea(int outW, int outH) {
  outW = std::max(outW, 1);
  outH = std::max(outH, 1);
  PresentArea a;
  // The whole scale keeps pixels even: 1920x1080 gives min(3, 2) = 2, so a 1280x960 picture at x
  // 320, y 60.
  const int scale = std::min(outW / kLogicalW, outH / kLogicalH);
  if (scale >= 1) {
    a.w = kLogicalW * scale;
    a.h = kLogicalH * scale;
  } else if (outW * kLogicalH <= outH * kLogicalW) {
    // Below 640x480 the tighter side decides: 500x480 gives 500x375, with y at 52.
    a.w = outW;
    a.h = std::max(1, outW * kLogicalH / kLogicalW);
  } else {
    a.h = outH;
    a.w = std::max(1, outH * kLogicalW / kLogicalH);
  }
  a.x = (outW - a.w) / 2;
  a.y = (outH - a.h) / 2;
  return a;
}

void OutputToRaster(const PresentArea& a, int rasterH, int ox, int oy, int& rx, int& ry) {
  const long long x = (static_cast<long long>(ox) - a.x) * Framebuffer::Width / std::max(a.w, 1);
  const long long y = (static_cast<long long>(oy) - a.y) * rasterH / std::max(a.h, 1);
  // A point in the black bars maps to the nearest edge pixel instead of falling outside the
  // raster.
  rx = static_cast<int>(std::clamp<long long>(x, 0, Framebuffer::Width - 1));
  ry = static_cast<int>(std::clamp<long long>(y, 0, rasterH - 1));
}

void RasterToOutput(const PresentArea& a, int rasterH, int rx, int ry, int& ox, int& oy) {
  // Adding half a raster pixel aims at its middle: where one covers two output pixels, rx 0 gives
  // a.x + 1, not the edge.
  ox = a.x + static_cast<int>((2LL * rx + 1) * a.w / (2LL * Framebuffer::Width));
  oy = a.y + static_cast<int>((2LL * ry + 1) * a.h / (2LL * std::max(rasterH, 1)));
}

SdlWindow::~SdlWindow() { Close(); }

// Goes from texture to renderer to window, since each belongs to the next. Clearing the pointers
// and the flag makes a second call harmless, and lets Open use this to undo a half-finished start.
void SdlWindow::Close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoInit_ = false;
}

bool SdlWindow::Open() {
  if (window_) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  videoInit_ = true;
  // The largest whole scale that fits the desktop, leaving room for the title bar and panels.
  int scale = 1;
  SDL_Rect usable{};
  // A usable area of 1920x1040 gives min(3, 976 / 480) = 2; without bounds the scale stays 1.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    scale = std::max(1, std::min(usable.w / kLogicalW, (usable.h - 64) / kLogicalH));
  window_ = SDL_CreateWindow("ZORP", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kLogicalW * scale,
                             kLogicalH * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    Close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kLogicalW / 2, kLogicalH / 2);
  SDL_StartTextInput();
  closed_ = false;
  dirty_ = true;
  return true;
}

void SdlWindow::Pump(int timeoutMs) {
  if (!window_) return;
  SDL_Event e;
  // Waits only for the first event; whatever else has arrived is then taken without waiting.
  if (timeoutMs > 0 && SDL_WaitEventTimeout(&e, timeoutMs) == 1) OnEvent(e);
  while (SDL_PollEvent(&e) == 1) OnEvent(e);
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
      // Each character is queued on its own, so TakeKey hands out one keystroke at a time.
      for (char c : keys_.Text(e.text.text)) PushKey(std::string(1, c));
      break;
    case SDL_MOUSEMOTION:
      mouseX_ = e.motion.x;
      mouseY_ = e.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
      mouseX_ = e.button.x;
      mouseY_ = e.button.y;
      // Remembered until PointerNow reads it, so a click pressed and released between two readings
      // still counts.
      if (e.button.button == SDL_BUTTON_LEFT) pressedLeft_ = true;
      if (e.button.button == SDL_BUTTON_RIGHT) pressedRight_ = true;
      break;
    default: break;
  }
}

void SdlWindow::KeyDown(const SDL_KeyboardEvent& k) {
  const bool chord = k.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT);
  if (k.keysym.sym == SDLK_F12 && !chord) {
    keys_.KeyDown(k.keysym.sym, k.keysym.mod);  // F12 gives no text; keep the pairing state right
    // Holding F12 down saves one picture, not one per repeat.
    if (k.repeat) return;
    std::string path, error;
    // A TrapError from saving goes to the callback as text instead of escaping through Pump.
    try {
      path = SaveScreenshot();
    } catch (const TrapError& t) {
      error = t.detail.empty() ? "cannot write the screenshot" : t.detail;
    }
    if (onShot_) onShot_(path, error);
    return;
  }
  std::string key = keys_.KeyDown(k.keysym.sym, k.keysym.mod);
  if (!key.empty()) PushKey(std::move(key));
}

std::string SdlWindow::SaveScreenshot() {
  if (!shown_) throw TrapError{err::DeviceIO, "nothing shown yet"};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::filesystem::path dir = shotDir_.empty() ? "." : shotDir_;
  std::filesystem::path path = dir / ("zorp-" + std::string(stamp) + ".png");
  // Two shots in one second keep both pictures.
  std::error_code ec;
  // Tries the plain name, then -2, -3 and so on; with the error code, a failed check ends the
  // search instead of throwing.
  for (int n = 2; std::filesystem::exists(path, ec) && n < 100; ++n)
    path = dir / ("zorp-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
  shown_->SavePng(path.string());
  return path.string();
}

std::string SdlWindow::TakeKey() {
  if (keyQueue_.empty()) return "";
  std::string k = std::move(keyQueue_.front());
  keyQueue_.pop_front();
  return k;
}

void SdlWindow::PushKey(std::string key) {
  // When the queue is full the new key is dropped and the older ones keep their order.
  if (keyQueue_.size() < kMaxQueuedKeys) keyQueue_.push_back(std::move(key));
}

void SdlWindow::OutputSize(int& w, int& h) const {
  w = kLogicalW;
  h = kLogicalH;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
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
  // With the mouse focus elsewhere, the position from the last mouse event is used instead.
  if (SDL_GetMouseFocus() != window_) {
    mx = mouseX_;
    my = mouseY_;
  }
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  OutputSize(ow, oh);
  // In a window 640 units wide with 1280 output pixels, mx 100 becomes 200.
  const int ox = static_cast<int>(static_cast<long long>(mx) * ow / std::max(ww, 1));
  const int oy = static_cast<int>(static_cast<long long>(my) * oh / std::max(wh, 1));
  // Until a first Present sets shown_, a raster height of 350 is assumed.
  OutputToRaster(FitPresentArea(ow, oh), shown_ ? shown_->Height() : 350, ox, oy, s.x, s.y);
  s.left = (buttons & SDL_BUTTON_LMASK) || pressedLeft_;
  s.right = (buttons & SDL_BUTTON_RMASK) || pressedRight_;
  // Taken by this reading: the next one reports only buttons still held or pressed since.
  pressedLeft_ = pressedRight_ = false;
  return s;
}

bool SdlWindow::Render(const Framebuffer& fb) {
  // The texture is kept between frames and rebuilt only when the raster's height changes.
  if (!texture_ || textureH_ != fb.Height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 Framebuffer::Width, fb.Height());
    if (!texture_) return false;
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    textureH_ = fb.Height();
  }
  uint32_t palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = 0xFF000000u | Framebuffer::PaletteRgb(i);
  void* raw = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &raw, &pitch) != 0) return false;
  const uint8_t* src = fb.Pixels().data();
  for (int y = 0; y < fb.Height(); ++y) {
    // Rows are found by the pitch, which counts bytes and may be more than the width needs; the
    // source pixels run on without gaps.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(raw) + static_cast<ptrdiff_t>(y) * pitch);
    for (int x = 0; x < Framebuffer::Width; ++x) row[x] = palette[*src++ & 15];
  }
  SDL_UnlockTexture(texture_);
  const PresentArea a = Area();
  const SDL_Rect dst{a.x, a.y, a.w, a.h};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Clearing the whole output first paints the bars around the picture black.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  return true;
}

void SdlWindow::Present(const Framebuffer& fb) {
  if (!window_) return;
  if (!dirty_ && shown_ == &fb && shownGeneration_ == fb.Generation()) return;
  // Only the pointer is kept, and screenshots, PointerNow and ReadBack use it later, so the
  // framebuffer must outlive those calls.
  shown_ = &fb;
  // On failure the generation and dirty_ stay as they were, so the next call does not take this
  // frame as shown.
  if (!Render(fb)) return;
  SDL_RenderPresent(renderer_);
  shownGeneration_ = fb.Generation();
  dirty_ = false;
}

std::vector<uint32_t> SdlWindow::ReadBack() {
  // Draws the frame again before reading, as the back buffer's contents are not kept after a
  // present.
  if (!window_ || !shown_ || !Render(*shown_)) return {};
  int w = 0, h = 0;
  OutputSize(w, h);
  std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) != 0) return {};
  dirty_ = true;  // the back buffer now holds a frame that was never shown
  return out;
}

// Keys already queued come first; events are pumped only when there are none, and without waiting,
// so "" means no key yet.
std::string SdlKeyboard::InKey() {
  std::string k = window_.TakeKey();
  if (k.empty()) {
    window_.Pump(0);
    k = window_.TakeKey();
  }
  return k;
}

}  // namespace zorp
