#!/usr/bin/env bash
# Builds TULMA on a Debian machine, installing the packages it needs first.
#   ./build.sh          configure and build
#   ./build.sh test     build and run every test (ctest); non-zero exit on any failure
#   ./build.sh run      build and start the desktop program (arguments after "run" are passed on)
#   ./build.sh bench    build the benchmarks in Release mode and run them
#   ./build.sh package  build the Debian package build/package/tulma_<version>_<arch>.deb and check it with lintian
#   ./build.sh fuzz [SECONDS]  build the libFuzzer targets with clang and run each for SECONDS (default 60)
# Environment: TULMA_SANITIZE=1 builds into build-asan/ with AddressSanitizer and UBSan;
#              TULMA_BUILD_UI=OFF builds only the core, the command-line tool and their tests.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config libpugixml-dev libxlsxwriter-dev libicu-dev libzip-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-charts-dev qt6-svg-dev libgl-dev libzint-dev
          fonts-liberation fonts-dejavu-core xvfb xauth xdotool imagemagick poppler-utils
          libreoffice-calc-nogui zbar-tools lintian desktop-file-utils qt6-translations-l10n
          libpq-dev postgresql libsodium-dev)
# Only "./build.sh fuzz" needs these: clang and its libFuzzer and sanitizer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

install_missing_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "build.sh: installing ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y -q "${missing[@]}" || { $sudo apt-get update -q && $sudo apt-get install -y -q "${missing[@]}"; }
}

configure_and_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

# The data directory the program will use: "data-dir" of settings/tulma.xml (trimmed, one trailing
# backslash dropped), or "data" when the file or the key is missing.
settings_data_dir() {
  local dir=""
  if [ -f settings/tulma.xml ]; then
    dir=$(tr -d '\r\n' < settings/tulma.xml | sed -n 's:.*<data-dir>\([^<]*\)</data-dir>.*:\1:p')
    dir=$(printf '%s' "$dir" | sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e 's:\\$::')
  fi
  printf '%s' "${dir:-data}"
}

install_missing_packages "${PACKAGES[@]}"

# Builds the fuzz targets in build-fuzz/, seeds them from a demonstration data directory and runs each for
# the given seconds; the corpora grow in build-fuzz/corpus/, findings land in build-fuzz/crashes/.
run_fuzz() {
  local seconds=${1:-60}
  install_missing_packages "${FUZZ_PACKAGES[@]}"
  CC=clang CXX=clang++ cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-fuzz -j "$(nproc)" --target fuzz_table_file fuzz_xml_document fuzz_import_csv tulma-admin
  if [ ! -d build-fuzz/demo ]; then
    ASAN_OPTIONS=detect_leaks=0 build-fuzz/tulma/tulma-admin demo build-fuzz/demo >/dev/null
  fi
  bash tests/fuzz/make_seeds.sh build-fuzz/demo build-fuzz/seeds
  mkdir -p build-fuzz/crashes
  local failed=0
  for target in table_file xml_document import_csv; do
    mkdir -p "build-fuzz/corpus/$target" "build-fuzz/seeds/$target"
    echo "build.sh: fuzz_$target for $seconds s"
    "build-fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=16384 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/crashes/$target-" "build-fuzz/corpus/$target" "build-fuzz/seeds/$target" \
        || failed=1
  done
  [ "$failed" = 0 ] || { echo "build.sh: a fuzz target found a fault; its input is in build-fuzz/crashes/" >&2; exit 1; }
}

BUILD_DIR=build
CMAKE_ARGS=(-DTULMA_BUILD_UI="${TULMA_BUILD_UI:-ON}")
if [ "${TULMA_SANITIZE:-0}" = 1 ]; then
  BUILD_DIR=build-asan
  CMAKE_ARGS+=(-DTULMA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi

case "${1:-build}" in
  build)
    configure_and_build "$BUILD_DIR" "${CMAKE_ARGS[@]}" ;;
  test)
    configure_and_build "$BUILD_DIR" "${CMAKE_ARGS[@]}"
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" ;;
  run)
    shift
    configure_and_build "$BUILD_DIR" "${CMAKE_ARGS[@]}"
    if [ ! -x "$BUILD_DIR/tulma" ]; then
      exec "$BUILD_DIR/tulma-admin" "${@:---help}"
    fi
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
      echo "build.sh: TULMA je program s okny a potřebuje grafické sezení (není nastaven DISPLAY ani WAYLAND_DISPLAY)." >&2
      echo "          Bez obrazovky ho lze vyzkoušet ve virtuálním X serveru:  xvfb-run -a ./build.sh run" >&2
      exit 1
    fi
    data_dir=$(settings_data_dir)
    if [ ! -e "$data_dir" ]; then
      echo "build.sh: adresář s daty \"$data_dir\" neexistuje, zakládám ukázkovou výdejnu (přihlášení demo / demo)."
      "$BUILD_DIR/tulma-admin" demo "$data_dir"
    fi
    exec "$BUILD_DIR/tulma" "$@" ;;
  bench)
    shift
    configure_and_build build-bench -DCMAKE_BUILD_TYPE=Release -DTULMA_BUILD_BENCH=ON -DTULMA_BUILD_UI="${TULMA_BUILD_UI:-ON}"
    export QT_QPA_PLATFORM=offscreen
    for b in build-bench/bench/bench_*; do
      [ -x "$b" ] && "$b" "$@"
    done ;;
  package)
    configure_and_build "$BUILD_DIR" "${CMAKE_ARGS[@]}"
    rm -rf "$BUILD_DIR/package"
    cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$BUILD_DIR/package"
    deb=$(ls "$BUILD_DIR"/package/tulma_*.deb)
    # Errors fail the build; warnings are shown.
    lintian_log=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)
    [ -n "$lintian_log" ] && echo "$lintian_log"
    if grep -q '^E:' <<<"$lintian_log"; then echo "build.sh: lintian hlásí chyby v $deb" >&2; exit 1; fi
    echo "build.sh: balíček $deb; instalace:  sudo apt install ./$deb" ;;
  fuzz)
    run_fuzz "${2:-60}" ;;
  *)
    echo "usage: ./build.sh [build|test|run|bench|package|fuzz [SECONDS]]" >&2; exit 2 ;;
esac
