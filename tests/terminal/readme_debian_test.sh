#!/usr/bin/env bash
# README's lines for Debian's MAME, typed into a fresh shell whose PATH and
# HOME are the test's own (a PATH without /usr/games, as root's is): the
# setup makes ~/arcade, an empty roms/pong is the ROM set, and quorvist
# started there shows Pong in the game panel.
# Skipped where Debian's MAME is not installed.
set -u

binary=${QUORVIST_BINARY:?QUORVIST_BINARY must name the quorvist binary}
[[ -x /usr/games/mame ]] || { echo "SKIP: /usr/games/mame is not installed" >&2; exit 77; }
source "$(dirname "$0")/tmux_session.sh" readme

mkdir -p "$work/home" "$work/bin"
ln -s "$binary" "$work/bin/quorvist"
tmx -f /dev/null new-session -d -x 80 -y 25 -c "$work/home" \
  "env -i TERM=$TERM LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME='$work/home' PATH='$work/bin:/usr/bin:/bin' PS1='PROMPT> ' sh" ||
  { echo "FAIL: tmux could not start" >&2; exit 1; }
wait_for "PROMPT>" || fail "the shell did not start"

tmx send-keys -l 'quorvist --setup ~/arcade; echo SETUP-$?'
tmx send-keys Enter
wait_for "SETUP-0" 30000 || fail "quorvist --setup ~/arcade did not succeed"
tmx send-keys -l 'mkdir ~/arcade/roms/pong && clear && cd ~/arcade && quorvist; echo QUORVIST-$?'
tmx send-keys Enter
wait_for "= GAME SELECTION =" 60000 || fail "the game panel did not come up"
wait_for "Pong (Rev E) [TTL]" 5000 || fail "the panel does not list Pong"

tmx send-keys Escape
wait_for "QUORVIST-0" 20000 || fail "Esc did not end the program with status 0"
# Beside arcade, only the listing kept between starts.
[[ -z $(ls -A "$work/home" | grep -vx -e arcade -e .cache) ]] || fail "more than arcade under HOME: $(ls -A "$work/home")"
[[ ! -e $work/home/.cache || $(ls -A "$work/home/.cache") == quorvist ]] ||
  fail "more than the listing cache under HOME/.cache: $(ls -A "$work/home/.cache")"

echo "PASS: README's Debian lines give a panel that lists Pong"
