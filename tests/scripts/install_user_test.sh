#!/usr/bin/env bash
# Checks scripts/install-user in a temporary HOME: the program goes to the per-user program folder, a rebuild
# and a second install keep what lies there, and a first start keeps its data there, never in the build folder.
# Run by scripts/test with the program of the build it tests (BUILD_DIR, default build).
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR="${BUILD_DIR:-build}"
export BUILD_DIR

tmp="$(mktemp -d)"
pid=""
aufraeumen() {
  local rc=$?
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
  exit "$rc"
}
trap aufraeumen EXIT
fehler() { echo "FEHLER install-user: $*" >&2; exit 1; }

export HOME="$tmp/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
export XDG_RUNTIME_DIR="$tmp/laufzeit"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
erwartet="$HOME/.local/share/Tovik/Deduziz"

ordner="$(./scripts/install-user)"
[ "$ordner" = "$erwartet" ] || fehler "Ordner $ordner statt $erwartet"
cmp -s "$BUILD_DIR/zavevoz" "$ordner/zavevoz" || fehler "Programmdatei nicht installiert"
echo "Rechnung" > "$ordner/Zavevoz_Global.mdb"

# Rebuild (the program file is linked anew), then install again.
rm -f "$BUILD_DIR/zavevoz"
cmake --build "$BUILD_DIR" --target zavevoz >/dev/null
[ "$(./scripts/install-user)" = "$erwartet" ] || fehler "zweiter Aufruf nennt einen anderen Ordner"
cmp -s "$BUILD_DIR/zavevoz" "$ordner/zavevoz" || fehler "neue Programmdatei nicht installiert"
[ "$(cat "$ordner/Zavevoz_Global.mdb")" = "Rechnung" ] || fehler "Datei im Programmordner verloren"
rm "$ordner/Zavevoz_Global.mdb"

# A first start from the installed folder keeps its database files there.
QT_QPA_PLATFORM=offscreen "$ordner/zavevoz" >"$tmp/start.log" 2>&1 &
pid=$!
for _ in $(seq 1200); do  # up to 2 min: the sanitizer build starts slowly on a busy machine
  [ -f "$ordner/Zavevoz_Global.mdb" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ -f "$ordner/Zavevoz_Global.mdb" ] || { cat "$tmp/start.log" >&2; fehler "erster Start legte keine Datenbank an"; }
[ -z "$(find "$BUILD_DIR" -name '*.mdb' -print -quit)" ] || fehler "Datenbankdatei im Build-Ordner"

# XDG_DATA_HOME is respected.
[ "$(XDG_DATA_HOME="$tmp/xdg" ./scripts/install-user)" = "$tmp/xdg/Tovik/Deduziz" ] ||
  fehler "XDG_DATA_HOME nicht beachtet"
echo "install-user: OK"
