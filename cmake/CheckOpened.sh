#!/bin/sh
# The compiler launcher of every layer's files (Layers.cmake): runs the compile, then
# holds each header the compiler opened (its dependency file, -MF) to the layer's rule,
# so an include the include check cannot read (through a macro, or a path that only
# resolves on disk) fails the file's compile too.
#   CheckOpened.sh LAYER ROOT VISIBLE FORBIDDEN -- COMPILER ARGS...
#   LAYER      the folder, "game/core"
#   ROOT       the source root
#   VISIBLE    a file naming the folders the layer may include from, one a line
#   FORBIDDEN  a file of extended regular expressions, one a line: the platform
#              library headers (as named after an include folder) it may not open
layer=$1 root=$2 visible=$3 forbidden=$4
shift 4
[ "$1" = "--" ] && shift
"$@" || exit $?

depfile= source= object= prev=
for arg in "$@"; do
  case $prev in
    -MF) depfile=$arg ;;
    -c) source=$arg ;;
    -o) object=$arg ;;
  esac
  prev=$arg
done
[ -n "$depfile" ] && [ -f "$depfile" ] || exit 0
root=$(realpath "$root")

# Every path of the dependency file as the file it really is (the include views are
# links into the tree): one of engine/ or game/ must be in a folder the layer may use,
# one elsewhere must not be a platform library's header it may not use.
bad=$(sed -e 's/\\$//' -e '1s/^[^:]*://' "$depfile" | tr -s ' \t' '\n\n' | grep -v '^$' |
      xargs -r realpath -m -- | awk -v root="$root/" -v visible="$visible" -v forbidden="$forbidden" '
  BEGIN {
    while ((getline line < visible) > 0) ok[line] = 1
    n = 0
    while ((getline line < forbidden) > 0) if (line != "") no[n++] = line
  }
  index($0, root) == 1 {
    file = substr($0, length(root) + 1)
    if (file !~ /^(engine|game)\//) next
    folder = file; sub(/\/[^\/]*$/, "", folder)
    if (!(folder in ok)) print "folder " file
    next
  }
  {
    name = $0; sub(/^.*\/include\//, "", name)
    for (i = 0; i < n; i++) if (name ~ no[i]) { print "library " name; break }
  }')
[ -n "$bad" ] || exit 0

allowed=$(paste -sd, "$visible" | sed 's/,/, /g')
shown=$(realpath -m -- "$source" | sed "s#^$root/##")
echo "Layering broken in $layer (an include the include check cannot read: through a macro," \
     "or a path built on disk; see $layer/README.md and its cc_layer line):" >&2
printf '%s\n' "$bad" | while read -r kind header; do
  if [ "$kind" = folder ]; then
    echo "$shown: the compiler opened $header, but $layer may use only $allowed" >&2
  else
    echo "$shown: the compiler opened the platform library header <$header>, which only that library's" \
         "backend folder may use" >&2
  fi
done
rm -f "$depfile" "$object"  # the next build compiles the file again
exit 1
