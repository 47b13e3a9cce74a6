#!/usr/bin/env bash
# The real program in a real terminal: tmux at 80x25 runs quorvist in a copy
# of the demo directory with the stand-in emulator as mame.exe. Checks the
# start-up listing, the main screen with a running clock, the way out by Esc
# through an exit effect to the farewell, and a usable shell afterwards.
set -u

binary=${QUORVIST_BINARY:?QUORVIST_BINARY must name the quorvist binary}
standin=${STANDIN_MAME:?STANDIN_MAME must name the stand-in emulator}
source_dir=${QUORVIST_SOURCE_DIR:?QUORVIST_SOURCE_DIR must name the source tree}
source "$(dirname "$0")/tmux_session.sh" startup

# The demo directory. The stand-in answers as mame.exe; a wrapper holds its
# usage text back for two seconds, so the start-up listing stays in view
# long enough to be captured before the main screen replaces it.
cp -r "$source_dir/demo/." "$work/"
cp "$standin" "$work/standin-mame"
cat >"$work/mame.exe" <<'WRAPPER'
#!/bin/sh
if [ "$1" = "-?" ]; then sleep 2; fi
exec "$(dirname "$0")/standin-mame" "$@"
WRAPPER
chmod +x "$work/mame.exe"
cp "${PICTVIEW:?PICTVIEW must name the PNG viewer}" "$work/pictview.exe"

tmx -f /dev/null new-session -d -x 80 -y 25 \
  "env LANG=C.UTF-8 LC_ALL=C.UTF-8 PS1='PROMPT> ' bash --norc --noprofile" ||
  { echo "FAIL: tmux could not start" >&2; exit 1; }
wait_for "PROMPT>" || fail "the shell did not start"
tmx send-keys "cd '$work' && clear && '$binary'" Enter

# The start-up listing, up to the version label while MAME is asked.
wait_for "MAME Version Number:" || fail "the start-up listing did not appear"
listing=$(screen_text)
expected=(
  "Building:    GAME DATABASE        √"
  "Processing:  QUORVIST.OPT         √"
  "             ROMPATHS?"
  "                  ROMS"
  "             QUORVIST.PAT         √"
  "Checking:    PNG SNAP Viewing:    ENABLED"
)
for line in "${expected[@]}"; do
  grep -qF -- "$line" <<<"$listing" || fail "the start-up listing lacks '$line'"
done

# The main screen with the games and a clock that runs.
wait_for "QUORVIST v2.80 - The arcade menu for MAME" || fail "the main screen did not appear"
wait_for "Pac-Man (Midway)" || fail "the game list did not appear"
wait_for "T:" || fail "the clock did not appear"
clock() { screen_text | sed -n 4p | grep -oE 'T:[0-9]{2}:[0-9]{2}:[0-9]{2}'; }
first=$(clock)
sleep 1.3
second=$(clock)
[[ -n $first && $first != "$second" ]] || fail "the clock did not run ('$first' then '$second')"
screen_text | sed -n 2p | grep -qF "Using:   MAME v0.251" || fail "the title lacks the MAME version"

# Esc: an exit effect that is seen, then the farewell.
started=$(now_ms)
tmx send-keys Escape
wait_for "Thank you very much for using QUORVIST v2.80!  Come back again REAL soon!" ||
  fail "the farewell did not appear after Esc"
elapsed_ms=$(( $(now_ms) - started ))
(( elapsed_ms >= 500 )) || fail "the exit effect was not seen (the farewell came after $elapsed_ms ms)"
wait_for "PROMPT>" || fail "the shell prompt did not come back"
tmx send-keys "echo STATUS-\$?" Enter
wait_for "STATUS-0" || fail "quorvist did not end with status 0"
screen_text | grep -qF "Thank you very much for using QUORVIST" || fail "the farewell did not stay above the prompt"
tmx send-keys "echo ok-\$\$" Enter
wait_for "ok-" || fail "the shell does not work after quorvist ended"
screen_text | grep -qE '^ok-[0-9]+$' || fail "the shell did not expand \$\$"

# The reports stay, the scratch files are gone.
for name in romshave.txt notfound.txt quorvist.opt quorvist.pat; do
  [[ -e $work/$name ]] || fail "$name is missing after the end"
done
for name in dirlist1.txt dirlist2.txt output.txt havelist.txt namelist.txt; do
  [[ ! -e $work/$name ]] || fail "$name was not deleted at the end"
done

# Without quorvist.opt the start ends in the three error lines, which stay
# above the prompt, with a failing exit status.
rm "$work/quorvist.opt"
tmx send-keys "clear && '$binary'" Enter
wait_for "files are where they should be and try again!  If problems persist, contact" ||
  fail "the fatal-error lines did not appear without quorvist.opt"
wait_for "PROMPT>" || fail "the shell prompt did not come back after the fatal error"
tmx send-keys "echo STATUS-\$?" Enter
wait_for "STATUS-1" || fail "quorvist did not end with status 1 after the fatal error"
screen_text | grep -qF "me at help@quorvist.example and I'll try to help." || fail "the contact line is missing"
tmx send-keys "echo again-\$\$" Enter
wait_for "again-" || fail "the shell does not work after the fatal error"

echo "PASS: start-up listing, main screen, running clock, exit effect ($elapsed_ms ms), farewell, fatal error, shell"
