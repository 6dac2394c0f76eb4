# ZORV entry points. `make run` and `make test` set up what is missing first.
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
ifneq ($(CI),)
CMAKE_ARGS += -DZORV_WERROR=ON
endif

# Debian packages the build, the tests and the program need.
DEB_PACKAGES := build-essential cmake ninja-build pkg-config \
	libsqlite3-dev libsodium-dev libxlsxwriter-dev libicu-dev \
	libgtk-3-dev libwebkit2gtk-4.1-dev \
	libgtest-dev libgmock-dev libbenchmark-dev libsimdjson-dev \
	python3 python3-openpyxl \
	chromium xvfb xauth dbus dbus-x11 x11-utils webkit2gtk-driver poppler-utils \
	clang-format

.PHONY: setup ui build test lint run bench clean

setup:
	@missing=$$(for p in $(DEB_PACKAGES); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi
	@# Node.js may come from elsewhere with its own npm; Debian's only when there is none.
	@if ! command -v npm >/dev/null 2>&1; then \
		apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq nodejs npm; \
	fi
	@for dir in ui tests/e2e tools/lint; do \
		if [ -f $$dir/package.json ] && { [ ! -f $$dir/node_modules/.package-lock.json ] || \
				[ $$dir/package-lock.json -nt $$dir/node_modules/.package-lock.json ]; }; then \
			(cd $$dir && npm ci --no-audit --no-fund) || exit 1; \
		fi; \
	done

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

# The front-end is built again only when a file of it (sources, lock file,
# configuration) is newer than the last build's page.
UI_PAGE    := ui/dist/index.html
UI_SOURCES := $(shell find ui -path ui/node_modules -prune -o -path ui/dist -prune -o -type f -print 2>/dev/null)

$(UI_PAGE): $(UI_SOURCES)
	cd ui && npm run --silent build
	@touch $@

ui: setup
	@if [ -f ui/package.json ]; then $(MAKE) --no-print-directory $(UI_PAGE); fi

build: ui $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@if [ -f ui/package.json ]; then cd ui && npm test --silent; fi

# The house rules a tool can check: the front-end's lint.
lint: setup
	cd ui && ../tools/lint/node_modules/.bin/eslint .

run: build
	./$(BUILD)/zorv

bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done
	cd tests/e2e && ZORV_DEVHOST=$(abspath $(BUILD))/zorv-devhost node screens_bench.mjs $(abspath $(BUILD))/bench/synthetic_project_json
	cd tests/e2e && ZORV_DEVHOST=$(abspath $(BUILD))/zorv-devhost node import_perf.mjs $(abspath $(BUILD))/bench/synthetic_export_files
	python3 bench/startup.py --program $(BUILD)/zorv --runs 5
	@# The project screens in headless chromium against the real core, then their keystrokes in the real window.
	ZORV_BUILD=$(abspath $(BUILD)) ZORV_DEVHOST=$(abspath $(BUILD))/zorv-devhost node bench/project_screens_bench.mjs
	dbus-run-session -- xvfb-run -a python3 bench/window_bench.py --build $(BUILD)

clean:
	rm -rf $(BUILD)
