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
	libgtest-dev libgmock-dev libbenchmark-dev libsimdjson-dev rapidjson-dev \
	python3 python3-openpyxl \
	chromium xvfb xauth dbus dbus-x11 x11-utils webkit2gtk-driver poppler-utils \
	clang-format

.PHONY: setup ui build test lint run bench clean fuzz test-sanitize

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

# The house rules a tool can check: the C++ layout and the front-end's lint.
CXX_SOURCES = $(shell find src tests tools bench fuzz -path '*/node_modules' -prune -o \
	-type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) -print)

lint: setup
	@echo "clang-format --dry-run --Werror (C++ sources)"
	@clang-format --dry-run --Werror $(CXX_SOURCES)
	cd ui && ../tools/lint/node_modules/.bin/eslint .

run: build
	./$(BUILD)/zorv

bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done
	cd tests/e2e && ZORV_DEVHOST=$(abspath $(BUILD))/zorv-devhost node screens_bench.mjs $(abspath $(BUILD))/bench/synthetic_project_json
	cd tests/e2e && ZORV_DEVHOST=$(abspath $(BUILD))/zorv-devhost node import_perf.mjs $(abspath $(BUILD))/bench/synthetic_export_files
	python3 bench/startup.py --program $(BUILD)/zorv --runs 5
	python3 bench/route_bench.py --build $(BUILD) --runs 5
	python3 bench/error_route_bench.py --build $(BUILD) --runs 5
	@# The project screens in headless chromium against the real core, then their keystrokes in the real window.
	ZORV_BUILD=$(abspath $(BUILD)) ZORV_DEVHOST=$(abspath $(BUILD))/zorv-devhost node bench/project_screens_bench.mjs
	dbus-run-session -- xvfb-run -a python3 bench/window_bench.py --build $(BUILD)

# Fuzzing: a clang build of its own (clang 14 cannot compile libstdc++ 12's
# <expected>; Debian's clang 19 can) with libFuzzer, ASan and UBSan. Each
# target runs FUZZ_SECONDS on a working corpus that starts from the seeds in
# fuzz/corpus; what breaks lands in $(FUZZ_BUILD)/findings/<target>/.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := project_text text_edits dispatcher signed_file cad_export project_document update_file
FUZZ_CLANG   := 19
FUZZ_FLAGS   := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined

fuzz: setup
	@command -v clang++-$(FUZZ_CLANG) >/dev/null || { apt-get update -qq && \
		DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang-$(FUZZ_CLANG) libclang-rt-$(FUZZ_CLANG)-dev; }
	@[ -f $(FUZZ_BUILD)/build.ninja ] || cmake -S . -B $(FUZZ_BUILD) -G Ninja \
		-DZORV_FUZZ=ON -DZORV_TESTS=OFF -DZORV_BENCH=OFF \
		-DCMAKE_C_COMPILER=clang-$(FUZZ_CLANG) -DCMAKE_CXX_COMPILER=clang++-$(FUZZ_CLANG) \
		-DCMAKE_C_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)"
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target zorv_fuzz_targets
	@for t in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/findings/$$t; \
		$(FUZZ_BUILD)/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-artifact_prefix=$(FUZZ_BUILD)/findings/$$t/ $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t \
			> $(FUZZ_BUILD)/fuzz-$$t.log 2>&1 || { tail -40 $(FUZZ_BUILD)/fuzz-$$t.log; exit 1; }; \
		echo "$$t: $$(grep -E '^#[0-9]+' $(FUZZ_BUILD)/fuzz-$$t.log | tail -1)"; \
		grep -E 'stat::(number_of_executed_units|average_exec_per_sec)' $(FUZZ_BUILD)/fuzz-$$t.log; \
	done

# The tests on a Debug tree of its own built with ASan and UBSan, the window's
# and the browser's included. Leaks of system libraries that keep memory on
# purpose are suppressed in tests/sanitize/lsan.supp, and UBSan's reports on
# libstdc++ code that WebKit calls in tests/sanitize/ubsan.supp, each with
# its reason.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
# GTK's link options export every symbol of a program, so WebKit's libraries
# would call the program's instrumented copies of libstdc++'s inline code on
# objects they built without RTTI, and UBSan's vptr check would stop the
# window. The project's archives stay inside the program; what a test
# program's own objects export is answered in tests/sanitize/ubsan.supp.
SANITIZE_LDFLAGS := -Wl,--exclude-libs,ALL
# Full stacks on every allocation, so a leak through a system library that
# was built without frame pointers still shows where it came from.
SANITIZE_ENV   := ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:strict_string_checks=1:check_initialization_order=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/ubsan.supp:print_stacktrace=1:halt_on_error=1

test-sanitize: setup
	@if [ -f ui/package.json ]; then cd ui && npm run --silent build; fi
	@[ -f $(SANITIZE_BUILD)/build.ninja ] || cmake -S . -B $(SANITIZE_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=Debug -DZORV_BENCH=OFF $(CMAKE_ARGS) \
		-DCMAKE_C_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_LDFLAGS)"
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
