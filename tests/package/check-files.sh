#!/bin/sh
# The package's files, unpacked into a scratch folder, are exactly those
# that `cmake --install` lists in its install manifest for the prefix /usr.
set -eu
build=$1
deb=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
dpkg-deb -x "$deb" "$work/unpacked"
(cd "$work/unpacked" && find . ! -type d | sed 's|^\.||' | LC_ALL=C sort) >"$work/package.txt"

DESTDIR="$work/installed" cmake --install "$build" --prefix /usr >/dev/null
sed "s|^$work/installed||" "$build/install_manifest.txt" | LC_ALL=C sort >"$work/manifest.txt"
grep -qx /usr/bin/cono-assonometria "$work/manifest.txt" ||
    { echo "the install manifest lacks the program:" >&2; cat "$work/manifest.txt" >&2; exit 1; }

grep -qx /usr/share/mime/packages/it.didattica.ConoAssonometria.xml "$work/manifest.txt" ||
    { echo "the install manifest lacks the lessons' MIME type" >&2; exit 1; }

# The lesson format's page and the example lesson the manual page points to.
for f in lesson-format.md lesson.schema.json examples/lezione.cono; do
    grep -qx "/usr/share/doc/cono-assonometria/$f" "$work/manifest.txt" ||
        { echo "the install manifest lacks the documentation's $f" >&2; exit 1; }
done

diff -u "$work/manifest.txt" "$work/package.txt" ||
    { echo "the package's files (+) differ from the install manifest (-)" >&2; exit 1; }
empty=$(cd "$work/unpacked" && find . -type d -empty)
[ -z "$empty" ] || { echo "empty folders in the package: $empty" >&2; exit 1; }
echo "$(wc -l <"$work/package.txt") files, as in the install manifest:"
cat "$work/package.txt"
