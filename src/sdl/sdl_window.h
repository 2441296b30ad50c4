// The SDL2 window showing the framebuffer as a 4:3 picture (each raster line stretched to 480/350 of
// a pixel), as large as fits the window or the full screen, centred on black. It also collects the
// keyboard, the mouse and pastes, which SdlKeyboard and SdlPointer hand to the program. Single
// thread: every call comes from the thread that opened the window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/framebuffer.h"
#include "base/platform.h"
#include "platform/key_queue.h"
#include "sdl/sdl_keys.h"
#include "sdl/window_state.h"

namespace zorp {

// Where the raster lands in the window's drawable area (output pixels).
struct PresentArea {
  int x = 0, y = 0, w = 640, h = 480;
};

// The largest 4:3 area that fits outW x outH, centred (letterboxed or pillarboxed).
PresentArea FitPresentArea(int outW, int outH);
// The whole factors the raster is first enlarged by before one smooth step to the area: the least
// that reach the area's size in each direction, so the smooth step only ever shrinks.
void PrescaleFactors(const PresentArea& a, int rasterH, int& sx, int& sy);
// An output pixel as a raster pixel (clamped onto the raster), and a raster pixel's centre as output.
void OutputToRaster(const PresentArea& a, int rasterH, int ox, int oy, int& rx, int& ry);
void RasterToOutput(const PresentArea& a, int rasterH, int rx, int ry, int& ox, int& oy);

// For each output column and row of the area: the two raster pixels it shows and the weight (of 256)
// of the second. Below twice the raster's height it is one pixel (nearest-neighbour); from there on
// it is what enlarging by the whole PrescaleFactors and one smooth step down to the area give, so
// every raster pixel gets the same size with at most a pixel of blending at its edges.
struct ScaleTap {
  uint16_t first = 0, second = 0;
  uint16_t weight = 0;  // 0: the first alone
};
struct ScaleTaps {
  std::vector<ScaleTap> x, y;
};
ScaleTaps TapsFor(const PresentArea& a, int rasterH);

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Where the window's size and full-screen choice are kept between starts ("" keeps nothing).
  void SetStateFile(std::string path) { stateFile_ = std::move(path); }
  // Opens the window titled "ZORP" as it was left (full screen or its last size); false (never an
  // exception) when there is no video.
  bool Open();
  // F11 and Alt-Enter: full screen on the desktop's resolution, or back to the window.
  void ToggleFullScreen();
  bool FullScreen() const { return state_.fullScreen; }
  bool IsOpen() const { return window_ != nullptr; }
  // Waits up to timeoutMs for an event, then handles every waiting one; true when there was one.
  // Returns at once when closed.
  bool Pump(int timeoutMs);
  // Takes what the window system sent into SDL's queue without handling it; true when events wait.
  bool EventsWaiting();
  // The descriptor the window's events arrive on, -1 when the video driver has none.
  int EventFd() const { return eventFd_; }
  // Whether a Present now may draw (the picture may have changed or the window needs repainting).
  bool NeedsPresent(const Framebuffer& fb) const {
    return window_ && (dirty_ || shown_ != &fb || fb.MayHaveChanged(shownGeneration_));
  }
  // The window's title: "ZORP", followed by note when it is not empty.
  void SetTitleNote(const std::string& note);
  // Shows the framebuffer when it changed since the last time or the window needs repainting.
  void Present(const Framebuffer& fb);
  // True once the operator closed the window.
  bool Closed() const { return closed_; }

  // F12 writes zorp-YYYYMMDD-HHMMSS.png of the last presented screen into dir, and its 4:3 copy
  // (screenshot.h); done is told the raster picture's path, or the failure ("" and the reason), so
  // the caller can show it.
  void SetScreenshotDir(std::string dir) { shotDir_ = std::move(dir); }
  void OnScreenshot(std::function<void(const std::string& path, const std::string& error)> done) {
    onShot_ = std::move(done);
  }
  // Writes the screenshot now; returns the raster picture's path. Throws TrapError{57} when it
  // cannot be written.
  std::string SaveScreenshot();

  // The next key the window collected, "" when none; pasted text is dropped (key_queue.h).
  std::string TakeKey();
  // The next key or pasted character, for a line prompt.
  LineKey TakeLineKey();
  void PushKey(std::string key);
  // Ctrl-Shift-V and Shift-Insert paste the clipboard, the middle button the selection (the
  // clipboard when nothing is selected); UTF-8 text.
  void Paste(std::string_view utf8);
  PointerState PointerNow();

  // Output size and the raster's place in it.
  void OutputSize(int& w, int& h) const;
  PresentArea Area() const;
  // Draws the last presented framebuffer whole and reads the output back as 0xAARRGGBB (for tests).
  std::vector<uint32_t> ReadBack();
  SDL_Window* Handle() const { return window_; }

 private:
  void OnEvent(const SDL_Event& e);
  void KeyDown(const SDL_KeyboardEvent& k);
  bool WindowKey(const SDL_KeyboardEvent& k);
  void PasteFrom(bool selection);
  void RememberSize();
  // Full screen where no window manager frames the window: nothing would resize it, so it is made a
  // borderless window over the whole display instead.
  bool Framed() const;
  bool CoverDisplay();
  void Uncover();
  // Draws the raster's changed rows (every row when the window needs repainting) into the window's
  // surface; the output rows drawn, in spans, go to rects. False when there is no surface.
  bool Render(const Framebuffer& fb, std::vector<SDL_Rect>& rects);
  void Close();

  bool videoInit_ = false, closed_ = false, dirty_ = true;
  SDL_Window* window_ = nullptr;
  // The picture is scaled straight into the window's own surface (the X server's shared image):
  // no renderer, no texture, no enlarged copy of the raster (docs/DESIGN.md, "A lean window").
  SDL_Surface* drawn_ = nullptr;  // the surface the last frame went to: another one is drawn whole
  PresentArea drawnArea_;
  int drawnH_ = 0;                    // the raster height of the last frame
  std::vector<uint8_t> drawnPixels_;  // the raster as last drawn, to find the rows that changed
  ScaleTaps taps_;
  SDL_Surface* scratch_ = nullptr;  // a 32-bit copy, only for a display of other pixels
  WindowState state_;
  bool covering_ = false;  // full screen as a borderless window over the display
  std::string stateFile_;
  int eventFd_ = -1;
  std::string titleNote_;
  const Framebuffer* shown_ = nullptr;
  uint64_t shownGeneration_ = 0;
  KeyTranslator keys_;
  KeyQueue keyQueue_{256};
  int mouseX_ = 0, mouseY_ = 0;                      // window coordinates of the last motion
  bool pressedLeft_ = false, pressedRight_ = false;  // a click since the last PointerNow
  std::string shotDir_ = ".";
  std::function<void(const std::string&, const std::string&)> onShot_;
};

class SdlKeyboard : public Keyboard {
 public:
  explicit SdlKeyboard(SdlWindow& window) : window_(window) {}
  // Looks at the window's events when nothing waits, so a loop that only polls keys still sees them.
  std::string InKey() override;
  LineKey InLineKey() override;

 private:
  SdlWindow& window_;
};

class SdlPointer : public Pointer {
 public:
  explicit SdlPointer(SdlWindow& window) : window_(window) {}
  bool Present() override { return window_.IsOpen(); }
  PointerState State() override { return window_.PointerNow(); }
  // The system's pointer belongs to the desktop: a redraw that centres the map cursor leaves it where
  // the operator put it (the program's own map cursor shows the place).
  void Place(int, int) override {}

 private:
  SdlWindow& window_;
};

}  // namespace zorp
