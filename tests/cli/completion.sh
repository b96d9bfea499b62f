#!/bin/bash
# The bash completion installed with the program: the options, the figures
# after --figura (with a blank or an equals sign), the figure files after
# --esporta, lesson files as the argument, nothing after a number's option.
#   completion.sh <completion file>
set -eu
script=$1
lib=/usr/share/bash-completion/bash_completion
[ -r "$lib" ] || { echo "completion: bash-completion is not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch a.png b.svg c.pdf d.txt lezione.cono
mkdir cartella
set +u
. "$lib"
. "$script"

# complete_words <line> <word>...: what completing the last word of the line,
# split into the words as bash splits it, offers: sorted, on one line.
complete_words() {
    COMP_LINE=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _cono_assonometria cono-assonometria "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
}

failures=0
# expect <offered> <line>: the line split at blanks and after an option's "=".
expect() {
    local want=$1 line=$2
    local -a words
    read -ra words <<<"${line//=/ = }"
    [ "${line% }" != "$line" ] && words+=("")
    local got
    got=$(complete_words "$line" "${words[@]}")
    if [ "$got" != "$want" ]; then
        echo "completion: «$line» offered «$got», not «$want»" >&2
        failures=$((failures + 1))
    fi
}

expect "--figura" "cono-assonometria --fi"
expect "--larghezza --legenda" "cono-assonometria --l"
expect "ellisse iperbole parabola" "cono-assonometria --figura "
expect "iperbole" "cono-assonometria --figura=i"
expect "a.png b.svg c.pdf cartella" "cono-assonometria --esporta "
expect "a.png b.svg c.pdf cartella" "cono-assonometria --esporta="
expect "cartella lezione.cono" "cono-assonometria --esporta a.png "
expect "" "cono-assonometria --q "
expect "c.pdf cartella" "cono-assonometria --foglio "
expect "1 2 4 6" "cono-assonometria --foglio c.pdf --per-pagina "
expect "--per-pagina" "cono-assonometria --pe"
expect "--presenta" "cono-assonometria --pr"
[ "$failures" -eq 0 ] || exit 1
echo "completion: every case offered what it should"
