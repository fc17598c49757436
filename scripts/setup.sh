#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the Windows cross build need, when they
# are missing. Safe to run again.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    googletest                      # sources in /usr/src/googletest, built by the project
    nlohmann-json3-dev              # the stand-in host's document and preferences files
    libbenchmark-dev                # Google Benchmark, for the benchmark program (bench/)
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine64                          # runs the Windows test programs
    clang-14 libclang-rt-14-dev     # libFuzzer and clang's sanitizers, for the fuzz preset
    valgrind                        # the memcheck subset
    librsvg2-bin libpng-dev         # the host program's tests render its SVG pictures and read the pixels
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
