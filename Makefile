# The two set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
RUN_ARGS ?=

.PHONY: setup configure build game run test bench asan fuzz clean screens

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game and the simulator only: the test programs are built by `make test`.
game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target swish swish-sim

run: game
	./$(BUILD)/swish $(RUN_ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b --benchmark_min_warmup_time=0.1 || exit 1; done

# Undefined behaviour fails the test that met it, not only a line in its log.
asan:
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 $(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DSWISH_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

# The fuzz targets under fuzz/, built with clang in their own folder and each run for
# FUZZ_SECONDS on a working copy of its seed corpus (fuzz/corpus/<target>/ stays as it is).
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = profile records content settings drive
fuzz:
	@bash scripts/setup.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DSWISH_FUZZ=ON \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) > /dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
		mkdir -p build-fuzz/corpus/$$t; \
		echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
		build-fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=4096 \
			-print_final_stats=1 -artifact_prefix=build-fuzz/ build-fuzz/corpus/$$t \
			fuzz/corpus/$$t > build-fuzz/fuzz_$$t.log 2>&1; rc=$$?; \
		grep -E "^Done" build-fuzz/fuzz_$$t.log; \
		[ $$rc -eq 0 ] || { tail -40 build-fuzz/fuzz_$$t.log; exit 1; }; \
	done

screens: setup
	@bash scripts/screens.sh

clean:
	rm -rf $(BUILD) build-asan build-fuzz
