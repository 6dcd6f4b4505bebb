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
expect 2 '--fighter 22: the roster has fighters 0 to 21' -- --fighter 22
expect 2 '--fighter: expected a fighter id' -- --fighter x
expect 2 '--set: expected KEY=INTEGER' -- --set Coin=lots
expect 2 '--now: expected a time' -- --now yesterday
expect 2 '--ads: fill must be between 0 and 1' -- --ads fill=2
expect 2 'no scenario named "nope"' -- --scenario nope

printf '{"at":0,"tap":[10,10]}\n{"at":1,"jump":true}\n' >"$tmp/bad.jsonl"
expect 2 "bad.jsonl:2: unknown action \"jump\"" -- --script "$tmp/bad.jsonl"
printf '{"at":0,"pad":"LT+X"}\n{"at":1,"pad":"Select"}\n' >"$tmp/pad.jsonl"
expect 2 'pad.jsonl:2: "pad" must name pad buttons, joined by + when pressed together: A, B, X, Y, Back, Start' -- --script "$tmp/pad.jsonl"
# The pad's lines go the player's way: Start in a match pauses it.
printf '{"at":2,"pad":"Start"}\n' >"$tmp/start.jsonl"
expect 0 '"state":"Paused"' -- --scene 1 --seconds 3 --script "$tmp/start.jsonl"
printf '{"at":0,"tap":[10,10]}\n{"at":1e400,"quit":true}\n' >"$tmp/huge.jsonl"
expect 2 "huge.jsonl:2: not a JSON object: .*number overflow" -- --script "$tmp/huge.jsonl"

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
# Skills from outside: a click on a ready button casts (a `skill` line, then kills), a second one
# at once is refused, and a transformation about to end ends (`superEnd`).
printf '{"at":0.2,"click":"Canvas/Skill1Right"}\n{"at":0.3,"click":"Canvas/Skill2Left"}\n' >"$tmp/skills.jsonl"
"$exe" --scenario skills --script "$tmp/skills.jsonl" --seconds 2 --trace - >"$tmp/skills_trace.jsonl" 2>&1 || { echo "FAIL: skills run"; fail=1; }
grep -q '"ev":"skill","button":"Skill1Right","fighter":"Fighter0","side":"right"' "$tmp/skills_trace.jsonl" || { echo "FAIL: no skill line"; fail=1; }
grep -q '"ev":"refused","button":"Skill2Left","why":"busy"' "$tmp/skills_trace.jsonl" || { echo "FAIL: no refused line"; fail=1; }
grep -q '"ev":"kill","cause":"skill"' "$tmp/skills_trace.jsonl" || { echo "FAIL: the skill killed nothing"; fail=1; }
"$exe" --scenario transformEnd --seconds 5 --trace - >"$tmp/super.jsonl" 2>&1 || { echo "FAIL: transformEnd run"; fail=1; }
grep -q '"ev":"superEnd"' "$tmp/super.jsonl" || { echo "FAIL: the super state did not end"; fail=1; }
# throws: one weapon leaves (one fewer in stock) and its blast strikes both enemies, one after the other.
"$exe" --scenario throws --seconds 2 --trace - >"$tmp/throws.jsonl" 2>&1 || { echo "FAIL: throws run"; fail=1; }
if [ "$(grep -c '"ev":"throw".*"left":4' "$tmp/throws.jsonl")" != 1 ] ||
    [ "$(grep '"ev":"weaponHit"' "$tmp/throws.jsonl" | grep -o '"f":[0-9]*' | sort -u | grep -c .)" != 2 ]; then
    echo "FAIL: throws traced:"; grep -E '"ev":"(throw|weaponHit)"' "$tmp/throws.jsonl"; fail=1
fi
# A throw from a script: the button pressed as a tap would; with no weapons it is refused.
printf '{"at":0.1,"call":{"object":"Canvas/ThrowLeft","op":"BuffMana","arg":null}}\n{"at":0.2,"click":"Canvas/ThrowLeft"}\n' >"$tmp/nothrow.jsonl"
"$exe" --scenario match_without_waves --set Item=0 --script "$tmp/nothrow.jsonl" --seconds 1 --trace - >"$tmp/nothrow.out" 2>&1
grep -q '"ev":"refused".*"button":"ThrowLeft".*"why":"noStock"\|"ev":"refused".*"why":"noStock".*"button":"ThrowLeft"' "$tmp/nothrow.out" ||
    { echo "FAIL: no refused throw without weapons"; fail=1; }
