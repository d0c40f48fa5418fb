#!/usr/bin/env bash
# The listing as built: every language of packaging/po/LINGUAS has each text of the desktop
# entry, the runner's metadata and the metainfo, so that a text whose English changed, or a
# language whose .po lacks an entry, fails here rather than showing English in that language.
# The listing speaks the window's languages, no more and no fewer.
# Usage: listing_test.sh PO_DIR DESKTOP_ENTRY RUNNER_METADATA METAINFO WINDOW_LANGUAGES
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell.sh" || exit 1
po_dir=$1 desktop=$2 runner=$3 metainfo=$4 window_languages=$5

mapfile -t languages < <(grep -v '^#' "$po_dir/LINGUAS")
[ ${#languages[@]} -gt 0 ] || fail "LINGUAS names no language"
[ "$(printf '%s\n' "${languages[@]}" | sort)" = "$(tr ';' '\n' <<<"$window_languages" | sort)" ] ||
    fail "LINGUAS names ${languages[*]}; the window speaks ${window_languages//;/ }"

echo "== the .po files"
declare -A listed
for language in "${languages[@]}"; do listed[$language]=1; done
for po in "$po_dir"/*.po; do
    language=${po##*/}
    [ -n "${listed[${language%.po}]:-}" ] || fail "$language is not in LINGUAS"
done
for language in "${languages[@]}"; do
    po=$po_dir/$language.po
    [ -f "$po" ] || fail "LINGUAS names $language, which has no .po file"
    [[ "$(<"$po")" == *"\"Language: $language\\n\""* ]] || fail "$language.po does not say it is $language"
    statistics=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1) ||
        fail "msgfmt rejects $language.po: $statistics"
    [[ "$statistics" != *untranslated* && "$statistics" != *fuzzy* ]] ||
        fail "$language.po is not complete: $statistics"
done

echo "== the desktop entry and the runner's metadata"
# Each KEY[language] of FILE is there and the language's own; the name stays the English one.
check_entry() {
    local file=$1
    shift
    awk -v languages="${languages[*]}" -v keys="$*" -v file="$file" '
        BEGIN { n = split(languages, language, " "); k = split(keys, key, " ") }
        /^[A-Za-z-]+(\[[^]]*\])?=/ { i = index($0, "="); value[substr($0, 1, i - 1)] = substr($0, i + 1) }
        function fault(text) { print "FAIL: " file ": " text > "/dev/stderr"; bad = 1 }
        END {
            for (a = 1; a <= n; ++a) for (b = 1; b <= k; ++b) {
                english = value[key[b]]
                name = key[b] "[" language[a] "]"
                if (value[name] == "") { fault("no " name); continue }
                if (key[b] == "Name" && value[name] != english) fault(name " is not the program name")
                if (key[b] != "Name" && value[name] == english) fault(name " is still the English " english)
                if (key[b] == "Keywords" && (value[name] !~ /;$/ || value[name] ~ /; | ;/))
                    fault(name " is no list of words each ended by a semicolon: " value[name])
            }
            exit bad
        }' "$file"
}
check_entry "$desktop" Name GenericName Comment Keywords || exit 1
check_entry "$runner" Name Comment || exit 1

echo "== the metainfo"
english=$(xmllint --xpath 'count(/component/summary[not(@xml:lang)] | //description/p[not(@xml:lang)] | //screenshot/caption[not(@xml:lang)])' "$metainfo")
[ "$english" -gt 2 ] || fail "the metainfo has only $english texts in English"
declare -A translated
while read -r number language; do translated[$language]=$number; done < <(
    grep -o 'xml:lang="[^"]*"' "$metainfo" | cut -d'"' -f2 | sort | uniq -c)
for language in "${languages[@]}"; do
    [ "${translated[$language]:-0}" = "$english" ] ||
        fail "the metainfo has ${translated[$language]:-0} texts in $language for $english in English"
done
# The software centres find the window's translations under the domain that this names.
grep -qF '<translation type="qt">tallywick</translation>' "$metainfo" ||
    fail "the metainfo does not name the window's translation domain"
echo "listing: ${#languages[@]} languages in every file"
