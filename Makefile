# SPDX-License-Identifier: GPL-3.0-or-later
# The front door: `make play` and `make test` do all the set-up on a fresh
# Debian machine (missing packages, configure, build) before they run.

# The folders are set before the export below, which would otherwise define
# them empty.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
WEB_BUILD  ?= build-web
WINDOWS_BUILD ?= build-windows
JOBS       ?= $(shell nproc)
GAME_HOME  ?= $(HOME)/.local/share/ostmere
PREFIX     ?= $(HOME)/.local

# What builds the programs, what builds the package besides, and what only
# the tests use: `make install` sets up the first list alone, `make package`
# the first two.
BUILD_PACKAGES   := cmake make g++ pkg-config libsdl2-dev libx11-dev \
                    libarchive-dev libpng-dev zlib1g-dev console-setup-linux
# (with what the package's own run of the suite needs: dpkg-buildpackage
# asks for all of debian/control's Build-Depends even with nocheck)
PACKAGE_PACKAGES := dpkg-dev debhelper git python3 libgtest-dev libgmock-dev \
                    xvfb xauth xdotool x11-utils imagemagick python3-matplotlib
TEST_PACKAGES    := clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev \
                    xvfb xauth xdotool imagemagick x11-utils xfonts-base desktop-file-utils \
                    appstream lintian python3-matplotlib
# The release's version: debian/changelog's first entry's, without the revision.
VERSION := $(shell sed -n '1s/^ostmere .\([0-9.]*\)-.*/\1/p' debian/changelog)
# The folders reach the recipes' shell as variables, never pasted into a
# command, so that a space or any other character in them stays as it is.
export BUILD ASAN_BUILD FUZZ_BUILD WEB_BUILD WINDOWS_BUILD PREFIX DESTDIR FORCE GAME_HOME MAINTAINER
# CMake keeps a list as text split at semicolons: it cannot hold such a
# folder as one path. Refused before anything is built.
ifneq ($(filter install,$(MAKECMDGOALS)),)
ifneq ($(findstring ;,$(BUILD)$(PREFIX)$(DESTDIR)),)
$(error a folder to install into cannot hold a ";", which CMake takes for a list's separator: PREFIX="$(PREFIX)" DESTDIR="$(DESTDIR)")
endif
endif

# Tests that open a real window need a display; CI has none.
ifeq ($(strip $(DISPLAY)),)
WITH_DISPLAY := xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"
endif

.PHONY: play test bench build setup programs clean install uninstall package dist study recordings web web-dist web-serve web-test web-bench windows windows-test

setup:
	@tools/setup/install-packages.sh $(BUILD_PACKAGES) $(PACKAGE_PACKAGES) $(TEST_PACKAGES)

# Everything, the tests and benchmarks too.
build: setup
	cmake -S . -B "$$BUILD" -DCMAKE_BUILD_TYPE=Release -DOSTMERE_TESTS=ON
	cmake --build "$$BUILD" -j $(JOBS)

# The programs alone, without the tests or their tools. A build folder
# configured already is used as it is: no package is set up then.
programs:
	@if [ ! -f "$$BUILD/CMakeCache.txt" ]; then \
	    tools/setup/install-packages.sh $(BUILD_PACKAGES) && \
	    cmake -S . -B "$$BUILD" -DCMAKE_BUILD_TYPE=Release -DOSTMERE_TESTS=OFF; \
	fi
	cmake --build "$$BUILD" --target ostmere_installables -j $(JOBS)

# The game runs in a folder of the player's own, so that a rebuild or
# `make clean` never touches the saved game.
play: programs
	mkdir -p "$$GAME_HOME"
	cp "$$BUILD/game/OSTMERE.QXD" "$$GAME_HOME/"
	game=$$(cd "$$BUILD/game" && pwd) && cd "$$GAME_HOME" && exec "$$game/ostmere"

test: build
	cd "$$BUILD" && $(WITH_DISPLAY) ctest --output-on-failure -j $(JOBS)
	cmake -S . -B "$$ASAN_BUILD" -DCMAKE_BUILD_TYPE=Debug -DOSTMERE_SANITIZE=ON
	cmake --build "$$ASAN_BUILD" -j $(JOBS)
	cd "$$ASAN_BUILD" && $(WITH_DISPLAY) ctest --output-on-failure -j $(JOBS)
	CC=clang CXX=clang++ cmake -S . -B "$$FUZZ_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTMERE_FUZZ=ON
	cmake --build "$$FUZZ_BUILD" -j $(JOBS)
	cd "$$FUZZ_BUILD" && ctest --output-on-failure
	$(MAKE) web-test
	$(MAKE) windows-test

bench: build
	@for b in "$$BUILD"/bin/bench_*; do echo "== $$b"; "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done

# A thousand colonies of the sensible player, two hundred years each, into
# $(BUILD)/study: runs.csv, summary.txt, population.png and stocks.png.
study: build
	"$$BUILD/bin/ostmere-sim" study --runs 1000 --years 200 --player sensible --out "$$BUILD/study"

# The kept recordings under tests/recordings made again, when a change is
# meant to alter a played game (docs/replay-format.md says when and why).
recordings: build
	"$$BUILD/bin/make-recordings" tests/recordings

# The programs, the data pack, launchers, menu entries and icons under
# PREFIX (DESTDIR is honoured); what was really written, and the folders
# made for it, are recorded for `make uninstall`, which removes exactly that.
# A file there that no install of this build wrote is refused, unless FORCE=1.
# The folders, relative ones taken from this folder, reach cmake as the
# shell's variables (see the export above).
install: programs
	cmake -DBUILD="$$BUILD" -DPREFIX="$$PREFIX" -DDESTDIR="$$DESTDIR" -DFORCE="$$FORCE" \
	      -P packaging/install.cmake

uninstall:
	cmake -DRECORD="$$BUILD/installed-files.txt" -P packaging/uninstall.cmake

# The Debian source and binary packages in $(BUILD)/package/, built from
# `make dist`'s tarball by dpkg-buildpackage as a distribution builds them
# (the .dsc, .changes, .buildinfo and ostmere_<version>-<revision>_amd64.deb),
# the same byte for byte from the same sources. MAINTAINER="Name <address>"
# puts a name on it in place of the placeholder; JOBS the parallel jobs,
# unless DEB_BUILD_OPTIONS says parallel=.
package:
	@tools/setup/install-packages.sh $(BUILD_PACKAGES) $(PACKAGE_PACKAGES)
	$(MAKE) --no-print-directory dist
	@case " $$DEB_BUILD_OPTIONS " in *" parallel="*) ;; *) DEB_BUILD_OPTIONS="$$DEB_BUILD_OPTIONS parallel=$(JOBS)" ;; esac; \
	export DEB_BUILD_OPTIONS; echo "DEB_BUILD_OPTIONS=$$DEB_BUILD_OPTIONS"; \
	packaging/build_package.sh "$$BUILD/ostmere-$(VERSION).tar.gz" "$$BUILD/package"

