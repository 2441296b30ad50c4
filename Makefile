# Thin front door; CMake does the work.
BUILD     ?= build
CMAKEFLAGS ?=
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build demo test bench clean

all: build

deps:
	@scripts/deps

build: deps
	cmake -S . -B $(BUILD) $(CMAKEFLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	scripts/demo $(BUILD)/zorp

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZORP_TESTS=OFF -DZORP_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS) --target zorp_bench
	build-bench/bench/zorp_bench

clean:
	rm -rf $(BUILD) build-bench build-ci
