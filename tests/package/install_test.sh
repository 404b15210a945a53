#!/usr/bin/env bash
# The Debian package of a site's installation, built from this build folder and unpacked into a
# temporary root, used as a site uses it: the installed zeblo-suitedb creates a demo database,
# the installed zeblo-host opens the screen on it (offscreen, writing screenshots) with the
# installed module, and the installed extension answers in SQLite's shell.
#   install_test.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1
build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zeblo-package-test-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(find "$work/out" -maxdepth 1 -name "zeblo-parametrosvenda_*.deb" | head -n1)
[ -n "$deb" ] || fail "no package in $work/out"

info=$(dpkg-deb --field "$deb" Package Depends)
for dependency in libqt6widgets6 libsqlite3-0 libodbc2 unixodbc; do
  grep -q "$dependency" <<<"$info" || fail "Depends lacks $dependency: $info"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/zeblo-host usr/bin/zeblo-suitedb usr/lib/zeblo/libparametrosvenda.so usr/lib/zeblo/zeblo_oracle.so \
            usr/share/doc/zeblo-parametrosvenda/README.md usr/share/doc/zeblo-parametrosvenda/README.zeblo-suitedb.md; do
  [ -f "$root/$file" ] || fail "missing /$file"
done
# Nothing of the build folder is needed by what was installed.
if grep -rlF "$build" "$root/usr/bin" "$root/usr/lib" >/dev/null 2>&1; then
  fail "an installed file refers to the build folder: $(grep -rlF "$build" "$root/usr/bin" "$root/usr/lib")"
fi

# A user of its own: no settings of the person running the tests are read or written.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
unset ZEBLO_LIBRARY DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export ZEBLO_ROLE_PASSWORD=PACOTEDETESTE0ROLE0SENHA00001 ZEBLO_DB_PASSWORD=demo

"$root/usr/bin/zeblo-suitedb" create "$work/demo.db" >"$work/create.log" 2>&1 || { cat "$work/create.log"; fail "zeblo-suitedb create"; }
ZEBLO_DB_USER=VENDAS "$root/usr/bin/zeblo-suitedb" sql "$work/demo.db" "select count(*) from zeblo_ven.parametros" \
  >"$work/sql.log" 2>&1 || { cat "$work/sql.log"; fail "zeblo-suitedb sql"; }

"$root/usr/bin/zeblo-host" --db "$work/demo.db" --user VENDAS --screenshots "$work/shots" >"$work/host.log" 2>&1 \
  || { cat "$work/host.log"; fail "zeblo-host"; }
ls "$work"/shots/*.png >/dev/null 2>&1 || { cat "$work/host.log"; fail "no screenshots"; }

# The host found the installed module: without it, it cannot open the screen.
mv "$root/usr/lib/zeblo/libparametrosvenda.so" "$work/moved.so"
if "$root/usr/bin/zeblo-host" --db "$work/demo.db" --user VENDAS --screenshots "$work/shots2" >/dev/null 2>&1; then
  fail "zeblo-host ran without the installed module"
fi
mv "$work/moved.so" "$root/usr/lib/zeblo/libparametrosvenda.so"

answer=$(sqlite3 "$work/demo.db" ".load $root/usr/lib/zeblo/zeblo_oracle" "SELECT NVL(NULL, 'x');" 2>&1) || fail "sqlite3 .load: $answer"
[ "$(tail -n1 <<<"$answer")" = "x" ] || fail "the extension answered '$answer'"
echo "package $(basename "$deb") installs and runs"