# The source tarball $(BUILD)/ostmere-<version>.tar.gz: the files under
# version control, as last committed, and nothing else.
dist:
	mkdir -p "$$BUILD"
	git archive --format=tar.gz --prefix=ostmere-$(VERSION)/ -o "$$BUILD/ostmere-$(VERSION).tar.gz" HEAD

# The game and the help viewer as web pages: a static site in $(WEB_BUILD)/site
# (build-web unless WEB_BUILD says otherwise).
# Debian's emcc runs its JavaScript helpers with whatever node the machine
# has, and one that is not Debian's own finds them only through NODE_PATH.
WEB_PORT  ?= 8640
WEB_ENV   := NODE_PATH=/usr/share/nodejs

# Only what the pages take from the desktop build is made there first: the
# data pack and its unpacker, the kit's font and the icons.
WEB_HOST  ?= 127.0.0.1
web:
	@if [ ! -f "$$BUILD/CMakeCache.txt" ]; then \
	    tools/setup/install-packages.sh $(BUILD_PACKAGES) && \
	    cmake -S . -B "$$BUILD" -DCMAKE_BUILD_TYPE=Release -DOSTMERE_TESTS=OFF; \
	fi
	cmake --build "$$BUILD" --target ostmere_pack unpackdata ostmere_kit ostmere_icons -j $(JOBS)
	@tools/setup/install-packages.sh emscripten
	$(WEB_ENV) emcmake cmake -S . -B "$$WEB_BUILD" -DCMAKE_BUILD_TYPE=Release -DOSTMERE_NATIVE_BUILD="$$(cd "$$BUILD" && pwd)"
	$(WEB_ENV) cmake --build "$$WEB_BUILD" -j $(JOBS)
	@echo "The pages are in $$WEB_BUILD/site (make web-serve shows them)."

