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
    wine                            # the `wine` command, to run the Windows programs by hand
    clang-14 libclang-rt-14-dev     # libFuzzer and clang's sanitizers, for the fuzz preset
    llvm-14                         # llvm-profdata-14 and llvm-cov-14: the fuzz corpus's coverage
    clang-tidy-14 clang-format-14   # scripts/lint.sh: the format check and the static checks
    valgrind                        # the memcheck subset
    librsvg2-bin libpng-dev         # the host program's tests render its SVG pictures and read the pixels
    nodejs                          # the HTML extensions' tests (node --test)
    libboost-dev                    # Boost.Beast: the HTTP and WebSocket server of zorlat-host serve
    chromium fonts-ipafont-gothic   # the browser the page's tests drive, and Japanese glyphs for it
)
# npm installs the browser tests' one package; a Node.js that brings its own npm needs no other.
command -v npm >/dev/null || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo_cmd=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# playwright-core for the page's tests, exactly as the lock file pins it. It drives Debian's
# chromium and never downloads a browser of its own.
browser_tests="$(dirname "$0")/../tests/browser"
if [ ! -f "$browser_tests/node_modules/.package-lock.json" ] ||
    ! cmp -s "$browser_tests/package-lock.json" "$browser_tests/node_modules/.lock-copy"; then
    echo "installing the browser tests' packages (npm ci)"
    (cd "$browser_tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent &&
        cp package-lock.json node_modules/.lock-copy)
fi
