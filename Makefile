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

# The study charts and their tests draw with matplotlib.
CHART_PACKAGES := python3-matplotlib

# Tests that open a real window need a display; CI has none.
ifeq ($(strip $(DISPLAY)),)
WITH_DISPLAY := xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"
endif

.PHONY: play test bench build setup clean install uninstall package study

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
	@tools/setup/install-packages.sh $(CHART_PACKAGES)
	cd $(BUILD) && $(WITH_DISPLAY) ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DOSTMERE_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(WITH_DISPLAY) ctest --output-on-failure -j $(JOBS)
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTMERE_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	cd $(FUZZ_BUILD) && ctest --output-on-failure

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done

# A thousand colonies of the sensible player, sixty years each, into
# $(BUILD)/study: runs.csv, summary.txt, population.png and stocks.png.
study: build
	@tools/setup/install-packages.sh $(CHART_PACKAGES)
	$(BUILD)/bin/ostmere-sim study --runs 1000 --years 60 --player sensible --out $(BUILD)/study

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

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