# One archive of the site, to unpack anywhere on a static host (a sub-path works).
web-dist: web
	stamp=$$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt) && \
	tar -C "$$WEB_BUILD" --sort=name --mtime=@$$stamp --owner=0 --group=0 --numeric-owner \
	    --transform 's,^site,ostmere-web-$(VERSION),' -cf - site | gzip -n > "$$WEB_BUILD/ostmere-web-$(VERSION).tar.gz"
	@echo "The site's archive: $$WEB_BUILD/ostmere-web-$(VERSION).tar.gz"

# Compressed, as a host would serve it; WEB_HOST=0.0.0.0 lets a phone on the same network in.
web-serve: web
	@echo "Ostmere in the browser: http://$(WEB_HOST):$(WEB_PORT)/ (Ctrl+C stops)"
	python3 packaging/web/serve.py --bind "$(WEB_HOST)" --directory "$$WEB_BUILD/site" --port $(WEB_PORT)

# A desktop recording replayed by the browser build's game under node (the
# same colony, the same saved game), then the pages played in a headless
# Chromium, against the desktop build's picture.
web-test: build web
	OSTMERE_WEB_BUILD="$$(cd "$$WEB_BUILD" && pwd)" "$$BUILD/bin/shell_tests" --gtest_filter='WebReplay.*'
	OSTMERE_WEB_BUILD="$$(cd "$$WEB_BUILD" && pwd)" "$$BUILD/bin/recording_tests" --gtest_filter='*InTheBrowserBuild*'
	@tools/setup/install-packages.sh chromium
	python3 tests/web/browser_test.py --site "$$WEB_BUILD/site" --native "$$BUILD" --screenshots "$$BUILD/screenshots"

# The pages' size, start time, frame time and idle load.
web-bench: build web
	@tools/setup/install-packages.sh chromium
	python3 bench/web/measure_pages.py --site "$$WEB_BUILD/site" --native "$$BUILD"

# The Windows programs and their zip, cross-built with MinGW-w64 against
# SDL2 and zlib built from Debian's own sources (once, into
# $(WINDOWS_BUILD)/deps): $(WINDOWS_BUILD)/Ostmere-<version>-windows-x64.zip,
# its files dated by the last commit, as the site's archive is.
WINDOWS_PACKAGES := g++-mingw-w64-x86-64 wine64 dpkg-dev googletest bc

windows: build
	@tools/setup/install-packages.sh $(WINDOWS_PACKAGES)
	mkdir -p "$$WINDOWS_BUILD"
	deps="$$(cd "$$WINDOWS_BUILD" && pwd)/deps" && \
	tools/windows/build-deps.sh "$$deps" $(JOBS) && \
	cmake -S . -B "$$WINDOWS_BUILD" -DCMAKE_TOOLCHAIN_FILE=tools/windows/mingw-w64-x86_64.cmake \
	      -DCMAKE_BUILD_TYPE=Release -DOSTMERE_WINDOWS_DEPS="$$deps/prefix" \
	      -DOSTMERE_NATIVE_BUILD="$$(cd "$$BUILD" && pwd)" -DOSTMERE_TESTS=ON
	SOURCE_DATE_EPOCH=$$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt) \
	    cmake --build "$$WINDOWS_BUILD" -j $(JOBS)
	@echo "The Windows zip is in $$WINDOWS_BUILD."

# The Windows build's own tests under Wine, then the Linux recording replayed
# by the Windows game, saved games and a study played on both systems, and
# the Windows game's first frame in a window against the Linux game's.
# One Wine server runs for all of them (started here, ended at the end), in
# $(WINDOWS_BUILD)/wineprefix unless WINEPREFIX names another.
WINE       := /usr/lib/wine/wine64

windows-test: windows
	WINEPREFIX="$${WINEPREFIX:-$$(cd "$$WINDOWS_BUILD" && pwd)/wineprefix}" OSTMERE_WINE=$(WINE) \
	    $(WITH_DISPLAY) tests/windows/run_under_wine.sh "$$BUILD" "$$WINDOWS_BUILD"

clean:
	rm -rf "$$BUILD" "$$ASAN_BUILD" "$$FUZZ_BUILD" "$$WEB_BUILD" "$$WINDOWS_BUILD"
