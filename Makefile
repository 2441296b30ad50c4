# Thin front door; CMake does the work.
BUILD     ?= build
CMAKEFLAGS ?=
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
# make fuzz: seconds each fuzz target runs, and how many run at once (under nice).
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 1

.PHONY: all deps configure build demo test package bench fuzz format clean

all: build

deps:
	@scripts/deps

configure: deps
	cmake -S . -B $(BUILD) $(CMAKEFLAGS) >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program: the tests are built by make test.
demo: configure
	cmake --build $(BUILD) -j $(JOBS) --target zorp
	scripts/demo $(BUILD)/zorp

# Every test, among them the Debian package built and unpacked into a temporary root.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package: $(BUILD)/zorp_<version>_<arch>.deb
package: configure
	cmake --build $(BUILD) -j $(JOBS) --target zorp
	cd $(BUILD) && cpack -G DEB

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZORP_TESTS=OFF -DZORP_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS) --target zorp_bench
	build-bench/bench/zorp_bench

# The fuzz targets with clang, libFuzzer, ASan and UBSan; each runs FUZZ_SECONDS from its corpus.
fuzz:
	@scripts/deps fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DZORP_FUZZ=ON -DZORP_TESTS=OFF >/dev/null
	cmake --build build-fuzz -j $(JOBS)
	scripts/fuzz build-fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# Lays out every C++ file as .clang-format says; `make test` checks it (style.format).
format: deps
	tools/check_format.py --fix

clean:
	rm -rf $(BUILD) build-bench build-ci build-fuzz
