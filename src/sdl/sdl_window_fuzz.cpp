// Window events, key input and pastes as the window receives them, on SDL's dummy video driver with
// the software renderer: one window for the whole run, as the program has. Each input is a list of
// events, each a kind byte and its fields (key down or up with a key code and modifiers, text input,
// a window event with its data, mouse motion and buttons, a paste of UTF-8 text, a present of the
// picture), pushed into SDL's queue and pumped as the idle wait does. Then every key is taken, as a
// menu or as a line prompt would take it: a key is one character or an extended key, a pasted
// character is one character and never a line end, and the queue never holds more than its limit.
// The screenshot key is left out: it writes a file into the working directory.
#include <SDL.h>

#include <cstdlib>

#include "base/framebuffer.h"
#include "harness.h"
#include "sdl/sdl_window.h"

namespace {

zorp::SdlWindow& Window() {
  static zorp::SdlWindow* window = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    auto* w = new zorp::SdlWindow;  // lives as long as the process, as the program's window does
    if (!w->Open()) {
      std::fprintf(stderr, "no window on the dummy video driver: %s\n", SDL_GetError());
      std::abort();
    }
    return w;
  }();
  return *window;
}

std::string Text(zorp::fuzz::Input& in, size_t longest) {
  const size_t n = in.Byte() % (longest + 1);
  std::string out;
  for (size_t i = 0; i < n && !in.Empty(); ++i) out += static_cast<char>(in.Byte());
  return out;
}

SDL_Keycode KeyCode(zorp::fuzz::Input& in) {
  // Half the codes are characters, half the scan-code keys (F1, arrows, keypad).
  const uint8_t b = in.Byte();
  const SDL_Keycode sym = (b & 0x80) ? SDL_SCANCODE_TO_KEYCODE(b & 0x7f ? (b & 0x7f) + 0x39 : 0) : b & 0x7f;
  return sym == SDLK_F12 ? SDLK_F1 : sym;
}

Uint16 Modifiers(uint8_t b) {
  Uint16 mod = 0;
  if (b & 1) mod |= KMOD_LSHIFT;
  if (b & 2) mod |= KMOD_LCTRL;
  if (b & 4) mod |= KMOD_LALT;
  if (b & 8) mod |= KMOD_RSHIFT;
  if (b & 16) mod |= KMOD_NUM;
  if (b & 32) mod |= KMOD_CAPS;
  if (b & 64) mod |= KMOD_RALT;
  return mod;
}

void Push(SDL_Event e) { SDL_PushEvent(&e); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::SdlWindow& w = Window();
  static zorp::Framebuffer picture;
  zorp::fuzz::Input in(data, size);
  const Uint32 windowId = SDL_GetWindowID(w.Handle());
  for (int events = 0; !in.Empty() && events < 256; ++events) {
    SDL_Event e{};
    switch (in.Byte() % 8) {
      case 0:
      case 1: {
        const bool down = (events & 1) == 0 || in.Byte() & 1;
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = windowId;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = KeyCode(in);
        const uint8_t m = in.Byte();
        e.key.keysym.mod = Modifiers(m);
        e.key.repeat = m >> 7;
        Push(e);
        break;
      }
      case 2: {
        e.type = SDL_TEXTINPUT;
        e.text.windowID = windowId;
        const std::string text = Text(in, sizeof e.text.text - 1);
        SDL_strlcpy(e.text.text, text.c_str(), sizeof e.text.text);
        Push(e);
        break;
      }
      case 3:
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = in.Byte() % (SDL_WINDOWEVENT_HIT_TEST + 1);
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) e.window.event = SDL_WINDOWEVENT_EXPOSED;
        e.window.data1 = in.Byte() * 16;
        e.window.data2 = in.Byte() * 16;
        Push(e);
        break;
      case 4:
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId;
        e.motion.x = in.Byte() * 4 - 64;
        e.motion.y = in.Byte() * 2 - 32;
        Push(e);
        break;
      case 5: {
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = windowId;
        e.button.button = static_cast<Uint8>(1 + in.Byte() % 3);
        e.button.x = in.Byte() * 4;
        e.button.y = in.Byte() * 2;
        // The middle button pastes the selection, or the clipboard when nothing is selected.
        const std::string clip = Text(in, 64);
        SDL_SetClipboardText(clip.c_str());
        Push(e);
        break;
      }
      case 6: w.Paste(Text(in, 200)); break;
      case 7:
        w.Pump(0);
        picture.SetMode((in.Byte() & 1) ? 43 : 25, (in.Byte() & 1) ? 480 : 350);
        w.Present(picture);
        w.PointerNow();
        break;
    }
  }
  w.Pump(0);
  for (int taken = 0;; ++taken) {
    zorp::fuzz::Check(taken <= 256 * 200, "the key queue stays within its limit");
    zorp::LineKey k = (taken & 1) ? w.TakeLineKey() : zorp::LineKey{w.TakeKey(), false};
    if (k.key.empty()) k = w.TakeLineKey();  // a menu's read drops pastes; a prompt's takes them
    if (k.key.empty()) break;
    if (k.pasted)
      zorp::fuzz::Check(k.key.size() == 1 && k.key[0] != '\r' && k.key[0] != '\n',
                        "a pasted character is one character, never a line end");
    else
      zorp::fuzz::Check(k.key.size() == 1 || (k.key.size() == 2 && k.key[0] == '\0'),
                        "a key is a character or an extended key");
  }
  w.PointerNow();
  return 0;
}
