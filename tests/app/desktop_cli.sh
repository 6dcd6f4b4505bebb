#!/usr/bin/env bash
# The desktop game's command line, seen from outside: what it refuses (exit 2, the flags named)
# before it opens a window or touches a profile. No display is needed: a refusal comes first (and
# a run that is wrongly let through finds no window to open). Then, where a virtual X server can
# be had, a scripted run's presses as --stats times them.
set -u
exe="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
touch "$tmp/a-file"
refuses() { # refuses PATTERN -- ARGS...
    local pattern="$1" out rc
    shift 2
    # A refusal comes at once; a run that was not refused is cut short (it may find a display after all).
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$tmp/data" SDL_VIDEODRIVER=dummy timeout 20 "$exe" "$@" 2>&1)
    rc=$?
    if [ "$rc" != 2 ] || ! grep -q -- "$pattern" <<<"$out"; then
        echo "FAIL: game $* -> exit $rc (wanted 2 and \"$pattern\"), output:"
        echo "$out" | tail -3
        fail=1
    fi
}
refuses 'fighter 5 is locked, so the bot cannot start a match' -- --autoplay --fighter 5 --seconds 1
refuses 'unlock it at the menu first' -- --autoplay --fighter 5 --screenshot "$tmp/x.png"
refuses '--scene and --scenario both choose the start' -- --scene 1 --scenario crowd
refuses '--at says when to take a --screenshot' -- --at 3
refuses '--at 3 is after the run ends (--seconds 1)' -- --screenshot "$tmp/x.png" --at 3 --seconds 1
refuses '--profile: .* is a folder' -- --profile "$tmp" --seconds 1
refuses '--profile: .* is not a folder' -- --profile "$tmp/a-file/profile.db"
refuses '--fighter 22: the roster has fighters 0 to 21' -- --fighter 22
refuses '--fighter: expected a fighter id' -- --fighter -1
refuses 'unknown flag "--set"' -- --set Coin=1
printf '{"at":0.5,"tap":[1400,300]}\n{"at":1,"click":"Canvas/Pause"}\n' >"$tmp/click.jsonl"
refuses 'click.jsonl line 2: the window plays tap, key and quit lines' -- --script "$tmp/click.jsonl"
refuses '--script: cannot read' -- --script "$tmp/none.jsonl" --profile "$tmp/p.db"
[ -e "$tmp/p.db" ] && { echo "FAIL: a refused script made the profile it named"; fail=1; }
[ -e "$tmp/data" ] && { echo "FAIL: a refused run made a profile under $tmp/data"; fail=1; }
[ -e "$tmp/x.png" ] && { echo "FAIL: a refused run wrote a screenshot"; fail=1; }

# Three presses arrive as window events while the match runs, the last line quits; --stats times
# each from its arrival to the frame that showed it (how long is the machine's business, not the
# test's), and a scripted run, a tool rather than play, leaves the player's profile alone.
if command -v xvfb-run >/dev/null; then
    printf '%s\n' '{"at":0.6,"tap":[1400,300]}' '{"at":0.9,"key":"Left"}' '{"at":1.2,"key":"Right"}' \
        '{"at":1.8,"quit":true}' >"$tmp/taps.jsonl"
    out=$(XDG_DATA_HOME="$tmp/data" ALSOFT_DRIVERS=null timeout 60 xvfb-run -a -s "-screen 0 1280x720x24" \
        "$exe" --scene 1 --script "$tmp/taps.jsonl" --stats 2>&1)
    rc=$?
    line='tap to screen (3 taps, event arrival to presented frame): median [0-9.]* ms, 99th percentile [0-9.]* ms; [0-9]*% shown in the next frame presented'
    if [ "$rc" != 0 ] || ! grep -q "$line" <<<"$out"; then
        echo "FAIL: a scripted run's taps are not in --stats (exit $rc), output:"
        echo "$out" | tail -8
        fail=1
    fi
    [ -e "$tmp/data" ] && { echo "FAIL: a scripted run made a profile under $tmp/data"; fail=1; }
fi

[ "$fail" = 0 ] && echo "desktop_cli: all passed"
exit "$fail"
