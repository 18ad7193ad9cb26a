#!/usr/bin/env bash
# Installs what is missing, configures and builds; then runs the tests or the program.
#   scripts/setup.sh test   install, build and run every test
#   scripts/setup.sh run    install, build and start the program
set -euo pipefail

mode=${1:-test}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${LEDPROC_BUILD_DIR:-$here/build}

# qt6-translations-l10n: Qt's own texts (file dialogs, standard buttons) in
# the interface language; the tests read them too. fonts-wqy-microhei: the
# first start is in Simplified Chinese, and the window tests measure Chinese
# text as this font paints it.
# libxcb1-dev and libice-dev: the program takes its X11 display's end as a
# request to end, and lets a broken session manager's connection go.
packages=(cmake make g++ pkg-config qt6-base-dev qt6-serialport-dev qt6-translations-l10n fonts-wqy-microhei
          libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libpugixml-dev libsodium-dev gettext
          socat python3 libxcb1-dev libice-dev)
# The fuzz targets build with clang alone; libclang-rt-14-dev holds libFuzzer
# and the sanitizers' run-time libraries, llvm the llvm-symbolizer that gives
# a failed run's report its function names and lines; neither comes with
# clang when recommended packages are left out.
# xvfb and libsm-dev: the tests end an X server of their own under the
# program and play a desktop's logout against it with a session manager of
# their own.
if [ "$mode" = test ]; then
  packages+=(clang libclang-rt-14-dev llvm xvfb libsm-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# What to run when this script cannot install the missing packages itself:
# a fresh Debian has no sudo, and an ordinary user may not be let use it.
install_by_hand() {
  local names="${missing[*]}"
  {
    echo "$1"
    echo "These Debian packages are missing: $names"
    echo "Install them as root:"
    echo "  su -c 'apt-get update && apt-get install --no-install-recommends $names'"
    echo "or, where sudo is set up for you:"
    echo "  sudo apt-get update && sudo apt-get install --no-install-recommends $names"
    echo "Then run: bash $0 $mode"
  } >&2
  exit 1
}

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    install_by_hand "Not run as root, and sudo is not installed."
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! "${as_root[@]}" apt-get update -q \
      || ! "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null; then
    install_by_hand "The packages could not be installed (see above)."
  fi
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The program needs none of the tests: run builds it and what it links, so the
# window comes up sooner; a later test run builds the rest in the same folder.
if [ "$mode" = run ]; then
  cmake --build "$build" -j "$jobs" --target ledproc-config
else
  cmake --build "$build" -j "$jobs"
fi

case "$mode" in
  test)
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
    ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 </dev/null
    # Then each fuzz target, built with clang in a folder of its own, runs
    # briefly over a copy of its seeds (CTest label fuzz), so that none of
    # them stops building and no reader crashes on its seeds unnoticed.
    fuzz_build=${LEDPROC_FUZZ_BUILD_DIR:-$here/build-fuzz}
    cmake -S "$here" -B "$fuzz_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEDPROC_FUZZ=ON \
      -DCMAKE_CXX_COMPILER=clang++
    cmake --build "$fuzz_build" -j "$jobs" --target fuzz_targets
    ctest --test-dir "$fuzz_build" -L fuzz --output-on-failure -j "$jobs" </dev/null
    ;;
  run)
    exec "$build/app/ledproc-config"
    ;;
  build)
    ;;
  *)
    echo "usage: $0 [test|run|build]" >&2
    exit 2
    ;;
esac
