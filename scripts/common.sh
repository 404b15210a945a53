# Shared by ./run and ./test: install what is missing, configure and build.
# shellcheck shell=bash

ZEBLO_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev libqt6opengl6-dev libgl1-mesa-dev
  libsqlite3-dev sqlite3
  unixodbc unixodbc-dev odbcinst libsqliteodbc
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth
  qt6-translations-l10n
  nodejs npm
)

zeblo_install_missing() {
  local missing=()
  local pkg
  for pkg in "${ZEBLO_PACKAGES[@]}"; do
    # A node installed with its own npm (a distribution that bundles it) needs no Debian npm.
    if [ "$pkg" = npm ] && command -v npm >/dev/null 2>&1; then
      continue
    fi
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# zeblo_build ROOT [BUILD_DIR [CMAKE_OPTIONS...]]
zeblo_build() {
  local root=$1
  local dir=${2:-$root/build}
  shift $(( $# > 1 ? 2 : 1 ))
  # Paths inside the checkout reach the compiler cache relative to it, so that every clone and
  # work tree on the machine shares the cached objects.
  export CCACHE_BASEDIR="$root"
  # Objects built with debug information are otherwise cached per build folder (its path is
  # part of the key), so a second clone would build everything again.
  export CCACHE_NOHASHDIR=1
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -- -j"$(nproc)"
}

# zeblo_install_grammar ROOT BUILD_DIR: Oracle's PL/SQL grammar for the tests' statements check
# (the npm package dt-sql-parser, pinned with its dependencies by tests/grammar/package-lock.json),
# installed from the npm registry into BUILD_DIR/oracle-grammar when missing or when the lock
# file changed; npm's own cache keeps a second install off the network.
zeblo_install_grammar() {
  local root=$1
  local dir=$2/oracle-grammar
  local lock=$root/tests/grammar/package-lock.json
  local stamp=$dir/node_modules/.zeblo-package-lock.json
  if [ -f "$stamp" ] && cmp -s "$lock" "$stamp"; then
    return 0
  fi
  echo "Installing Oracle's PL/SQL grammar (npm: dt-sql-parser) into $dir"
  mkdir -p "$dir"
  cp "$root/tests/grammar/package.json" "$lock" "$dir/"
  (cd "$dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$lock" "$stamp"
}
