#!/usr/bin/env bash
# The runner's command-line contract, seen from outside: exit codes, messages, summary, trace.
set -u
exe="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
expect() { # expect CODE PATTERN -- ARGS...
    local code="$1" pattern="$2"
    shift 3
    local out rc
    out=$("$exe" "$@" 2>&1)
    rc=$?
    if [ "$rc" != "$code" ] || ! grep -q -- "$pattern" <<<"$out"; then
        echo "FAIL: game_headless $* -> exit $rc (wanted $code), output:"
        echo "$out" | tail -5
        fail=1
    fi
}

expect 2 'unknown argument "--bogus"' -- --bogus
expect 2 '--seed: expected a whole number' -- --seed x
expect 2 '--fighter: expected a fighter id from 0 to 21' -- --fighter 22
expect 2 '--set: expected KEY=INTEGER' -- --set Coin=lots
expect 2 '--now: expected a time' -- --now yesterday
expect 2 '--ads: fill must be between 0 and 1' -- --ads fill=2
expect 2 'no scenario named "nope"' -- --scenario nope

printf '{"at":0,"tap":[10,10]}\n{"at":1,"jump":true}\n' >"$tmp/bad.jsonl"
expect 2 "bad.jsonl:2: unknown action \"jump\"" -- --script "$tmp/bad.jsonl"

expect 0 'falling_box' -- --list-scenarios
expect 0 '"frames":60' -- --scenario falling_box --seconds 1
expect 0 '"scene":1' -- --scene 1 --seconds 0.5

# A trace on stdout: every line is JSON and the summary comes last.
"$exe" --scenario falling_box --seconds 1 --trace - >"$tmp/trace.jsonl" 2>&1 || { echo "FAIL: trace run"; fail=1; }
if ! tail -n 1 "$tmp/trace.jsonl" | grep -q '"seed":1'; then echo "FAIL: the summary is not the last line"; fail=1; fi

# The reach marks from outside: the standing enemy within them is reported once, on the right; the
# one beyond them on the left never; walkers coming from both sides are reported as they arrive.
"$exe" --scenario reach_marker --seconds 2 --trace - >"$tmp/reach.jsonl" 2>&1 || { echo "FAIL: reach run"; fail=1; }
reach_lines=$(grep '"ev":"reach"' "$tmp/reach.jsonl")
if [ "$(grep -c . <<<"$reach_lines")" != 1 ] || ! grep -q '"side":"right"' <<<"$reach_lines"; then
    echo "FAIL: reach_marker reports $reach_lines"; fail=1
fi
"$exe" --scenario enemies_both_sides --seconds 4 --trace - >"$tmp/walk.jsonl" 2>&1 || { echo "FAIL: walk run"; fail=1; }
for side in left right; do
    grep -q "\"ev\":\"reach\".*\"side\":\"$side\"" "$tmp/walk.jsonl" || { echo "FAIL: no reach event on the $side"; fail=1; }
done
# third_wave (the HUD's wave number in a screenshot) begins wave 3 at once.
expect 0 '"wave":3' -- --scenario third_wave --seconds 1

# A recorded run replays to the same trace.
printf '{"at":0.5,"tap":[1400,300]}\n{"at":0.75,"key":"Left"}\n{"at":0.9,"dump":"mid"}\n' >"$tmp/in.jsonl"
"$exe" --scene 1 --seconds 1 --script "$tmp/in.jsonl" --record "$tmp/rec.jsonl" --trace "$tmp/a.jsonl" >/dev/null
"$exe" --scene 1 --seconds 1 --script "$tmp/rec.jsonl" --trace "$tmp/b.jsonl" >/dev/null
if ! cmp -s "$tmp/a.jsonl" "$tmp/b.jsonl"; then echo "FAIL: replay differs"; fail=1; fi
if ! grep -q '"ev":"snapshot"' "$tmp/a.jsonl"; then echo "FAIL: no snapshot in the trace"; fail=1; fi

# A broken scene is a data error: exit 1 and the file named.
mkdir -p "$tmp/assets/scenes"
printf '{"objects":[{"name":"A","components":[{"type":"NoSuchThing"}]}]}' >"$tmp/assets/scenes/menu.json"
GAME_ASSETS="$tmp/assets" expect 1 'scenes/menu.json' -- --seconds 0.1

# A scripted match: pause, resume, game over, double coins, then the menu through an advertisement.
flow="$(dirname "$0")/fixtures/scripts/match_flow.jsonl"
"$exe" --scenario match_without_waves --script "$flow" --seconds 60 --trace - >"$tmp/flow.jsonl" 2>"$tmp/flow.err" || { echo "FAIL: match flow run"; cat "$tmp/flow.err"; fail=1; }
for want in '"ev":"state","from":"Playing","to":"Paused"' '"ev":"state","from":"Paused","to":"Playing"' \
            '"ev":"state","from":"Playing","to":"GameOver"' '"ev":"save"' '"key":"HiScore"' \
            '"what":"fullscreen shown"' '"what":"video rewarded"' '"run":74'; do
    grep -q -- "$want" "$tmp/flow.jsonl" || { echo "FAIL: match flow trace lacks $want"; fail=1; }
done
# The menu (scene 0) is loaded last, after the advertisement closed.
last_scene=$(grep '"ev":"scene"' "$tmp/flow.jsonl" | tail -n 1)
grep -q '"n":0' <<<"$last_scene" || { echo "FAIL: the flow did not end in the menu: $last_scene"; fail=1; }

# The fight: a strike that kills and drops, blows with blinking, and the lost match.
fight="$(dirname "$0")/fixtures/scripts/fight.jsonl"
"$exe" --scenario enemies_both_sides --seed 4 --script "$fight" --seconds 40 --trace - >"$tmp/fight.jsonl" 2>"$tmp/fight.err" || { echo "FAIL: fight run"; cat "$tmp/fight.err"; fail=1; }
for want in '"state":"Attack1"' '"ev":"kill"' '"ev":"drop"' '"ev":"playerHit"' '"ev":"blink"' '"to":"GameOver"'; do
    grep -q -- "$want" "$tmp/fight.jsonl" || { echo "FAIL: fight trace lacks $want"; fail=1; }
done

[ "$fail" = 0 ] && echo "headless_cli: all passed"
exit "$fail"
