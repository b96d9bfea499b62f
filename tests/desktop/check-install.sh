#!/bin/sh
# Installs the build into a scratch prefix and checks that the program, its
# launcher entry, its icon, its catalogue description and the MIME type of
# its lessons land where a desktop looks for them, and that the desktop's
# MIME database, built from that tree, knows a lesson by its name.
set -eu
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/cono-assonometria \
         share/applications/it.didattica.ConoAssonometria.desktop \
         share/metainfo/it.didattica.ConoAssonometria.metainfo.xml \
         share/icons/hicolor/scalable/apps/it.didattica.ConoAssonometria.svg \
         share/mime/packages/it.didattica.ConoAssonometria.xml; do
    [ -e "$prefix/$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done
[ -x "$prefix/bin/cono-assonometria" ] || { echo "program not executable" >&2; exit 1; }
desktop="$prefix/share/applications/it.didattica.ConoAssonometria.desktop"
grep -qx 'Exec=cono-assonometria %f' "$desktop" || { echo "the launcher does not take a file" >&2; exit 1; }
grep -qx 'MimeType=application/x-cono-lezione;' "$desktop" || { echo "the launcher opens no lesson" >&2; exit 1; }
if command -v update-mime-database >/dev/null 2>&1; then
    update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || { echo "update-mime-database failed" >&2; exit 1; }
    type="$prefix/share/mime/application/x-cono-lezione.xml"
    [ -e "$type" ] || { echo "the MIME database has no lesson type" >&2; exit 1; }
    grep -q '^50:application/x-cono-lezione:\*\.cono$' "$prefix/share/mime/globs2" ||
        { echo "the MIME database does not know *.cono" >&2; exit 1; }
    grep -qx 'application/x-cono-lezione application/json' "$prefix/share/mime/subclasses" ||
        { echo "a lesson is not JSON to the MIME database" >&2; exit 1; }
    grep -q '<comment xml:lang="it">Lezione di Cono in assonometria</comment>' "$type" ||
        { echo "the lesson type has no Italian comment" >&2; exit 1; }
fi
grep -q '^Icon=it.didattica.ConoAssonometria$' "$prefix/share/applications/it.didattica.ConoAssonometria.desktop"
echo "installed tree complete"
