#!/usr/bin/env bash
# The game in the browser (docs/web.md). Installs what it needs (Debian's emscripten,
# chromium, stb, fonttools, node and the test's puppeteer-core), builds the native
# tablegen the browser build runs, builds build/web/site and then:
#   scripts/web.sh           serves it on http://127.0.0.1:8080/ (PORT=... for another)
#   scripts/web.sh build     only builds
#   scripts/web.sh test      builds and runs the browser tests (tests/web)
# JOBS=N limits the build's parallel jobs (default: the machine's cores).
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-serve}
case "$what" in serve | build | test) ;; *) echo "usage: scripts/web.sh [serve|build|test]" >&2; exit 2 ;; esac
jobs=${JOBS:-$(nproc)}
# Debian's emscripten finds its JavaScript tools' modules only so.
export NODE_PATH=/usr/share/nodejs

bash scripts/setup.sh
packages=(emscripten chromium libstb-dev fonttools nlohmann-json3-dev libfmt-dev libspdlog-dev)
# Debian's nodejs and npm clash with a node installed another way; keep that one.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The build's tools run natively: the release preset's tablegen compiles the tables.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target tablegen
begin=$(date +%s)
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "web build: $(($(date +%s) - begin)) s"

case "$what" in
  build) ;;
  test)
    # The last puppeteer-core that supports Node 20 (25.x asks for Node 22).
    if [ "$(node -p "try{require('./tests/web/node_modules/puppeteer-core/package.json').version}catch{''}")" != "24.43.1" ]; then
      (cd tests/web && npm ci --no-audit --no-fund)
    fi
    node tests/web/test.mjs build/web/site
    ;;
  serve) exec node game/web/serve.mjs build/web/site "${PORT:-8080}" ;;
esac
