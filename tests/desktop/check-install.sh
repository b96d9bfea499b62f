#!/bin/sh
# Installs the build into a scratch prefix and checks that the program, its
# launcher entry, its icon and its catalogue description land where a
# desktop looks for them.
set -eu
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/cono-assonometria \
         share/applications/it.didattica.ConoAssonometria.desktop \
         share/metainfo/it.didattica.ConoAssonometria.metainfo.xml \
         share/icons/hicolor/scalable/apps/it.didattica.ConoAssonometria.svg; do
    [ -e "$prefix/$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done
[ -x "$prefix/bin/cono-assonometria" ] || { echo "program not executable" >&2; exit 1; }
grep -q '^Exec=cono-assonometria$' "$prefix/share/applications/it.didattica.ConoAssonometria.desktop"
grep -q '^Icon=it.didattica.ConoAssonometria$' "$prefix/share/applications/it.didattica.ConoAssonometria.desktop"
echo "installed tree complete"
