# Kelvane: the two everyday commands are `make run` and `make test`.
# `make run` sets up and builds only the game; `make test` adds the test and benchmark tools and
# builds everything. `make package` builds the Debian package build/kelvane_*.deb.
# `make test SANITIZE=1` builds and tests with the address and undefined-behaviour sanitizers,
# `make test TSAN=1` runs the tests of the music loading thread under the thread sanitizer,
# `WERROR=1` makes every warning an error, `STRICT=1` adds the stricter warnings (shadowed names,
# narrowing conversions, C casts, functions without a declaration), `make format-check` checks
# the formatting.
# `make web` builds the browser version into build/web/ (a static page), `make web-run` serves it
# on http://127.0.0.1:8000/.

SANITIZE ?= 0
TSAN ?= 0
WERROR ?= 0
STRICT ?= 0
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
CMAKE_FLAGS += -DKELVANE_STRICT=$(if $(filter 1,$(STRICT)),ON,OFF)
RUN_PACKAGES := scripts/packages-run.txt
TEST_PACKAGES := scripts/packages-run.txt scripts/packages-test.txt
WEB_PACKAGES := scripts/packages-web.txt
# The browser build has its own folders: Emscripten's build, the page, the browser tests' tools.
WEB_BUILD_DIR := build/web-build
WEB_DIR := build/web
WEB_TEST_DIR := build/web-test
# Debian's Emscripten runs its JavaScript tools with the system's Node.js and Debian's modules.
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs
# A build folder made for playing builds no tests; one that already has them keeps them. Asked
# when the recipe runs, not when make reads this file: `make test` configures the folder with its
# tests before `web` configures it again for the icon maker.
GAME_ONLY = $$([ -f $(1)/CMakeCache.txt ] || echo -DKELVANE_BUILD_TESTS=OFF)

.PHONY: all deps deps-run deps-web configure configure-game build build-game run test bench fuzz \
	package format format-check clean web web-run web-test-tools

all: build

deps-run:
	@scripts/install-deps $(RUN_PACKAGES)

deps:
	@scripts/install-deps $(TEST_PACKAGES) $(WEB_PACKAGES)

deps-web:
	@scripts/install-deps $(WEB_PACKAGES)

configure-game: deps-run
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) $(call GAME_ONLY,$(BUILD_DIR)) >/dev/null

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) -DKELVANE_BUILD_TESTS=ON >/dev/null

build-game: configure-game
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target kelvane

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build-game
	@mkdir -p $(BUILD_DIR)/play
	@cp -r assets/. $(BUILD_DIR)/play/
	@cd $(BUILD_DIR)/play && ../kelvane

test: build web web-test-tools
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# The page's npm packages (js-synthesizer, pinned by src/platform/web/package-lock.json).
WEB_NPM_DIR := build/web-npm

# The page's icons come from the desktop's icon maker.
web: deps-web configure-game
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target make_icon
	@mkdir -p $(WEB_NPM_DIR)
	@if ! cmp -s src/platform/web/package-lock.json $(WEB_NPM_DIR)/package-lock.json || \
		[ ! -d $(WEB_NPM_DIR)/node_modules ]; then \
		cp src/platform/web/package.json src/platform/web/package-lock.json $(WEB_NPM_DIR)/ && \
		cd $(WEB_NPM_DIR) && npm ci --no-audit --no-fund --loglevel=error; \
	fi
	@$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release \
		-DKELVANE_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF) -DKELVANE_WEB_DIR=$(CURDIR)/$(WEB_DIR) \
		-DKELVANE_WEB_NPM=$(CURDIR)/$(WEB_NPM_DIR)/node_modules \
		-DKELVANE_MAKE_ICON=$(CURDIR)/$(BUILD_DIR)/dist/make_icon \
		>/dev/null
	@$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

web-run: web
	@echo "Kelvane in the browser: http://127.0.0.1:8000/"
	@cd $(WEB_DIR) && python3 -m http.server 8000 --bind 127.0.0.1

# The browser tests' driver (puppeteer-core, pinned by tests/web/package-lock.json).
web-test-tools: deps
	@mkdir -p $(WEB_TEST_DIR)
	@if ! cmp -s tests/web/package-lock.json $(WEB_TEST_DIR)/package-lock.json || \
		[ ! -d $(WEB_TEST_DIR)/node_modules ]; then \
		cp tests/web/package.json tests/web/package-lock.json $(WEB_TEST_DIR)/ && \
		cd $(WEB_TEST_DIR) && npm ci --no-audit --no-fund --loglevel=error; \
	fi

bench: build
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@bench/run_all.sh $(BUILD_DIR) .

# The package is built for /usr, where the game then looks for its sounds and music.
package: deps-run
	@cmake -S . -B build $(call GAME_ONLY,build) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	@cmake --build build -j $(JOBS) --target kelvane desktop_files
	@cd build && cpack -G DEB >cpack.log || { cat cpack.log; exit 1; }
	@ls build/kelvane_*_amd64.deb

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
