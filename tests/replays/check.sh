#!/usr/bin/env bash
# The pinned matches must play exactly as recorded: each recorded input script, replayed with its
# fighter and seed, gives a trace whose hash is the pinned one. A change of play that is meant is
# re-recorded with scripts/pin-replays (and the commit says why).
#   check.sh GAME_HEADLESS
set -u
exe="$1"
dir="$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
while IFS=$'\t' read -r name fighter seed seconds hash summary; do
    case "$name" in '#'* | '') continue ;; esac
    script="$dir/$name.inputs.jsonl"
    if [ ! -f "$script" ]; then
        echo "FAIL $name: $script is missing"
        fail=1
        continue
    fi
    "$exe" --scene 1 --fighter "$fighter" --seed "$seed" --seconds "$seconds" --script "$script" \
        --trace "$tmp/$name.jsonl" >"$tmp/$name.summary" 2>&1 || {
        echo "FAIL $name: the replay exited $?: $(tail -3 "$tmp/$name.summary")"
        fail=1
        continue
    }
    got=$(sha256sum "$tmp/$name.jsonl" | cut -d' ' -f1)
    if [ "$got" != "$hash" ]; then
        echo "FAIL $name: play changed (trace $got, pinned $hash)"
        echo "  pinned:   $summary"
        echo "  replayed: $(tail -1 "$tmp/$name.summary")"
        fail=1
    else
        echo "ok $name"
    fi
done <"$dir/pins.tsv"
[ $fail -eq 0 ] || echo "If the change of play is meant, re-record with scripts/pin-replays and say why in the commit."
exit $fail
