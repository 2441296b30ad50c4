// The SDL front end on the dummy video and audio drivers with the software renderer: no display or
// sound card needed. (The offscreen video driver renders the same, but probing it loads Mesa's EGL,
// whose allocations the leak checker of the sanitizer build reports.)
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "base/error_trap.h"
#include "platform/quit_signals.h"
#include "sdl/real_platform.h"
#include "sdl/sdl_speaker.h"
#include "sdl/sdl_window.h"

namespace zorp {
namespace {

class SdlSmoke : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }
  // The output pixel (as 0xRRGGBB) showing raster pixel (rx, ry).
  uint32_t Shown(SdlWindow& w, int rx, int ry) {
    if (pixels_.empty()) {
      pixels_ = w.ReadBack();
      w.OutputSize(outW_, outH_);
    }
    int ox = 0, oy = 0;
    RasterToOutput(w.Area(), 350, rx, ry, ox, oy);
    return pixels_.at(static_cast<size_t>(oy * outW_ + ox)) & 0xFFFFFF;
  }
  void Reread() { pixels_.clear(); }
  static void Send(const SDL_Event& e) {
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
  }
  static SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
  }
  std::vector<uint32_t> pixels_;
  int outW_ = 0, outH_ = 0;
};

TEST(SdlGeometry, TheLargest43AreaCentredAndTheInverse) {
  const struct {
    int outW, outH, x, y, w, h;
  } cases[] = {
      {640, 480, 0, 0, 640, 480},       {900, 700, 0, 12, 900, 675},  {1300, 1000, 0, 12, 1300, 975},
      {1920, 1080, 240, 0, 1440, 1080}, {320, 480, 0, 120, 320, 240}, {1, 1, 0, 0, 1, 1},
  };
  for (const auto& c : cases) {
    const PresentArea a = FitPresentArea(c.outW, c.outH);
    EXPECT_EQ(std::vector<int>({a.x, a.y, a.w, a.h}), std::vector<int>({c.x, c.y, c.w, c.h}))
        << c.outW << "x" << c.outH;
  }
  for (const PresentArea& a : {FitPresentArea(900, 700), FitPresentArea(1300, 1000)})
    for (int ry : {0, 1, 175, 349})
      for (int rx : {0, 1, 320, 639}) {
        int ox = 0, oy = 0, bx = -1, by = -1;
        RasterToOutput(a, 350, rx, ry, ox, oy);
        OutputToRaster(a, 350, ox, oy, bx, by);
        EXPECT_EQ(bx, rx) << a.w;
        EXPECT_EQ(by, ry) << a.w;
      }
  int rx = -1, ry = -1;
  OutputToRaster(FitPresentArea(1300, 1000), 350, 0, 99999, rx, ry);  // the letterbox maps onto the nearest edge
  EXPECT_EQ(rx, 0);
  EXPECT_EQ(ry, 349);
  int sx = 0, sy = 0;
  PrescaleFactors(FitPresentArea(1300, 1000), 350, sx, sy);  // 1300 x 975 from 1920 x 1050
  EXPECT_EQ(sx, 3);
  EXPECT_EQ(sy, 3);
  PrescaleFactors(FitPresentArea(320, 200), 350, sx, sy);  // never below one
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(sy, 1);
}

