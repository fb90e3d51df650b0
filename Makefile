# Kelvane: the two everyday commands are `make run` and `make test`.
# `make test SANITIZE=1` builds and tests with the address and undefined-behaviour sanitizers,
# `make test TSAN=1` runs the tests of the music loading thread under the thread sanitizer,
# `WERROR=1` makes every warning an error, `make format-check` checks the formatting.

SANITIZE ?= 0
TSAN ?= 0
WERROR ?= 0
JOBS ?= $(shell nproc)
CTEST_ARGS ?=
MAKEFLAGS += --no-print-directory
ifeq ($(SANITIZE),1)
BUILD_DIR := build-sanitize
CMAKE_FLAGS := -DKELVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
else ifeq ($(TSAN),1)
BUILD_DIR := build-tsan
CMAKE_FLAGS := -DKELVANE_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
CTEST_ARGS += -R '^RealAudio\.'
else
BUILD_DIR := build
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif
CMAKE_FLAGS += -DKELVANE_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF)

.PHONY: all deps configure build run test bench fuzz format format-check clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@mkdir -p $(BUILD_DIR)/play
	@cp -r assets/. $(BUILD_DIR)/play/
	@cd $(BUILD_DIR)/play && ../kelvane

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: build
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@bench/run_all.sh $(BUILD_DIR) .

# The fuzz targets, each for FUZZ_SECONDS, in their own clang build (build/fuzz/). `make test`
# runs them for 20 seconds each.
FUZZ_SECONDS ?= 600
fuzz: deps
	@scripts/fuzz all $(FUZZ_SECONDS)

format:
	@find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

format-check:
	@find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf build build-sanitize build-tsan build-fuzz