# Every kind shows its behaviour step as it walks in ("kinds"); the boss at 15 health takes one tap's
# strike and escapes ("bossEscape"), telling its steps and its mode as it goes.
"$exe" --scenario kinds --seconds 8 --trace - >"$tmp/kinds.jsonl" 2>&1 || { echo "FAIL: kinds run"; fail=1; }
for step in crouch charge halt appear skillEntrance shoot; do
    grep -q "\"ev\":\"enemyStep\".*\"step\":\"$step\"" "$tmp/kinds.jsonl" || { echo "FAIL: kinds: no $step step"; fail=1; }
done
grep -q '"ev":"bomb".*"what":"fired"' "$tmp/kinds.jsonl" || { echo "FAIL: kinds: no bomb fired"; fail=1; }
escape="$tmp/escape.jsonl"
echo '{"at":0.3,"tap":[1500,300]}' >"$escape"
"$exe" --scenario bossEscape --script "$escape" --seconds 4 --trace - >"$tmp/boss.jsonl" 2>&1 || { echo "FAIL: bossEscape run"; fail=1; }
grep -q '"ev":"bossMode".*"health":15' "$tmp/boss.jsonl" || { echo "FAIL: bossEscape: no mode at 15 health"; fail=1; }
grep -Eq '"ev":"enemyStep","name":"Boss","step":"(teleport|leap)"' "$tmp/boss.jsonl" ||
    { echo "FAIL: bossEscape: the boss never escaped the tap's strike"; fail=1; }
# third_wave (the HUD's wave number in a screenshot) begins wave 3 at once.
expect 0 '"wave":3' -- --scenario third_wave --seconds 1
# late_wave begins wave 60 at once: the late game's crowd.
expect 0 '"wave":60' -- --scenario late_wave --seconds 1

# The daily reward from outside, on one kept profile: days in a row, the same day again, missed
# days (the cycle goes on, never back to day 1) and a clock moved back (nothing).
{
    echo '{"at":0.1,"click":"Canvas/Main/Buttons/DailyReward"}'
    for d in 1 2 3 4 5 6 7; do echo "{\"at\":0.$((d + 1)),\"click\":\"Canvas/Calendar/Day$d\"}"; done
} >"$tmp/daily.jsonl"
daily() { # daily NOW EXPECTED-DAY(or none)
    "$exe" --profile "$tmp/daily.db" --set firstTime=0 --now "$1" --script "$tmp/daily.jsonl" --seconds 1 \
        --trace "$tmp/daily_trace.jsonl" >/dev/null 2>&1 || { echo "FAIL: daily run at $1"; fail=1; }
    local got
    got=$(grep '"ev":"reward"' "$tmp/daily_trace.jsonl" | grep -o '"day":[0-9]*' | tr -d '"day:' || true)
    if [ "${got:-none}" != "$2" ]; then echo "FAIL: the daily reward at $1 paid day ${got:-none}, wanted $2"; fail=1; fi
}
daily 2026-12-23T10:00:00Z 1
daily 2026-12-24T08:00:00Z 2
daily 2026-12-24T22:00:00Z none
daily 2027-01-05T09:00:00Z 3
daily 2027-01-02T09:00:00Z none
# The named menu scenarios: a returning player on day 3, a wallet one coin short, a first run.
printf '{"at":0.2,"click":"Canvas/Calendar/Day3"}\n' >"$tmp/day3.jsonl"
expect 0 '"wallet":1600' -- --scenario daily_day3 --script "$tmp/day3.jsonl" --seconds 0.5
printf '{"at":0.2,"click":"Canvas/Shop/BuyItem"}\n' >"$tmp/short.jsonl"
"$exe" --scenario one_coin_short --script "$tmp/short.jsonl" --seconds 0.5 --trace - >"$tmp/short_trace.jsonl" 2>&1
grep -q '"ev":"saleRefused".*"price":150.*"wallet":149' "$tmp/short_trace.jsonl" ||
    { echo "FAIL: one_coin_short: no refused sale"; fail=1; }
tail -n 1 "$tmp/short_trace.jsonl" | grep -q '"wallet":149' || { echo "FAIL: one_coin_short: the wallet moved"; fail=1; }
expect 0 '"ev":"guide".*"what":"welcome"' -- --scenario first_run --seconds 0.2 --trace -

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
# So is one of the wrong type, and one nested far deeper than any real scene (no crash, no abort).
printf '{"objects":[{"name":5}]}' >"$tmp/assets/scenes/menu.json"
GAME_ASSETS="$tmp/assets" expect 1 'scenes/menu.json: name: expected a text' -- --seconds 0.1
{ printf '{"objects":['; printf '{"name":"a","children":[%.0s' $(seq 20000); printf ']}%.0s' $(seq 20000)
  printf ']}'; } >"$tmp/assets/scenes/menu.json"
