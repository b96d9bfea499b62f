# Two commands do everything on a fresh Debian 12 machine:
#   make run    installs what is missing, builds, starts the program
#   make test   installs what is missing, builds, runs every test
#   make bench  installs the peer tools too, builds in Release (in
#               build-release), runs the benchmarks and the peers, prints
#               one table (see bench/README.md)
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup configure build run test bench clean

all: build

setup:
	@tools/setup.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/src/cono-assonometria

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

BENCH_DIR ?= build-release

bench: setup
	@tools/setup.sh bench/debian-packages.txt
	@cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@echo "bench: building in $(BENCH_DIR) ..." >&2
	@cmake --build $(BENCH_DIR) -j $(JOBS) --target bench_plot bench_startup >/dev/null
	@/usr/bin/python3 bench/run_bench.py $(BENCH_DIR)

clean:
	rm -rf $(BUILD_DIR)
