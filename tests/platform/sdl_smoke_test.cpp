// The SDL front end on the dummy video and audio drivers with the software renderer: no display or
// sound card needed. (The offscreen video driver renders the same, but probing it loads Mesa's EGL,
// whose allocations the leak checker of the sanitizer build reports.)
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/error_trap.h"
#include "platform/quit_signals.h"
#include "platform/real_platform.h"
#include "platform/sdl_speaker.h"
#include "platform/sdl_window.h"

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

TEST(SdlGeometry, WholeScalesCentredAndTheInverse) {
  const PresentArea exact = FitPresentArea(640, 480);
  EXPECT_EQ(exact.w, 640);
  EXPECT_EQ(exact.h, 480);
  const PresentArea big = FitPresentArea(1300, 1000);
  EXPECT_EQ(big.w, 1280);
  EXPECT_EQ(big.h, 960);
  EXPECT_EQ(big.x, 10);
  EXPECT_EQ(big.y, 20);
  const PresentArea small = FitPresentArea(320, 480);  // below one whole scale: fit, keep 4:3
  EXPECT_EQ(small.w, 320);
  EXPECT_EQ(small.h, 240);
  EXPECT_EQ(small.y, 120);
  for (int ry : {0, 1, 175, 349})
    for (int rx : {0, 1, 320, 639}) {
      int ox = 0, oy = 0, bx = -1, by = -1;
      RasterToOutput(big, 350, rx, ry, ox, oy);
      OutputToRaster(big, 350, ox, oy, bx, by);
      EXPECT_EQ(bx, rx);
      EXPECT_EQ(by, ry);
    }
  int rx = -1, ry = -1;
  OutputToRaster(big, 350, 0, 99999, rx, ry);  // the letterbox maps onto the nearest edge
  EXPECT_EQ(rx, 0);
  EXPECT_EQ(ry, 349);
}

TEST_F(SdlSmoke, TextAndLinesAppearAtTheScaledPlaces) {
  SdlWindow w;
  ASSERT_TRUE(w.Open()) << SDL_GetError();
  Framebuffer fb;
  fb.Color(15);
  fb.Locate(2, 3);
  fb.Print("\xDB" "A");
  fb.Line(100, 200, 300, 200, 12);
  fb.Line(400, 50, 400, 300, 10);
  w.Present(fb);
  EXPECT_EQ(Shown(w, 20, 20), 0xFFFFFFu);  // inside the full block at row 2, column 3
  EXPECT_EQ(Shown(w, 10, 20), 0x000000u);
  EXPECT_EQ(Shown(w, 200, 200), 0xFF5555u);
  EXPECT_EQ(Shown(w, 200, 203), 0x000000u);
  EXPECT_EQ(Shown(w, 400, 100), 0x55FF55u);
  EXPECT_EQ(Shown(w, 401, 100), 0x000000u);

  // A bigger window: whole scale 2, centred on black.
  SDL_SetWindowSize(w.Handle(), 1300, 1000);
  w.Pump(0);
  fb.PSet(639, 349, 14);
  w.Present(fb);
  Reread();
  const PresentArea a = w.Area();
  ASSERT_EQ(a.w, 1280) << "output " << outW_;
  EXPECT_EQ(a.x, 10);
  EXPECT_EQ(Shown(w, 20, 20), 0xFFFFFFu);
  EXPECT_EQ(Shown(w, 639, 349), 0xFFFF55u);
  EXPECT_EQ(Shown(w, 400, 100), 0x55FF55u);
  EXPECT_EQ(pixels_.at(5 * static_cast<size_t>(outW_) + 5) & 0xFFFFFF, 0u);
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