GAME_ASSETS="$tmp/assets" expect 1 'scenes/menu.json:1: nested deeper than 64' -- --seconds 0.1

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

# Leaving through a full-screen advertisement: a lost focus pauses, game over is final under its
# panel, and the keys pressed while the advertisement is up reach nothing.
leave="$(dirname "$0")/fixtures/scripts/leaving_through_an_advertisement.jsonl"
"$exe" --scenario match_without_waves --script "$leave" --seconds 60 --trace - >"$tmp/leave.jsonl" 2>"$tmp/leave.err" || { echo "FAIL: leaving run"; cat "$tmp/leave.err"; fail=1; }
count() { grep -c -- "$1" "$tmp/leave.jsonl"; }
[ "$(count '"to":"Paused"')" = 1 ] || { echo "FAIL: leaving: the match should pause once (the lost focus)"; fail=1; }
[ "$(count '"from":"Playing","to":"Paused"')" = 1 ] || { echo "FAIL: leaving: the focus pause is not Playing to Paused"; fail=1; }
[ "$(count '"what":"fullscreen shown"')" = 1 ] || { echo "FAIL: leaving: no advertisement shown"; fail=1; }
# The wallet moves once, from the first-run 3000 to 3040.
[ "$(grep '"ev":"coins"' "$tmp/leave.jsonl" | grep -vc '"wallet":3000')" = 1 ] && [ "$(count '"wallet":3040}')" -ge 1 ] ||
    { echo "FAIL: leaving: the run's 40 coins should be banked once"; fail=1; }
[ "$(count '"ev":"scene","n":0')" = 2 ] || { echo "FAIL: leaving: the menu should load once after the start's"; fail=1; }
[ "$(count '"ev":"scene","n":1')" = 1 ] || { echo "FAIL: leaving: the match was started again"; fail=1; }
grep '"ev":"scene"' "$tmp/leave.jsonl" | tail -n 1 | grep -q '"n":0' || { echo "FAIL: leaving did not end in the menu"; fail=1; }

# The fight: a strike that kills and drops, blows with blinking, and the lost match.
fight="$(dirname "$0")/fixtures/scripts/fight.jsonl"
"$exe" --scenario enemies_both_sides --seed 4 --script "$fight" --seconds 40 --trace - >"$tmp/fight.jsonl" 2>"$tmp/fight.err" || { echo "FAIL: fight run"; cat "$tmp/fight.err"; fail=1; }
for want in '"state":"Attack1"' '"ev":"kill"' '"ev":"drop"' '"ev":"playerHit"' '"ev":"blink"' '"to":"GameOver"'; do
    grep -q -- "$want" "$tmp/fight.jsonl" || { echo "FAIL: fight trace lacks $want"; fail=1; }
done