TEST_F(SdlSmoke, TextAndLinesAppearAtTheScaledPlaces) {
  SdlWindow w;
  ASSERT_TRUE(w.Open()) << SDL_GetError();
  Framebuffer fb;
  fb.Color(15);
  fb.Locate(2, 3);
  fb.Print(
      "\xDB"
      "A");
  fb.Line(100, 200, 300, 200, 12);
  fb.Line(400, 50, 400, 300, 10);
  w.Present(fb);
  EXPECT_EQ(Shown(w, 20, 20), 0xFFFFFFu);  // inside the full block at row 2, column 3
  EXPECT_EQ(Shown(w, 10, 20), 0x000000u);
  EXPECT_EQ(Shown(w, 200, 200), 0xFF5555u);
  EXPECT_EQ(Shown(w, 200, 203), 0x000000u);
  EXPECT_EQ(Shown(w, 400, 100), 0x55FF55u);
  EXPECT_EQ(Shown(w, 401, 100), 0x000000u);

  // A window of any size: the largest 4:3 picture, letterboxed on black, every raster line of about
  // the same height (nearest-neighbour below twice the raster's height, the smooth step above).
  fb.PSet(639, 349, 14);
  fb.Line(0, 100, 639, 100, 9);
  fb.Line(0, 101, 639, 101, 9);
  for (const auto& [ww, wh, aw, ah] : {std::array{900, 700, 900, 675}, std::array{1300, 1000, 1300, 975}}) {
    SDL_SetWindowSize(w.Handle(), ww, wh);
    w.Pump(0);
    w.Present(fb);
    Reread();
    const PresentArea a = w.Area();
    ASSERT_EQ(a.w, aw) << "output " << outW_;
    EXPECT_EQ(a.h, ah);
    EXPECT_EQ(a.y, 12);
    EXPECT_EQ(Shown(w, 20, 20), 0xFFFFFFu) << ww;
    EXPECT_EQ(Shown(w, 639, 349), 0xFFFF55u) << ww;
    EXPECT_EQ(Shown(w, 200, 200) & 0xFF0000, 0xFF0000u) << ww;  // a one-pixel line has its colour at its middle
    EXPECT_EQ(pixels_.at(5 * static_cast<size_t>(outW_) + 5) & 0xFFFFFF, 0u) << ww;  // the letterbox
    // Two raster lines of light blue: as many output rows at full colour as the scale gives them,
    // give or take the row blended at each edge.
    int ox = 0, oy = 0, full = 0;
    RasterToOutput(a, 350, 320, 100, ox, oy);
    for (int y = 0; y < outH_; ++y) full += (pixels_.at(static_cast<size_t>(y * outW_ + ox)) & 0xFFFFFF) == 0x5555FFu;
    EXPECT_NEAR(full, 2.0 * a.h / 350, 1.5) << ww;
  }
}

// A frame draws only the rows that changed since the last one: what the window then holds must be
// the picture drawn whole, blended edges of the neighbouring rows included.
TEST_F(SdlSmoke, TheChangedRowsAloneGiveTheWholePicture) {
  SdlWindow w;
  ASSERT_TRUE(w.Open()) << SDL_GetError();
  auto held = [&w] {
    SDL_Surface* s = SDL_GetWindowSurface(w.Handle());
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const uint32_t v = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(v, s->format, &r, &g, &b);
        out.push_back(0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b);
      }
    return out;
  };
  for (const auto& [ww, wh] : {std::array{640, 480}, std::array{1300, 1000}}) {
    Framebuffer fb;
    SDL_SetWindowSize(w.Handle(), ww, wh);
    w.Pump(0);
    fb.Line(0, 10, 639, 10, 9);
    w.Present(fb);
    fb.Line(100, 200, 300, 200, 12);
    fb.Line(400, 50, 400, 300, 10);
    fb.PSet(5, 349, 14);
    fb.Locate(3, 3);
    fb.Print("A");
    w.Present(fb);
    const std::vector<uint32_t> incremental = held();
    EXPECT_EQ(incremental, w.ReadBack()) << ww;
  }
}

