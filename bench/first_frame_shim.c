/* Preloaded into zorp by bench/first_frame.sh: prints, at the first SDL_RenderPresent, the wall
   time in nanoseconds, so the script can tell how long start to first frame took. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

void SDL_RenderPresent(void* renderer) {
  static int shown = 0;
  static void (*real)(void*) = 0;
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  if (!shown) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    fprintf(stderr, "first-frame-ns %lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    shown = 1;
  }
}
