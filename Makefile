# The front door: `make play` and `make test` do all the set-up on a fresh
# Debian machine (missing packages, configure, build) before they run.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
GAME_HOME  ?= $(HOME)/.local/share/ostmere
PREFIX     ?= $(HOME)/.local

PACKAGES := cmake make g++ pkg-config clang libclang-rt-14-dev \
            libsdl2-dev libx11-dev libarchive-dev libpng-dev zlib1g-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            console-setup-linux xvfb xauth xdotool imagemagick \
            x11-utils desktop-file-utils appstream dpkg-dev file lintian

# Tests that open a real window need a display; CI has none.
ifeq ($(strip $(DISPLAY)),)
WITH_DISPLAY := xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"
endif

.PHONY: play test bench build setup clean install uninstall package web web-serve web-test web-bench

setup:
	@tools/setup/install-packages.sh $(PACKAGES)

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

# The game runs in a folder of the player's own, so that a rebuild or
# `make clean` never touches the saved game.
play: build
	mkdir -p "$(GAME_HOME)"
	cp $(BUILD)/game/OSTMERE.QXD "$(GAME_HOME)/"
	cd "$(GAME_HOME)" && exec "$(abspath $(BUILD))/game/ostmere"

test: build
	cd $(BUILD) && $(WITH_DISPLAY) ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DOSTMERE_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(WITH_DISPLAY) ctest --output-on-failure -j $(JOBS)
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTMERE_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	cd $(FUZZ_BUILD) && ctest --output-on-failure
	$(MAKE) web-test

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done

# The programs, the data pack, launchers, menu entries and icons under
# PREFIX (DESTDIR is honoured); the list of what went where is kept for
# `make uninstall`, which removes exactly that.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(abspath $(PREFIX))"
	cp $(BUILD)/install_manifest.txt $(BUILD)/installed-files.txt

uninstall:
	cmake -DMANIFEST="$(abspath $(BUILD))/installed-files.txt" -P packaging/uninstall.cmake

# The Debian package $(BUILD)/ostmere_<version>_amd64.deb.
package: build
	cmake --build $(BUILD) --target package

# The game and the help viewer as web pages: a static site in $(WEB_BUILD)/site.
# Debian's emcc runs its JavaScript helpers with whatever node the machine
# has, and one that is not Debian's own finds them only through NODE_PATH.
WEB_BUILD ?= build-web
WEB_PORT  ?= 8640
WEB_ENV   := NODE_PATH=/usr/share/nodejs

web: build
	@tools/setup/install-packages.sh emscripten
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DOSTMERE_NATIVE_BUILD=$(abspath $(BUILD))
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "The pages are in $(WEB_BUILD)/site (make web-serve shows them)."

web-serve: web
	@echo "Ostmere in the browser: http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops)"
	python3 -m http.server --bind 127.0.0.1 --directory $(WEB_BUILD)/site $(WEB_PORT)

# The pages played in a headless Chromium, against the desktop build's picture.
web-test: web
	@tools/setup/install-packages.sh chromium
	python3 tests/web/browser_test.py --site $(WEB_BUILD)/site --native $(BUILD) --screenshots $(BUILD)/screenshots

# The pages' size, start time, frame time and idle load.
web-bench: web
	@tools/setup/install-packages.sh chromium
	python3 bench/web/measure_pages.py --site $(WEB_BUILD)/site --native $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