TEST_F(SdlSmoke, KeysTextAndTheScreenshotKey) {
  SdlWindow w;
  ASSERT_TRUE(w.Open());
  SdlKeyboard keys(w);
  const auto dir = std::filesystem::temp_directory_path() / "zorp-sdl-shot";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  w.SetScreenshotDir(dir.string());
  std::string shotPath, shotError = "none";
  w.OnScreenshot([&](const std::string& path, const std::string& error) {
    shotPath = path;
    shotError = error;
  });
  Framebuffer fb;
  fb.Print("shot");
  w.Present(fb);

  Send(Key(SDL_KEYDOWN, SDLK_s, KMOD_LALT));
  Send(Text("s"));
  Send(Key(SDL_KEYUP, SDLK_s, KMOD_LALT));
  Send(Text("\xC2\xB0"));
  Send(Key(SDL_KEYDOWN, SDLK_F12, KMOD_NONE));
  Send(Key(SDL_KEYUP, SDLK_F12, KMOD_NONE));
  Send(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE));
  EXPECT_EQ(keys.InKey(), std::string("\0\x1F", 2));
  EXPECT_EQ(keys.InKey(), "\xF8");
  EXPECT_EQ(keys.InKey(), "\r");
  EXPECT_EQ(keys.InKey(), "");
  EXPECT_EQ(shotError, "");
  ASSERT_FALSE(shotPath.empty());
  EXPECT_TRUE(std::filesystem::exists(shotPath));
  const std::string name = std::filesystem::path(shotPath).filename().string();
  EXPECT_EQ(name.size(), std::string("zorp-20261222-143000.png").size()) << name;
  EXPECT_EQ(name.rfind("zorp-", 0), 0u);
  std::filesystem::remove_all(dir);

  EXPECT_FALSE(w.Closed());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Send(quit);
  w.Pump(0);
  EXPECT_TRUE(w.Closed());
}

// Paste, full screen and the screenshot are the window's own keys: none reaches the program as a key,
// and what is pasted comes only to a line prompt, its first line, as code page 437.
TEST_F(SdlSmoke, TheWindowsOwnKeysPasteAndFullScreen) {
  SdlWindow w;
  ASSERT_TRUE(w.Open());
  SdlKeyboard keys(w);
  ASSERT_EQ(SDL_SetClipboardText("w1abc-9 \xC2\xB0\r\nsecond line"), 0) << SDL_GetError();
  const auto press = [&](SDL_Keycode sym, int mod) {
    Send(Key(SDL_KEYDOWN, sym, static_cast<Uint16>(mod)));
    if (sym == SDLK_v) Send(Text("V"));  // what a window system may send with it: swallowed
    Send(Key(SDL_KEYUP, sym, static_cast<Uint16>(mod)));
    w.Pump(0);
  };
  press(SDLK_v, KMOD_LCTRL | KMOD_LSHIFT);
  press(SDLK_INSERT, KMOD_LSHIFT);
  EXPECT_FALSE(w.FullScreen());
  press(SDLK_F11, KMOD_NONE);
  EXPECT_TRUE(w.FullScreen());
  press(SDLK_RETURN, KMOD_LALT);
  EXPECT_FALSE(w.FullScreen());
  std::string line;
  for (LineKey k = keys.InLineKey(); !k.key.empty(); k = keys.InLineKey()) {
    EXPECT_TRUE(k.pasted) << k.key;
    line += k.key;
  }
  EXPECT_EQ(line, "w1abc-9 \xF8w1abc-9 \xF8");  // two pastes, each its first line only

  Send(Key(SDL_KEYDOWN, SDLK_INSERT, KMOD_LSHIFT));
  Send(Key(SDL_KEYDOWN, SDLK_a, KMOD_LCTRL));
  EXPECT_EQ(keys.InKey(), "\x01");  // the paste before it is no key for a menu
  EXPECT_EQ(keys.InKey(), "");
  Send(Key(SDL_KEYDOWN, SDLK_INSERT, KMOD_NONE));
  EXPECT_EQ(keys.InKey(), std::string("\0R", 2));  // Ins alone is still the program's key
}

TEST_F(SdlSmoke, TheWindowOpensAsItWasLeft) {
  const auto file = std::filesystem::temp_directory_path() / ("zorp-window-state-" + std::to_string(getpid()));
  SaveWindowState(file.string(), {false, 800, 600});
  {
    SdlWindow w;
    w.SetStateFile(file.string());
    ASSERT_TRUE(w.Open());
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w.Handle(), &ww, &wh);
    EXPECT_EQ(ww, 800);
    EXPECT_EQ(wh, 600);
    SDL_SetWindowSize(w.Handle(), 1000, 750);
    w.ToggleFullScreen();
  }
  const WindowState left = LoadWindowState(file.string());
  std::filesystem::remove(file);
  EXPECT_TRUE(left.fullScreen);
  EXPECT_EQ(left.width, 1000);  // the window's size before it went full screen
  EXPECT_EQ(left.height, 750);
}

