# Two commands for users: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
ARGS ?=

DEBIAN_PACKAGES := cmake ninja-build g++ make pkg-config qt6-base-dev libgl-dev libzip-dev \
	zlib1g-dev libxlsxwriter-dev libopencv-imgproc-dev libgtest-dev googletest libbenchmark-dev \
	libomp-dev clang clang-format libclang-rt-dev python3 strace

# Ninja for fresh build folders; a folder configured before keeps the generator it has.
CONFIGURE = cmake -S . -G Ninja
SANITIZER_FLAGS = -O1 -g1
ASAN_DIR := build-asan
TSAN_DIR := build-tsan
# The tests write their files into a memory-backed folder when there is one: what they check does
# not depend on the disk, and syncing files to a virtual disk costs more than the tests.
TEST_TMP = $(if $(wildcard /dev/shm),/dev/shm,/tmp)
CTEST = tests/tooling/ctest-in-temp $(TEST_TMP) --output-on-failure -j $(JOBS)
# The sanitizer runs use clang. The ThreadSanitizer run uses LLVM's OpenMP runtime, whose Archer
# tool tells the sanitizer about OpenMP's barriers; the runtime itself is not instrumented, so the
# sanitizer leaves what happens inside it alone (ignore_noninstrumented_modules), as Archer asks.
# Leak checking is off: the leak checker of this runtime crashes at exit in processes whose
# worker threads are still parked, which failed tests that had passed.
ASAN_ENV := ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ARCHER := /usr/lib/llvm-14/lib/libarcher.so
# They hold while building too: the build runs the content generators, which are instrumented.
TSAN_ENV := OMP_TOOL_LIBRARIES=$(ARCHER) TSAN_OPTIONS="halt_on_error=1 ignore_noninstrumented_modules=1"

.PHONY: all deps build run test test-release test-asan test-tsan build-asan build-tsan \
	format-check screenshots bench fuzz format clean

all: build

# Installs the Debian packages that are not there yet; does nothing when all are installed.
deps:
	@missing=""; for p in $(DEBIAN_PACKAGES); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
		echo "Installing:$$missing"; \
		apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

$(BUILD_DIR)/CMakeCache.txt:
	$(CONFIGURE) -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

# Everything: the program, the tests and the fuzz targets' replays.
build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only what the program needs.
run: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS) --target verlanto
	$(BUILD_DIR)/src/app/verlanto $(ARGS)

# Every check, phase by phase, with the time of each at the end: the format, the release build
# and its tests (with a selection of killed runs and the fuzz targets' replays), then every test
# again in a Debug build with AddressSanitizer and UndefinedBehaviorSanitizer (assertions on), then
# the tests of threaded code under ThreadSanitizer. The sanitizer builds live in folders of their
# own. Our code builds with -Werror under both compilers.
test:
	@tests/tooling/phases \
		"packages" "$(MAKE) --no-print-directory deps" \
		"format" "$(MAKE) --no-print-directory format-check" \
		"release build" "$(MAKE) --no-print-directory build" \
		"release tests" "$(MAKE) --no-print-directory test-release" \
		"ASan+UBSan build" "$(MAKE) --no-print-directory build-asan" \
		"ASan+UBSan tests" "$(MAKE) --no-print-directory test-asan-only" \
		"TSan build" "$(MAKE) --no-print-directory build-tsan" \
		"TSan tests" "$(MAKE) --no-print-directory test-tsan-only"

test-release: build
	cd $(BUILD_DIR) && $(CURDIR)/$(CTEST)

build-asan: deps
	[ -f $(ASAN_DIR)/CMakeCache.txt ] || CC=clang CXX=clang++ $(CONFIGURE) -B $(ASAN_DIR) \
		-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="$(SANITIZER_FLAGS)" \
		-DVERLANTO_SANITIZE=address
	cmake --build $(ASAN_DIR) -j $(JOBS)

test-asan-only:
	cd $(ASAN_DIR) && $(ASAN_ENV) $(CURDIR)/$(CTEST)

test-asan: build-asan test-asan-only

build-tsan: deps
	[ -f $(TSAN_DIR)/CMakeCache.txt ] || CC=clang CXX=clang++ $(CONFIGURE) -B $(TSAN_DIR) \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$(SANITIZER_FLAGS) -DNDEBUG" -DVERLANTO_SANITIZE=thread
	$(TSAN_ENV) cmake --build $(TSAN_DIR) -j $(JOBS) --target threaded_tests

test-tsan-only:
	cd $(TSAN_DIR) && $(TSAN_ENV) $(CURDIR)/$(CTEST) -L threads

test-tsan: build-tsan test-tsan-only

format-check: deps
	find src tests bench fuzz content -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run -Werror

# A picture of every window, named by its class, in $(BUILD_DIR)/screenshots.
screenshots: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS) --target verlanto
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/src/app/verlanto screenshots --out $(BUILD_DIR)/screenshots

bench: deps $(BUILD_DIR)/CMakeCache.txt
	cmake $(BUILD_DIR) -DVERLANTO_BENCH=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; "$$b" || exit 1; done

# `make fuzz FUZZ_RUNS=1000000` runs each target that many inputs instead of FUZZ_TIME seconds.
# Inputs go through files: a memory-backed folder keeps the targets fast.
FUZZ_TIME ?= 60
FUZZ_LIMIT = $(if $(FUZZ_RUNS),-runs=$(FUZZ_RUNS),-max_total_time=$(FUZZ_TIME))

fuzz: deps
	[ -f fuzz-build/CMakeCache.txt ] || CC=clang CXX=clang++ $(CONFIGURE) -B fuzz-build \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERLANTO_FUZZ=ON
	cmake --build fuzz-build -j $(JOBS) --target fuzzers
	@for f in fuzz-build/fuzz/fuzz_*; do \
		[ -f "$$f" ] && [ -x "$$f" ] || continue; name=$$(basename $$f); corpus=fuzz-build/corpus/$$name; \
		mkdir -p $$corpus; cp -n fuzz/seeds/$$name/* fuzz/regressions/$$name/* $$corpus/ 2>/dev/null; \
		TMPDIR=$(TEST_TMP) LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp "$$f" $$corpus \
			$(FUZZ_LIMIT) -rss_limit_mb=4096 || exit 1; \
	done

format:
	find src tests bench fuzz content -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(TSAN_DIR) fuzz-build
