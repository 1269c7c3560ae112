# The two set-up commands are `make run` and `make test`; each installs what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build game run test bench odds soak screens install package asan fuzz fuzz-smoke clean web web-serve web-test web-unit web-bench

all: build

deps:
	@bash scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what a player needs: the game and its assets (the tests and benches build with `make test`).
game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target grabbaroo assets

run: game
	./$(BUILD)/grabbaroo $(ARGS)

# PREFIX=/usr/local by default; DESTDIR stages the files for a package.
PREFIX ?= /usr/local
install: game
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX) --strip

# A Debian package of the installed game, in $(BUILD)/.
package: game
	@cd $(BUILD) && cpack -G DEB

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: build
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done; true

# The grab's full odds table (bench/bench_odds.cpp): every machine, each cell a process on a fresh store,
# 3,000 grabs a base cell and 1,000 for level 10 and the forced failures; at most 6 processes at a time.
ODDS_JOBS ?= $(shell n=$$(nproc); [ $$n -gt 6 ] && n=6; echo $$n)
odds: build
	@./$(BUILD)/bench_odds --grabs 3000 --grabs-each 1000 --jobs $(ODDS_JOBS)

# Long runs that prove the game holds up; never part of `make test`. Each script under tools/soak runs in turn.
soak: build
	@set -e; for s in tools/soak/*.sh; do [ -f "$$s" ] && BUILD=$(BUILD) bash "$$s"; done; true

# Every screen and popup played by script in the three languages, one contact sheet per language in
# $(BUILD)/screens (see tools/screens/screens.sh).
screens: build
	@BUILD=$(BUILD) JOBS=$(JOBS) bash tools/screens/screens.sh

# The whole suite built with clang under AddressSanitizer and UndefinedBehaviorSanitizer, in its own folder.
ASAN_BUILD ?= build-asan
# intercept_tls_get_addr=0: clang 14's runtime takes a thread-local block that malloc happens to place 16 bytes
# past a page boundary for a pre-2.25 glibc header and reads garbage as its bounds, so the leak checker's tracer
# dies now and then at exit ("Tracer caught signal 11") after a test that passed.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGRABBAROO_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# The libFuzzer targets of tests/fuzz, each run for FUZZ_SECONDS from its seeds in tests/fuzz/corpus (what it
# finds new is kept in $(FUZZ_BUILD)/corpus, crashes in $(FUZZ_BUILD)/crashes). `fuzz-smoke` is the short CI run.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 180
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGRABBAROO_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	@$(SANITIZER_ENV) cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@$(SANITIZER_ENV) FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SECONDS=$(FUZZ_SECONDS) bash tests/fuzz/run.sh

fuzz-smoke:
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=5

# The same game in a web browser: $(WEB_BUILD)/index.html with its .js, .wasm and .data. The first run installs
# emscripten and builds the libraries from Debian's sources (scripts/web-deps.sh); the assets come from the
# desktop build's generator. `web-serve` serves the page on the loopback address; `web-test` plays it in
# headless Chromium (tests/web).
WEB_BUILD ?= build-web
WEB_JOBS ?= $(shell n=$$(nproc); [ $$n -gt 4 ] && n=4; echo $$n)
WEB_PORT ?= 8640
web: configure
	@cmake --build $(BUILD) -j $(JOBS) --target assets grabbaroo
	@WEB_BUILD=$(WEB_BUILD) JOBS=$(WEB_JOBS) bash scripts/web-deps.sh
	@bash scripts/web-assets.sh $(BUILD)/assets $(WEB_BUILD)/assets
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD)/cmake -DCMAKE_BUILD_TYPE=Release \
		-DWEB_SYSROOT=$(CURDIR)/$(WEB_BUILD)/sysroot -DWEB_ASSETS=$(CURDIR)/$(WEB_BUILD)/assets \
		-DWEB_OUTPUT_DIR=$(CURDIR)/$(WEB_BUILD) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD)/cmake -j $(WEB_JOBS) --target grabbaroo
	@ls -l $(WEB_BUILD)/index.html $(WEB_BUILD)/index.js $(WEB_BUILD)/index.wasm $(WEB_BUILD)/index.data | awk '{print $$5, $$9}'

web-serve:
	@[ -f $(WEB_BUILD)/index.html ] || { echo "no $(WEB_BUILD)/index.html: run make web first" >&2; exit 1; }
	@node tests/web/serve.mjs $(WEB_BUILD) $(WEB_PORT)

web-test: web
	@BUILD=$(BUILD) WEB_BUILD=$(WEB_BUILD) node tests/web/browser-test.mjs

# The unit suites that need no GL, threads or other processes, built for node and run there.
web-unit: web
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD)/cmake -DGRABBAROO_WEB_TESTS=ON >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD)/cmake -j $(WEB_JOBS) --target web_unit_tests
	@bash tests/web/run-unit.sh $(WEB_BUILD)/cmake/web-tests

# The browser build's sizes, load time and play frames beside their targets (bench/web).
web-bench: web
	@BUILD=$(BUILD) WEB_BUILD=$(WEB_BUILD) node bench/web/bench.mjs

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
