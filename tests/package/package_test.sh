#!/bin/sh
# The Debian package as a user gets it: built with CPack from the build folder, unpacked
# into a temporary root (dpkg-deb -x; nothing is installed on the machine), and the game
# started from there under Xvfb with a home of its own. It must show the title, make the
# user's data folder and write its autosave there, and write nothing below the unpacked root.
#   package_test.sh <build folder>
set -eu
build="$1"
work="$(mktemp -d)"
xpid=""
pid=""
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
deb="$(ls "$work"/out/*.deb)"
echo "package: $(basename "$deb")"
dpkg-deb -I "$deb" | sed -n 's/^ \(Package\|Version\|Depends\):/  \1:/p'
root="$work/root"
dpkg-deb -x "$deb" "$root"

# What the package holds: the programs, the library, the data, the desktop's files.
for f in usr/bin/Vorq usr/bin/vorq-edit usr/bin/vorq-arena usr/lib/vorq/libhexreach.so \
  usr/share/vorq/data/chrdat.dat usr/share/vorq/data/Hantou.tvm usr/share/vorq/data/img/icon.png \
  usr/share/applications/jp.dravelsoft.Vorq.desktop \
  usr/share/applications/jp.dravelsoft.Vorq.Edit.desktop \
  usr/share/metainfo/jp.dravelsoft.Vorq.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/jp.dravelsoft.Vorq.svg \
  usr/share/icons/hicolor/16x16/apps/jp.dravelsoft.Vorq.png \
  usr/share/icons/hicolor/256x256/apps/jp.dravelsoft.Vorq.png; do
  [ -e "$root/$f" ] || fail "the package lacks $f"
done
# Nothing the game writes is shipped.
if find "$root" -name 'savedat*' -o -name autosave -o -name oldmap | grep -q .; then
  fail "the package ships a user's file"
fi

version="$(sed -n 's/^project(Vorq VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")"
[ "$("$root/usr/bin/Vorq" --version)" = "Vorq $version" ] || fail "Vorq --version"
[ "$("$root/usr/bin/vorq-edit" --version)" = "edit $version" ] || fail "vorq-edit --version"

export HOME="$work/home"
export XDG_DATA_HOME="$work/home/data"
export XDG_CONFIG_HOME="$work/home/config"
mkdir -p "$HOME"
unset QT_QPA_PLATFORM
# The started program must not change anything below the root: every file and folder there
# keeps its time.
touch "$work/stamp"
sleep 1

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xpid=$!
for i in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
for i in $(seq 1 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

# Started from another folder, as a desktop starts it.
(cd "$work" && exec "$root/usr/bin/Vorq") &
pid=$!
seen=""
for i in $(seq 1 300); do
  if xwininfo -root -tree | grep -q '"Vorq：半島での戦い"'; then seen=1; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$seen" ] || { xwininfo -root -tree >&2; fail "no title window"; }
echo "title shown"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
user="$XDG_DATA_HOME/Vorq"
[ -d "$user" ] || fail "the user's folder $user was not made on the first start"

# A game on the peninsula, named as in the build tree: the person's first turn writes the
# autosave, which must land in the user's folder.
(cd "$work" && exec "$root/usr/bin/Vorq" --map data/Hantou.tvm) &
pid=$!
for i in $(seq 1 300); do
  [ -s "$user/autosave" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
sleep 0.5
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=""

echo "user's files: $(ls "$user" | tr '\n' ' ')"
[ -s "$user/autosave" ] || fail "the autosave is not in the user's folder"
changed="$(find "$root" -newer "$work/stamp")"
[ -z "$changed" ] || fail "written below the installed root: $changed"
echo "nothing written below the installed root"
