#!/usr/bin/env bash
# Opens the screen through zeblo-host on the demo database, creating the database and its
# settings when they are missing. Without a display it renders the windows to PNG files.
set -euo pipefail
root=$1
shift
build="$root/build"
demo="$root/demo"
db="$demo/suite.db"
conf_dir="${XDG_CONFIG_HOME:-$HOME/.config}/zeblo"
conf="$conf_dir/parametrosvenda.conf"

# The demo login (not a secret: the demo database is made here, for trying the screen).
export ZEBLO_DB_PASSWORD="${ZEBLO_DB_PASSWORD:-demo}"

if [ ! -f "$db" ]; then
  mkdir -p "$demo" "$conf_dir"
  # A new role password for a new database, kept in the settings file readable by its owner only.
  # It begins with a letter: the module sends it unquoted, where Oracle takes only a name.
  # (finite input and no reader closing early: with pipefail a SIGPIPE would stop the script)
  role_password=$(head -c 4096 /dev/urandom | LC_ALL=C tr -dc 'A-Z' | cut -c1-1)$(head -c 4096 /dev/urandom | LC_ALL=C tr -dc 'A-Z0-9' | cut -c1-28)
  (umask 077 && printf 'role_password=%s\n' "$role_password" >"$conf")
  chmod 600 "$conf"
  echo "Creating the demo database $db"
  ZEBLO_ROLE_PASSWORD="$role_password" "$build/src/suitedb/zeblo-suitedb" create "$db"
fi

# Demo databases made before the role password began with a letter cannot set the role
# (ORA-00988: Oracle takes an unquoted password only when it is a name).
if [ -z "${ZEBLO_ROLE_PASSWORD:-}" ] && grep -q '^role_password=[0-9]' "$conf" 2>/dev/null; then
  echo "The role password in $conf begins with a digit, which the database refuses (ORA-00988)." >&2
  echo "Remove $db and $conf: ./run then creates both again." >&2
  exit 1
fi

args=(--db "$db" --user "${ZEBLO_DB_USER:-VENDAS}")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shots="$demo/screenshots"
  rm -rf "$shots"
  echo "No display: the windows are rendered to $shots"
  args+=(--screenshots "$shots")
fi
exec "$build/src/host/zeblo-host" "${args[@]}" "$@"
