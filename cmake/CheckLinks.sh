#!/bin/sh
# The linker launcher of a layer's link check (<layer>_links, Layers.cmake): runs the
# link, and when a symbol is missing says, beside the linker's own words, which layer
# called it, which layer defines it and the rule the call broke.
#   CheckLinks.sh LAYER LAYERS -- LINKER ARGS...
#   LAYER   the folder whose check this is, "game/core"
#   LAYERS  a file of "<library file> <folder> <visible file>" lines, one for every
#           layer built; a visible file names the folders a layer may use, one a line
layer=$1 layers=$2
shift 2
[ "$1" = "--" ] && shift
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$@" >"$out" 2>&1 && { cat "$out"; exit 0; }
cat "$out" >&2

# "<library> <object>\t<symbol>" for every missing symbol, in the forms of GNU ld
# ("lib.a(x.o): in function ...", then "undefined reference to `X'"), lld (">>> ... in
# archive lib.a") and wasm-ld ("lib.a(x.o): undefined symbol: X").
calls=$(awk '
  function library(line) {
    if (match(line, /[^ :]+\.a\([^)]*\)/)) return substr(line, RSTART, RLENGTH)
    return ""
  }
  /: in function / { at = library($0) }
  /undefined reference to `/ {
    s = $0; sub(/.*undefined reference to `/, "", s); sub(/.$/, "", s); print at "\t" s; next
  }
  /undefined symbol: / {
    s = $0; sub(/.*undefined symbol: /, "", s)
    if ((lib = library($0)) != "") print lib "\t" s; else pending = s
    next
  }
  pending != "" && /in archive / {
    lib = $0; sub(/.* in archive /, "", lib); print lib "(?)\t" pending; pending = ""
  }' "$out" | sort -u)
[ -n "$calls" ] || exit 1

nm=nm
command -v llvm-nm >/dev/null 2>&1 && nm=llvm-nm  # reads every target's archives
printf '%s\n' "$calls" | while IFS="$(printf '\t')" read -r where symbol; do
  archive=${where%%(*}
  object=${where#*(}
  object=${object%)}
  caller=$layer visible=
  owner=
  while read -r file folder list; do
    [ "${file##*/}" = "${archive##*/}" ] && caller=$folder visible=$list
    if [ -z "$owner" ] && [ -f "$file" ] &&
       $nm -C --defined-only "$file" 2>/dev/null | sed 's/^[0-9a-fA-F]* *[A-Za-z] //' | grep -Fxq -- "$symbol"; then
      owner=$folder
    fi
  done <"$layers"
  [ -n "$visible" ] || visible=$(awk -v l="$layer" '$2 == l { print $3 }' "$layers")
  allowed=$(paste -sd, "$visible" 2>/dev/null | sed 's/,/, /g')
  if [ -n "$owner" ]; then
    defined="which $owner defines"
  else
    defined="which no layer defines (a declaration with no definition)"
  fi
  echo "Layering broken in $caller: ${object:+$object }calls $symbol, $defined, but $caller may use only" \
       "$allowed (see $caller/README.md and its cc_layer line)" >&2
done
exit 1
