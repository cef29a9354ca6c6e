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

asan:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DSWISH_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

screens: setup
	@bash scripts/screens.sh

clean:
	rm -rf $(BUILD) build-asan
