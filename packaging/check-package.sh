#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks it as a player's machine
# would meet it: lintian, its dependencies resolved by apt, an install into a scratch
# root with dpkg, the installed game's --version and a bot run of level 1 from another
# folder, the menu entry's command started, and the installed desktop entry and
# metainfo validated.
#   bash packaging/check-package.sh [BUILD_DIR]     (default build/ci)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
app=org.cannonclimb.CannonClimb
begin=$(date +%s)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
step() { echo "-- $*"; }

step "packing"
(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log") || { cat "$scratch/cpack.log"; exit 1; }
deb=$(echo "$scratch"/out/*.deb)
dpkg-deb --field "$deb" Package Version Depends Installed-Size
version=$(dpkg-deb --field "$deb" Version)

step "lintian"
lintian --fail-on error,warning --info "$deb"

step "dependencies resolve with apt"
apt-get install --simulate --quiet=2 "$deb" >/dev/null

step "installing into a scratch root"
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# Its dependencies are checked against this machine above, not in the empty root.
dpkg --root="$root" --log=/dev/null --force-depends --force-not-root --install "$deb" >"$scratch/dpkg.log" 2>&1 ||
  { cat "$scratch/dpkg.log"; exit 1; }
game=$root/usr/games/cannon-climb
# The scratch root has none of the dependencies; the game reads one package's files
# through links (its fonts), so those come from this machine's copy.
for file in $(dpkg-query --listfiles fonts-dejavu-core | grep '\.ttf$'); do
  install -D -m 644 "$file" "$root$file"
done

step "running the installed game from another folder"
elsewhere=$scratch/elsewhere
mkdir -p "$elsewhere"
cd "$elsewhere"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$scratch/home
unset CC_DATA_DIR
[ "$("$game" --version)" = "cannon-climb $version" ] || { echo "--version says '$("$game" --version)'"; exit 1; }
"$game" --headless --level 1 --bot 2>"$scratch/level.log" | tee "$scratch/level.out"
grep -q "^level 1: complete" "$scratch/level.out"
grep -qx "\[info\] assets: $root/usr/share/cannon-climb" "$scratch/level.log" || { cat "$scratch/level.log"; exit 1; }

step "starting the menu entry's command"
desktop=$root/usr/share/applications/$app.desktop
command=$(sed -n 's/^Exec=//p' "$desktop")
PATH="$root/usr/games:$PATH" $command --frames 120 2>"$scratch/menu.log" || { cat "$scratch/menu.log"; exit 1; }
! grep -E "^\[(warning|error)\]" "$scratch/menu.log" || exit 1
for kept in settings.db cannon-climb.log analytics.jsonl; do
  [ -s "$XDG_DATA_HOME/cannon-climb/$kept" ] || { echo "no $kept in the data folder"; exit 1; }
done
cd - >/dev/null

step "validating the installed desktop entry, metainfo and manual page"
desktop-file-validate "$desktop"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$app.metainfo.xml"
grep -q "^Icon=$app$" "$desktop"
for size in 48x48 128x128 256x256 512x512 scalable; do
  ls "$root/usr/share/icons/hicolor/$size/apps/$app".* >/dev/null
done
man -l "$root/usr/share/man/man6/cannon-climb.6.gz" 2>&1 >/dev/null | { ! grep .; }

echo "-- the package checked out in $(($(date +%s) - begin)) s"
