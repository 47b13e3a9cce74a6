#!/usr/bin/env bash
# The main screen in the terminal settings that change how it is drawn:
# NO_COLOR (no colour attribute at all, the selection still in reverse
# video), the Linux console in the C locale (a frame of + - | where the
# console would show the line-drawing letters), and LINES/COLUMNS smaller
# than the terminal (the real size counts).
set -u

binary=${QUORVIST_BINARY:?QUORVIST_BINARY must name the quorvist binary}
source "$(dirname "$0")/tmux_session.sh" console-modes
infocmp linux >/dev/null 2>&1 || { echo "SKIP: no terminfo entry for linux" >&2; exit 77; }

make_mame_directory "$work/games"
start_shell "$work/games"

# Starts the program with the environment words, waits for the game list
# and gives the pane with its attributes.
main_screen() {
  tmx send-keys "clear; env $1 '$binary'; echo STATUS-\$?" Enter
  wait_for "Pac-Man (Midway)" 30000 || fail "'$1': the game list did not appear"
  sleep 0.3
  tmx capture-pane -p -e
}

leave() {
  tmx send-keys Escape
  wait_for "STATUS-0" 20000 || fail "'$1': quorvist did not end with status 0"
}

esc=$(printf '\033')
colour="$esc\\[([0-9;]*;)?(3[0-8]|4[0-8]|9[0-7]|10[0-7])[;m]"

screen=$(main_screen "NO_COLOR=1 TERM=xterm-256color")
! grep -qE -- "$colour" <<<"$screen" || fail "NO_COLOR: colour attributes on the screen: $(grep -oE -- "$colour" <<<"$screen" | sort -u | tr '\n' ' ')"
sed -n 6p <<<"$screen" | grep -qF "${esc}[7m" || fail "NO_COLOR: the selected row is not in reverse video"
leave NO_COLOR

screen=$(main_screen "TERM=xterm-256color")
grep -qE -- "$colour" <<<"$screen" || fail "without NO_COLOR the screen has no colour"
leave colour

main_screen "TERM=linux LANG=C LC_ALL=C" >/dev/null
top=$(row 1)
[[ $top == " +-"* ]] || fail "TERM=linux LANG=C: the frame's top row reads '$top'"
[[ $(row 6) == " |"* ]] || fail "TERM=linux LANG=C: the frame's side reads '$(row 6)'"
! screen_text | grep -q 'lqq\|qqk' || fail "TERM=linux LANG=C: line-drawing letters on the screen"
leave linux

main_screen "LINES=10 COLUMNS=40 TERM=xterm-256color" >/dev/null
! screen_text | grep -qF "needs a terminal of at least" || fail "LINES/COLUMNS made the program refuse the 80x25 pane"
leave LINES
exit 0