TEST_F(SdlSmoke, PointerInRasterPixels) {
  SdlWindow w;
  ASSERT_TRUE(w.Open());
  SdlPointer mouse(w);
  Framebuffer fb;
  w.Present(fb);
  EXPECT_TRUE(mouse.Present());
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  RasterToOutput(w.Area(), 350, 123, 77, move.motion.x, move.motion.y);
  Send(move);
  w.Pump(0);
  PointerState s = mouse.State();
  EXPECT_EQ(s.x, 123);
  EXPECT_EQ(s.y, 77);
  EXPECT_FALSE(s.left);
  // The program's placing never moves the system's pointer: the map cursor moves instead.
  mouse.Place(320, 175);
  w.Pump(0);
  s = mouse.State();
  EXPECT_EQ(s.x, 123);
  EXPECT_EQ(s.y, 77);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  int ox = 0, oy = 0;
  RasterToOutput(w.Area(), 350, 600, 300, ox, oy);
  click.button.x = ox;  // the dummy window has output pixels equal to window units
  click.button.y = oy;
  Send(click);
  w.Pump(0);
  s = mouse.State();
  EXPECT_TRUE(s.left);  // a click between two looks is not lost
  EXPECT_EQ(s.x, 600);
  EXPECT_EQ(s.y, 300);
  EXPECT_FALSE(mouse.State().left);
}

// The window's close button and a quit signal are one request each to end the eXit way: the first
// throws ProgramEnd{true}; while its exit runs the platform waits as usual; another one ends at once.
TEST_F(SdlSmoke, CloseRequestsFromTheWindowAndFromSignals) {
  const std::filesystem::path home = std::filesystem::path(::testing::TempDir()) / "zorp-close-home";
  std::filesystem::create_directories(home);
  InstallQuitSignals();
  RealPlatform p(home.string(), {});
  ASSERT_TRUE(p.OpenWindow());
  EXPECT_NO_THROW(p.Idle());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Send(quit);
  try {
    p.Idle();
    ADD_FAILURE() << "the close went unnoticed";
  } catch (const ProgramEnd& e) {
    EXPECT_TRUE(e.quitSaves);
  }
  p.SetClosing();
  EXPECT_NO_THROW(p.Idle());  // the same close is not a second request
  EXPECT_FALSE(p.Ending());
  std::raise(SIGTERM);
  try {
    p.Idle();
    ADD_FAILURE() << "the signal went unnoticed";
  } catch (const ProgramEnd& e) {
    EXPECT_FALSE(e.quitSaves);
  }
  EXPECT_TRUE(p.Ending());
  std::filesystem::remove_all(home);
}

TEST_F(SdlSmoke, SpeakerQueuesTones) {
  SdlSpeaker sp;
  EXPECT_TRUE(sp.HasSound());
  sp.Tone(700, 18.2);
  sp.Tone(0, 9.1);
  const double q = sp.Queued();
  EXPECT_GT(q, 1.0);
  EXPECT_LE(q, 1.5);
  sp.Silence();
  EXPECT_EQ(sp.Queued(), 0.0);
}

TEST_F(SdlSmoke, SpeakerWithoutAudioStaysSilentButKeepsTime) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    SdlSpeaker sp;
    EXPECT_FALSE(sp.HasSound());
    sp.Tone(700, 18.2);
    sp.Tone(700, 18.2);
    EXPECT_GT(sp.Queued(), 1.5);
    EXPECT_LE(sp.Queued(), 2.0);
    sp.Silence();
    EXPECT_EQ(sp.Queued(), 0.0);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace zorp
