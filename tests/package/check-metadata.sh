#!/bin/sh
# The package's desktop metadata as it is shipped: the launcher entry, the
# catalogue description and the manual page pass the desktop's own
# validators, and every icon they and the lessons' MIME type name is in the
# package, scalable and at each size drawn from it.
set -eu
deb=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
dpkg-deb -x "$deb" "$work/unpacked"
share=$work/unpacked/usr/share
fail() { echo "$*" >&2; exit 1; }

desktop-file-validate "$share/applications/it.didattica.ConoAssonometria.desktop" ||
    fail "the launcher entry does not validate"
appstreamcli validate --no-net "$share/metainfo/it.didattica.ConoAssonometria.metainfo.xml" ||
    fail "the catalogue description does not validate"
gzip -dc "$share/man/man1/cono-assonometria.1.gz" >"$work/cono-assonometria.1"
mandoc -Tlint "$work/cono-assonometria.1" || fail "mandoc finds fault with the manual page"
grep -q '^\.SH NAME$' "$work/cono-assonometria.1" || fail "the manual page where no language is named is not English"
gzip -dc "$share/man/it/man1/cono-assonometria.1.gz" >"$work/cono-assonometria.it.1"
mandoc -Tlint "$work/cono-assonometria.it.1" || fail "mandoc finds fault with the Italian manual page"
grep -q '^\.SH NOME$' "$work/cono-assonometria.it.1" || fail "the Italian manual page is not Italian"

# English where no language is named, Italian beside it as [it], in every
# metadata file: the convention the desktop's tools translate by.
entry=$share/applications/it.didattica.ConoAssonometria.desktop
catalogue=$share/metainfo/it.didattica.ConoAssonometria.metainfo.xml
mime=$share/mime/packages/it.didattica.ConoAssonometria.xml
grep -qx 'Name=Cone in axonometry' "$entry" && grep -qx 'Name\[it\]=Cono in assonometria' "$entry" ||
    fail "the launcher's name is not English with the Italian as [it]"
for key in Name GenericName Comment Keywords; do
    grep -q "^$key\[it\]=" "$entry" || fail "the launcher's $key has no Italian"
done
! grep -q '^[A-Za-z]*\[en\]=' "$entry" || fail "the launcher names English as a translation"
grep -q '<name>Cone in axonometry</name>' "$catalogue" &&
    grep -q '<name xml:lang="it">Cono in assonometria</name>' "$catalogue" ||
    fail "the catalogue's name is not English with the Italian beside it"
! grep -q 'xml:lang="en"' "$catalogue" "$mime" || fail "a metadata file names English as a translation"
[ "$(grep -c '<p>' "$catalogue")" = "$(grep -c '<p xml:lang="it">' "$catalogue")" ] ||
    fail "a paragraph of the catalogue has no Italian beside it"
grep -q '<comment xml:lang="it">' "$mime" || fail "the lesson type's comment has no Italian"

# Icon names: the launcher's, and the lesson type's own.
app=$(sed -n 's/^Icon=//p' "$share/applications/it.didattica.ConoAssonometria.desktop")
lesson=$(sed -n 's/.*<icon name="\([^"]*\)".*/\1/p' "$share/mime/packages/it.didattica.ConoAssonometria.xml")
[ "$lesson" = application-x-cono-lezione ] || fail "the lesson type names the icon '$lesson'"
hicolor=$share/icons/hicolor
for icon in apps/$app mimetypes/$lesson; do
    [ -f "$hicolor/scalable/$icon.svg" ] || fail "no scalable icon $icon"
    for size in 16 22 24 32 48 64 128 256 512; do
        file -b "$hicolor/${size}x$size/$icon.png" | grep -q "^PNG image data, $size x $size," ||
            fail "no $size pixel icon $icon"
    done
done
[ -f "$hicolor/symbolic/apps/$app-symbolic.svg" ] || fail "no symbolic icon"
echo "launcher entry, catalogue description and manual page valid; icons $app and $lesson at every size"
