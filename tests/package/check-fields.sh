#!/bin/sh
# The package's control fields, its dependencies, and the changelog's newest
# entry against the package's version.
set -eu
deb=$1
version=$2
arch=$3
fail() { echo "$*" >&2; exit 1; }
field() { dpkg-deb -f "$deb" "$1"; }

dpkg-deb -f "$deb"

for expected in Package=cono-assonometria Version="$version" Architecture="$arch" \
                Section=education Priority=optional; do
    name=${expected%%=*}
    value=$(field "$name")
    [ "$value" = "${expected#*=}" ] || fail "$name: '$value', expected '${expected#*=}'"
done
field Maintainer | grep -Eq '^[^<>]+ <[^<>@ ]+@[^<>@ ]+\.[^<>@ ]+>$' ||
    fail "Maintainer: '$(field Maintainer)' is not a name and an address"
[ "$(field Recommends)" = "fonts-urw-base35" ] ||
    fail "Recommends: '$(field Recommends)'"
[ -z "$(field Homepage)" ] || fail "Homepage: the program has none, the package names '$(field Homepage)'"

# A short description and a long one in Italian, an English one after it.
description=$(field Description)
[ "$(printf '%s\n' "$description" | head -n 1)" = \
  "tronco di cono su ellisse, iperbole o parabola in assonometria" ] ||
    fail "Description: unexpected synopsis '$(printf '%s\n' "$description" | head -n 1)'"
printf '%s\n' "$description" | grep -q 'programma didattico di geometria solida' ||
    fail "Description: no Italian long description"
printf '%s\n' "$description" | grep -q 'teaching program for solid geometry' ||
    fail "Description: no English description"

# Depends, one alternative group a line: the Qt libraries from
# dpkg-shlibdeps, the fonts and Qt's translations.
depends=$(field Depends | tr '\n' ' ' | sed 's/, */\n/g; s/  */ /g')
has() { printf '%s\n' "$depends" | grep -Eq "$1" || fail "Depends: no '$1' in: $(field Depends)"; }
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6; do
    has "^$library \\(>= [0-9.]+\\)$"
done
has '^fonts-liberation$'
has '^fonts-urw-base35 \| fonts-dejavu-core$'
# Qt's own texts in Italian, for the file and print dialogs.
has '^qt6-translations-l10n$'

# The changelog is the one for this version.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb --fsys-tarfile "$deb" |
    tar -xOf - ./usr/share/doc/cono-assonometria/changelog.gz | gzip -dc >"$work/changelog"
newest=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$newest" = "$version" ] || fail "changelog: newest entry $newest, package $version"
echo "fields, dependencies and changelog as expected"
