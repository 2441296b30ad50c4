/* The anchor of the TCP benchmarks: the bytes a feed sent, split at each separator with memchr,
 * as many times as it takes to measure; prints the units (lines or frames) split per second.
 *   memchr_split FILE SEPARATOR-BYTE      (13 for lines, 192 for KISS frames) */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  FILE* f = fopen(argv[1], "rb");
  if (!f) return 1;
  fseek(f, 0, SEEK_END);
  const long size = ftell(f);
  fseek(f, 0, SEEK_SET);
  char* data = malloc((size_t)size + 1);
  if (!data || fread(data, 1, (size_t)size, f) != (size_t)size) return 1;
  fclose(f);
  const int sep = atoi(argv[2]);
  long units = 0;
  size_t sum = 0; /* what the split found, so that the loop is not taken away */
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    const double start = Now();
    units = 0;
    const char* p = data;
    const char* end = data + size;
    while (p < end) {
      const char* at = memchr(p, sep, (size_t)(end - p));
      if (!at) break;
      sum += (size_t)(at - p);
      ++units;
      p = at + 1;
    }
    const double took = Now() - start;
    if (took < best) best = took;
  }
  /* A KISS frame is bounded by two separators. */
  if (sep == 192) units /= 2;
  printf("%.0f %ld %zu\n", (double)units / best, units, sum);
  return 0;
}
