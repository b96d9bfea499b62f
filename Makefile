# Two commands do everything on a fresh Debian 12 machine:
#   make run    installs what is missing, builds, starts the program
#   make test   installs what is missing, builds, runs every test; then the
#               same tests built with AddressSanitizer and
#               UndefinedBehaviorSanitizer (in build-asan), the number
#               reader's fuzzer for a minute and the lesson reader's for
#               half a minute (in build-fuzz, with clang)
#   make soak   the random sessions for 100 000 steps under each regional
#               setting, in the sanitizer build, from a new seed
#   make fuzz   each reader's fuzzer for half an hour
#   make bench  installs the peer tools too, builds in Release (in
#               build-release), runs the benchmarks and the peers, the
#               clicks under a private Xvfb among them, prints one table
#               (see bench/README.md)
#   make package  builds in Release (in build-package) with Debian's build
#               flags and writes the Debian package into dist/
# Every build but the package's stops at the first compiler warning
# (-DCONO_WERROR=OFF lifts that), and each build folder holds the
# compile_commands.json that editors and code tools read.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup configure build run test sanitized-build test-sanitized soak fuzz-build test-fuzz fuzz bench package clean

all: build

# The Debian packages each goal installs where they are missing: building
# and running; the package's tools; the tests' (with the package's, which
# the tests pack); the benchmarks' peers, beside the tests' X server.
RUN_PACKAGES = tools/debian-packages.txt
PACKAGE_PACKAGES = $(RUN_PACKAGES) tools/debian-packages-package.txt
TEST_PACKAGES = $(PACKAGE_PACKAGES) tools/debian-packages-test.txt
BENCH_PACKAGES = $(TEST_PACKAGES) bench/debian-packages.txt
SETUP_PACKAGES = $(RUN_PACKAGES)
package: SETUP_PACKAGES = $(PACKAGE_PACKAGES)
test sanitized-build test-sanitized soak fuzz-build fuzz: SETUP_PACKAGES = $(TEST_PACKAGES)
bench: SETUP_PACKAGES = $(BENCH_PACKAGES)

setup:
	@tools/setup.sh $(SETUP_PACKAGES)

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/src/cono-assonometria

# The translations brought up to date with the sources' marked texts
# (docs/translation.md).
.PHONY: translations
translations: configure
	@cmake --build $(BUILD_DIR) --target update_translations

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitized
	@$(MAKE) --no-print-directory test-fuzz

# The sanitizer build: optimised lightly, assertions on, every report fatal.
# The random sessions run there from a seed of their own.
ASAN_DIR ?= build-asan
ASAN_SESSION_SEED ?= 20240522
SANITIZER_ENV = \
	ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/robustness/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

sanitized-build: setup
	@cmake -S . -B $(ASAN_DIR) -DCONO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" -DCONO_BUILD_BENCHMARKS=OFF >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)

test-sanitized: sanitized-build
	@env $(SANITIZER_ENV) CONO_SESSION_SEED=$(ASAN_SESSION_SEED) \
	    ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

SOAK_STEPS ?= 100000
SOAK_SEED ?= $(shell date +%s)

soak: sanitized-build
	@echo "soak: $(SOAK_STEPS) steps from seed $(SOAK_SEED) under each setting"
	@env $(SANITIZER_ENV) CONO_SESSION_SEED=$(SOAK_SEED) CONO_SESSION_STEPS=$(SOAK_STEPS) \
	    ctest --test-dir $(ASAN_DIR) -R tst_sessions --output-on-failure -j $(JOBS) \
	    || { echo "soak: failed; replay with make soak SOAK_SEED=$(SOAK_SEED)" >&2; exit 1; }

# The fuzzer needs clang and its runtime (clang-14, libclang-rt-14-dev);
# make test leaves it out, saying so, where clang is missing.
FUZZ_DIR ?= build-fuzz
FUZZ_CXX ?= clang++-14
FUZZ_TEST_SECONDS ?= 60
FUZZ_LESSON_TEST_SECONDS ?= 30
FUZZ_SECONDS ?= 1800

fuzz-build: setup
	@CXX=$(FUZZ_CXX) cmake -S . -B $(FUZZ_DIR) -DCONO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)

test-fuzz:
	@if command -v $(FUZZ_CXX) >/dev/null 2>&1; then \
	    $(MAKE) --no-print-directory fuzz-build && fuzz/run.sh $(FUZZ_DIR) $(FUZZ_TEST_SECONDS) numberreader \
	        && fuzz/run.sh $(FUZZ_DIR) $(FUZZ_LESSON_TEST_SECONDS) lessonreader; \
	else \
	    echo "fuzz: $(FUZZ_CXX) not found: the readers' fuzzers are left out"; \
	fi

fuzz: fuzz-build
	@fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS) numberreader
	@fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS) lessonreader

BENCH_DIR ?= build-release

bench: setup
	@cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@echo "bench: building in $(BENCH_DIR) ..." >&2
	@cmake --build $(BENCH_DIR) -j $(JOBS) --target cono-assonometria bench_plot bench_events bench_lesson \
	    bench_xprobe bench_bare_window bench_export >/dev/null
	@/usr/bin/python3 bench/run_bench.py $(BENCH_DIR)
	@/usr/bin/python3 bench/run_drag_bench.py $(BENCH_DIR)
	@/usr/bin/python3 bench/run_export_bench.py $(BENCH_DIR)

# The package's build takes the compiler and linker flags Debian builds its
# own packages with (dpkg-buildflags, every hardening feature: stack
# protector, fortified calls, read-only relocations bound at start), then
# Release's optimisation.
PACKAGE_DIR ?= build-package
PACKAGE_OUT ?= dist
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get

package: setup
	@cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCONO_BUILD_BENCHMARKS=OFF -DCONO_WERROR=OFF \
	    "-DCMAKE_CXX_FLAGS=$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
	    "-DCMAKE_EXE_LINKER_FLAGS=$$($(DEB_FLAGS) LDFLAGS)" >/dev/null
	@cmake --build $(PACKAGE_DIR) -j $(JOBS)
	@cd $(PACKAGE_DIR) && cpack -D CPACK_OUTPUT_FILE_PREFIX=$(abspath $(PACKAGE_OUT))

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(BENCH_DIR) $(PACKAGE_DIR) $(PACKAGE_OUT)