# Bad arguments are refused before anything is written: exit 2, a message naming the argument, and
# the files a run would write (trace, recording, dump, profile) exactly as they were, none created.
keep="$tmp/keep"
mkdir -p "$keep" "$tmp/folder"
"$exe" --profile "$keep/profile.db" --set Coin=1234 --seconds 0.1 >/dev/null 2>&1 || { echo "FAIL: making a profile"; fail=1; }
for f in trace.jsonl rec.jsonl dump.json; do echo "keep me" >"$keep/$f"; done
outputs=(--trace "$keep/trace.jsonl" --record "$keep/rec.jsonl" --dump "$keep/dump.json" --profile "$keep/profile.db")
listing() { (cd "$tmp" && find keep fresh -exec ls -ld --time-style=+%s.%N {} + 2>/dev/null && md5sum keep/*); }
refuses() { # refuses PATTERN -- ARGS... (the later of two equal flags wins, so ARGS may replace an output)
    local pattern="$1" before after out rc
    shift 2
    before=$(listing)
    out=$("$exe" "${outputs[@]}" "$@" 2>&1)
    rc=$?
    after=$(listing)
    if [ "$rc" != 2 ] || ! grep -q -- "$pattern" <<<"$out"; then
        echo "FAIL: game_headless $* -> exit $rc (wanted 2 and \"$pattern\"), output:"
        echo "$out" | tail -3
        fail=1
    fi
    if [ "$before" != "$after" ]; then
        echo "FAIL: game_headless $* changed files although it refused:"
        diff <(echo "$before") <(echo "$after")
        fail=1
    fi
}
refuses '--record: no folder' -- --record "$tmp/none/rec.jsonl"
refuses '--trace: no folder' -- --trace "$tmp/none/trace.jsonl"
refuses '--dump: no folder' -- --dump "$tmp/none/dump.json" --scene 1 --seconds 1
refuses '--trace: .*is a folder' -- --trace "$tmp/folder"
refuses '--script: .*is a folder' -- --script "$tmp/folder"
refuses '--script: no file' -- --script "$tmp/none.jsonl"
refuses '--script: expected a script file' -- --script ""
refuses '--scenario: expected a scenario name' -- --scenario ""
refuses '--scene: no scene 7' -- --scene 7
refuses '--profile: "." is a folder' -- --profile .
refuses '--record and --trace name the same file' -- --record "$keep/trace.jsonl"
refuses '--fighter 5: fighter 5 is locked' -- --autoplay --fighter 5
refuses 'unlock it with --set 5=1' -- --autoplay --fighter 5 --profile "$tmp/fresh/profile.db"
refuses '--set 3=1' -- --autoplay --set currentId=3

# An unlocked fighter plays; the profile's own unlock counts as much as --set's.
expect 0 '"state":"Playing"' -- --autoplay --fighter 5 --set 5=1 --seconds 8
"$exe" --profile "$tmp/unlocked.db" --set 6=1 --seconds 0.1 >/dev/null 2>&1
expect 0 '"state":"Playing"' -- --autoplay --fighter 6 --profile "$tmp/unlocked.db" --seconds 8

# The summary's kills are the enemies killed, not the score: after a lost match and a replay the
# score starts again at 0, the one kill of the run stays counted.
cp "$fight" "$tmp/replay.jsonl"
echo '{"at":19,"click":"Canvas/GameOverPanel/Replay"}' >>"$tmp/replay.jsonl"
summary=$("$exe" --scenario enemies_both_sides --seed 4 --script "$tmp/replay.jsonl" --seconds 22 --trace "$tmp/replay_trace.jsonl" | tail -n 1)
kills=$(grep -c '"ev":"kill"' "$tmp/replay_trace.jsonl")
grep -q "\"score\":0,.*\"kills\":$kills," <<<"$summary" && [ "$kills" = 1 ] ||
    { echo "FAIL: kills should count the $kills kill event(s) with the score back at 0: $summary"; fail=1; }
# Without --trace no line is built, yet the summary counts the same kills.
untraced=$("$exe" --scenario enemies_both_sides --seed 4 --script "$tmp/replay.jsonl" --seconds 22 | tail -n 1)
[ "$untraced" = "$summary" ] ||
    { echo "FAIL: the summary without --trace should be the traced run's: $untraced vs $summary"; fail=1; }

# The bot's progress lines end with the lost match's figures, as the summary gives them.
played=$("$exe" --autoplay --seed 3)
last=$(tail -n 2 <<<"$played" | head -n 1)
score=$(tail -n 1 <<<"$played" | sed -n 's/.*"score":\([0-9]*\).*/\1/p')
grep -q "^wave [0-9]* at .*: score $score, health 0," <<<"$last" && [ "${score:-0}" -gt 0 ] ||
    { echo "FAIL: the last progress line should show the final score $score: $last"; fail=1; }

# The menu's demo: thirty seconds untouched at the main screen start it, a tap gives the menu back,
# and nothing is written to the profile in between.
echo '{"at":40,"tap":[100,100]}' >"$tmp/demo.jsonl"
"$exe" --set firstTime=0 --set howtoplay=1 --script "$tmp/demo.jsonl" --seconds 41 --trace "$tmp/demo_trace.jsonl" >/dev/null
demo=$(grep -E '"ev":"(attract|save|store)"' "$tmp/demo_trace.jsonl" | sed -n '/"what":"start"/,$p')
grep -q '^{"t":30.0.*"what":"start"' <<<"$demo" && grep -q '"why":"input"' <<<"$demo" &&
    [ "$(wc -l <<<"$demo")" = 2 ] ||
    { echo "FAIL: the demo should start at 30 s and end at the tap, with no store write between: $demo"; fail=1; }

[ "$fail" = 0 ] && echo "headless_cli: all passed"
exit "$fail"
