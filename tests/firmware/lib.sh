# Shared by the scripts in this folder: the scratch folder, failures counted
# and reported, the fixtures, and what the fixtures must come out as.
set -Eeuo pipefail
export LC_ALL=C.UTF-8
unset LANGUAGE

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
CASES=$HERE/cases
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
STYLES=(hex bin dec arduino)

# fail MESSAGE: the test fails, and says why; also from a case run by
# in_parallel.
fail() {
    printf 'FAIL: %s\n' "$*"
    echo >>"$WORK/failures"
}

# in_parallel FUNCTION CASE...: FUNCTION CASE for each CASE, as many at a time
# as there are processors, their output in the order of the cases.
in_parallel() {
    local function=$1 case jobs=0
    shift
    mkdir -p "$WORK/reports"
    for case in "$@"; do
        if ((jobs >= $(nproc))); then
            wait -n || true
            jobs=$((jobs - 1))
        fi
        "$function" "$case" >"$WORK/reports/$case" 2>&1 &
        jobs=$((jobs + 1))
    done
    wait || true
    for case in "$@"; do
        cat "$WORK/reports/$case"
    done
}

# compiler_said LOG: the first errors and warnings of a compiler's complaint.
compiler_said() { grep -E -m 6 'error|warning|multiple definition|undefined reference' "$1" || head -n 6 "$1"; }

# definition loads|cgram [--set] FILE: the rows FILE stands for (definition.py).
definition() { python3 "$HERE/definition.py" "$@"; }

# included FILE: "X(0) X(2) ..." for the characters FILE includes.
included() { definition loads "$1" | sed 's/^\([0-7]\):.*/X(\1)/' | paste -sd' '; }

# same EXPECTED ACTUAL WHAT: fails with the difference unless the files agree.
same() {
    cmp -s "$1" "$2" || fail "$3:
$(diff "$1" "$2" | head -n 30)"
}

finish() {
    if [ -s "$WORK/failures" ]; then
        echo "$(wc -l <"$WORK/failures") failure(s)"
        exit 1
    fi
    echo "PASS: $*"
}
