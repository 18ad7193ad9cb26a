#!/usr/bin/env bash
# The interface texts and their catalogues (resources/i18n/*.po).
#
#   bash scripts/update-translations.sh           extract and merge
#   bash scripts/update-translations.sh --check   fail on what a catalogue lacks
#
# Extraction: every literal inside _() (a text composed at run time) or N_()
# (a designed caption, a table of names, a format filled after its
# translation) in model/, link/, jobs/, ui/ and app/ becomes a msgid, spelt
# exactly as in the source: trailing blanks and punctuation belong to it.
# A text reaching _() through a variable is marked N_() at its literal, or
# the extractor never sees it. xgettext flags texts holding %s/%d as
# c-format; a text whose % is no directive but that xgettext would take for
# one gets the comment "// xgettext:no-c-format" on the line before.
#
# Update (the default): the fresh template is merged into the three
# catalogues; texts no longer in the sources are dropped, new ones come in
# untranslated (or fuzzy, with a guess from a similar text). Translate each
# of them in all three (zh_TW in Taiwan usage, ru from the English), remove
# the fuzzy marks, and run --check, which the test run does too
# (TranslationCatalogues, label unit).
#
# Check: builds the template from the sources and fails when a catalogue
# lacks a translation of one of its msgids (missing, empty or fuzzy), naming
# each, or when a translation's %s/%d directives differ from its msgid's.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
languages=(zh_CN zh_TW ru)
folders=(model link jobs ui app)

for tool in xgettext msgmerge msgattrib msgcmp msgfmt; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (Debian package gettext)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
template=$work/ledproc-config.pot

# Locations name the file only, so a catalogue does not change when code
# moves within a file. The template's date is left out for the same reason.
(
    cd "$root"
    find "${folders[@]}" \( -name '*.cpp' -o -name '*.h' \) -print | LC_ALL=C sort |
        xgettext --files-from=- --output="$template" --language=C++ --from-code=UTF-8 \
            --keyword= --keyword=_ --keyword=N_ --add-location=file --no-wrap --sort-by-file \
            --package-name=ledproc-config --msgid-bugs-address=none
    sed -i -e '/^"POT-Creation-Date: /d' -e 's/charset=CHARSET/charset=UTF-8/' \
        -e 's/^"Report-Msgid-Bugs-To: .*/"Report-Msgid-Bugs-To: \\n"/' "$template"
)

# The msgid of the entry that line $2 of catalogue $1 belongs to, as it
# stands in the catalogue (msgcmp names an entry by a line of it).
msgid_at() {
    awk -v at="$2" '
        NR > at { exit }
        /^msgid / { sub(/^msgid /, ""); text = $0; reading = 1; next }
        reading && /^"/ { text = text $0; next }
        { reading = 0 }
        END { gsub(/""/, "", text); print text }' "$1"
}

if [[ ${1:-} == --check ]]; then
    status=0
    for language in "${languages[@]}"; do
        po=$root/resources/i18n/$language.po
        if ! report=$(msgcmp "$po" "$template" 2>&1); then
            status=1
            echo "resources/i18n/$language.po lacks a translation of:"
            while IFS= read -r finding; do
                [[ $finding =~ ^(.+):([0-9]+):\ (.*)$ ]] || continue
                case ${BASH_REMATCH[3]} in
                warning:*) continue ;;
                *"not defined"*) why=missing ;;
                *untranslated*) why=empty ;;
                *reviewed*) why=fuzzy ;;
                *) why=${BASH_REMATCH[3]} ;;
                esac
                printf '    %-8s %s\n' "$why" "$(msgid_at "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}")"
            done <<<"$report"
        fi
        if ! msgfmt --check-format --output-file=/dev/null "$po" 2>&1; then
            status=1
            echo "resources/i18n/$language.po: a translation's directives differ from its msgid's (above)"
        fi
    done
    if ((status == 0)); then
        echo "All $(($(grep -c "^msgid " "$template") - 1)) texts are translated in ${languages[*]}."
    fi
    exit $status
fi

for language in "${languages[@]}"; do
    po=$root/resources/i18n/$language.po
    msgmerge --quiet --update --backup=none --no-wrap --add-location=file "$po" "$template"
    msgattrib --no-obsolete --no-wrap --add-location=file --output-file="$po" "$po"
    printf '%s: %s\n' "$language" "$(msgfmt --statistics --output-file=/dev/null "$po" 2>&1)"
done
