# Two commands for users: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
ARGS ?=

DEBIAN_PACKAGES := cmake g++ make pkg-config qt6-base-dev libgl-dev libzip-dev zlib1g-dev \
	libxlsxwriter-dev libopencv-imgproc-dev libgtest-dev libgmock-dev googletest libbenchmark-dev \
	libomp-dev clang clang-format libclang-rt-dev
# The ThreadSanitizer run uses clang with LLVM's OpenMP runtime, whose Archer tool tells the
# sanitizer about OpenMP's barriers; the runtime itself is not instrumented, so the sanitizer
# leaves what happens inside it alone (ignore_noninstrumented_modules), as Archer asks.
ARCHER := /usr/lib/llvm-14/lib/libarcher.so
CTEST := QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
# They hold while building too: the build runs the content generators, which are instrumented.
TSAN_ENV := OMP_TOOL_LIBRARIES=$(ARCHER) TSAN_OPTIONS="halt_on_error=1 ignore_noninstrumented_modules=1"

.PHONY: all deps build run test test-asan test-tsan format-check screenshots bench fuzz format clean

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
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/app/verlanto $(ARGS)

# Every test three times: the release build, then Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer (assertions on), then the tests that use threads under
# ThreadSanitizer. The sanitizer builds live in folders of their own. Leak checking is off: the
# leak checker of this compiler's runtime crashes at exit in processes whose worker threads are
# still parked, which failed tests that had passed.
test: format-check build
	cd $(BUILD_DIR) && $(CTEST)
	$(MAKE) test-asan test-tsan

test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVERLANTO_SANITIZE=address \
		-DCMAKE_CXX_FLAGS_DEBUG="-g -O1"
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 $(CTEST)

test-tsan: deps
	CC=clang CXX=clang++ cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVERLANTO_SANITIZE=thread
	$(TSAN_ENV) cmake --build build-tsan -j $(JOBS) --target threaded_tests
	cd build-tsan && $(TSAN_ENV) $(CTEST) -L threads

format-check: deps
	find src tests bench fuzz content -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run -Werror

# A picture of every window, named by its class, in $(BUILD_DIR)/screenshots.
screenshots: build
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/src/app/verlanto screenshots --out $(BUILD_DIR)/screenshots

bench: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DVERLANTO_BENCH=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; "$$b" || exit 1; done

# `make fuzz FUZZ_RUNS=1000000` runs each target that many inputs instead of FUZZ_TIME seconds.
# Inputs go through files: a memory-backed folder keeps the targets fast.
FUZZ_TIME ?= 60
FUZZ_LIMIT = $(if $(FUZZ_RUNS),-runs=$(FUZZ_RUNS),-max_total_time=$(FUZZ_TIME))
FUZZ_TMP = $(if $(wildcard /dev/shm),/dev/shm,/tmp)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B fuzz-build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERLANTO_FUZZ=ON
	cmake --build fuzz-build -j $(JOBS) --target fuzzers
	@for f in fuzz-build/fuzz/fuzz_*; do \
		[ -f "$$f" ] && [ -x "$$f" ] || continue; name=$$(basename $$f); corpus=fuzz-build/corpus/$$name; \
		mkdir -p $$corpus; cp -n fuzz/seeds/$$name/* $$corpus/ 2>/dev/null; \
		TMPDIR=$(FUZZ_TMP) LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp "$$f" $$corpus \
			$(FUZZ_LIMIT) -rss_limit_mb=4096 || exit 1; \
	done

format:
	find src tests bench fuzz content -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) build-asan build-tsan fuzz-build
