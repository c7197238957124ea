#!/usr/bin/env bash
# Every option of `punctora --help` is described in the man page and offered by the bash
# completion, and neither names an option the program no longer has.
# Usage: check_documented_options.sh PROGRAM MAN_PAGE_SOURCE BASH_COMPLETION
set -euo pipefail
program=$1 man_page=$2 completion=$3

# Option lines of --help: two blanks, the names (commas between them, a value after a blank),
# two blanks, the text; wrapped text is indented further.
help=$("$program" --help)
mapfile -t options < <(sed -n 's/^  \(-[^ ].*\)/\1/p' <<<"$help" | sed 's/  .*//' |
    grep -o -E -- '--?[[:alnum:]][[:alnum:]-]*' | sort -u)
[ ${#options[@]} -gt 5 ] || { echo "no options read from: $program --help" >&2; exit 1; }

# The man page names each option in bold, in the terms of its OPTIONS section.
man_options=$(sed -n '/^# OPTIONS/,/^# /p' "$man_page" | grep -E '^\*-' |
    grep -o -E -- '\*--?[[:alnum:]][[:alnum:]-]*\*' | tr -d '*' | sort -u)
# The completion's offers for a bare "-".
completed=$(bash -c 'source "$1"; COMP_WORDS=(punctora -); COMP_CWORD=1; _punctora
    printf "%s\n" "${COMPREPLY[@]}"' sh "$completion" | sort -u)

status=0
report() { # label, then the lines it concerns
    local label=$1
    shift
    if [ -n "$*" ]; then
        echo "$label: $*" >&2
        status=1
    fi
}
help_list=$(printf '%s\n' "${options[@]}")
report "in --help but not in the man page's OPTIONS ($man_page)" \
    $(comm -23 <(echo "$help_list") <(echo "$man_options"))
report "in the man page's OPTIONS but not in --help" \
    $(comm -13 <(echo "$help_list") <(echo "$man_options"))
report "in --help but not offered by the completion ($completion)" \
    $(comm -23 <(echo "$help_list") <(echo "$completed"))
report "offered by the completion but not in --help" \
    $(comm -13 <(echo "$help_list") <(echo "$completed"))
[ $status -eq 0 ] && echo "${#options[@]} options of --help, all in the man page and the completion"
exit $status
