#!/bin/sh
# Installs the build into a scratch prefix and checks that the program, its
# launcher entry, its icons, its catalogue description and the MIME type of
# its lessons with its icon land where a desktop looks for them, each icon
# drawn at its folder's size, and that the desktop's MIME database, built
# from that tree, knows a lesson by its name and its icon.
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
icons=share/icons/hicolor
for f in $icons/symbolic/apps/it.didattica.ConoAssonometria-symbolic.svg \
         $icons/scalable/mimetypes/application-x-cono-lezione.svg; do
    [ -e "$prefix/$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done
for size in 16 22 24 32 48 64 128 256 512; do
    for f in apps/it.didattica.ConoAssonometria.png mimetypes/application-x-cono-lezione.png; do
        png="$prefix/$icons/${size}x$size/$f"
        [ -e "$png" ] || { echo "missing after install: $icons/${size}x$size/$f" >&2; exit 1; }
        file -b "$png" | grep -q "^PNG image data, $size x $size," ||
            { echo "$icons/${size}x$size/$f: $(file -b "$png")" >&2; exit 1; }
    done
done
[ -x "$prefix/bin/cono-assonometria" ] || { echo "program not executable" >&2; exit 1; }
desktop="$prefix/share/applications/it.didattica.ConoAssonometria.desktop"
grep -qx 'Exec=cono-assonometria %f' "$desktop" || { echo "the launcher does not take a file" >&2; exit 1; }
grep -qx 'MimeType=application/x-cono-lezione;' "$desktop" || { echo "the launcher opens no lesson" >&2; exit 1; }
# The class Qt gives the program's windows under X: the application's name.
grep -qx 'StartupWMClass=cono-assonometria' "$desktop" ||
    { echo "the launcher does not name the windows' class" >&2; exit 1; }
if command -v update-mime-database >/dev/null 2>&1; then
    update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || { echo "update-mime-database failed" >&2; exit 1; }
    type="$prefix/share/mime/application/x-cono-lezione.xml"
    [ -e "$type" ] || { echo "the MIME database has no lesson type" >&2; exit 1; }
    grep -q '^50:application/x-cono-lezione:\*\.cono$' "$prefix/share/mime/globs2" ||
        { echo "the MIME database does not know *.cono" >&2; exit 1; }
    grep -qx 'application/x-cono-lezione application/json' "$prefix/share/mime/subclasses" ||
        { echo "a lesson is not JSON to the MIME database" >&2; exit 1; }
    grep -qx 'application/x-cono-lezione:application-x-cono-lezione' "$prefix/share/mime/icons" ||
        { echo "the MIME database gives a lesson no icon of its own" >&2; exit 1; }
    grep -q '<comment xml:lang="it">Lezione di Cono in assonometria</comment>' "$type" ||
        { echo "the lesson type has no Italian comment" >&2; exit 1; }
fi
grep -q '^Icon=it.didattica.ConoAssonometria$' "$prefix/share/applications/it.didattica.ConoAssonometria.desktop"
echo "installed tree complete"
