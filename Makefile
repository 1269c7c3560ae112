# The two set-up commands are `make run` and `make test`; each installs what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build game run test bench soak screens install package clean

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
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the installed game, in $(BUILD)/.
package: game
	@cd $(BUILD) && cpack -G DEB

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: build
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done; true

# Long runs that prove the game holds up; never part of `make test`. Each script under tools/soak runs in turn.
soak: build
	@set -e; for s in tools/soak/*.sh; do [ -f "$$s" ] && BUILD=$(BUILD) bash "$$s"; done; true

# Every screen and popup played by script in the three languages, one contact sheet per language in
# $(BUILD)/screens (see tools/screens/screens.sh).
screens: build
	@BUILD=$(BUILD) JOBS=$(JOBS) bash tools/screens/screens.sh

clean:
	rm -rf $(BUILD)
