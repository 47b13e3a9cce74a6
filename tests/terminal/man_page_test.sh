#!/usr/bin/env bash
# The manual page against the program: every option that --help lists is
# in its OPTIONS section, and every key that the help blocks of the game
# panel and the option panel name (read from the screen in tmux) is in its
# subsection of KEYS. Where mandoc is installed, the page lints clean.
set -u

binary=${QUORVIST_BINARY:?QUORVIST_BINARY must name the quorvist binary}
page=${QUORVIST_SOURCE_DIR:?}/docs/quorvist.1
source "$(dirname "$0")/tmux_session.sh" man-page

# The text of the page's section (.SH) or subsection (.SS) called $1, with
# the font escapes gone and "\-" as "-".
section() {
  awk -v name="$1" '
    /^\.S[HS] / { title = substr($0, 5); gsub(/"/, "", title); inside = (title == name); next }
    inside' "$page" | sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g'
}

help=$("$binary" --help) || fail "--help failed"
options=$(grep -E '^  +-' <<<"$help" | grep -oE -- '--?[A-Za-z][a-z]*' | sort -u)
[[ -n $options ]] || fail "no option found in --help: $help"
documented=$(section OPTIONS)
for option in $options; do
  grep -qwF -- "$option" <<<"$documented" || fail "--help lists $option, the manual page's OPTIONS do not"
done
# The game panel's keys that --help names are in the page's Game panel.
documented=$(section "Game panel")
for key in $(grep -oE '\<F[0-9]+\>' <<<"$help" | sort -u); do
  grep -qw -- "$key" <<<"$documented" || fail "--help names $key, the manual page's Game panel does not"
done

# The keys of a help block (rows 6-15, between the frame's last two lines)
# and of the lines below it (rows 16-21, today's MAME's keys: "F3/ - FIND"
# names F3, "F9/?-" names F9), in the page's words.
keys_of_block() {
  screen_text | sed -n 6,21p | sed -E 's/^.*║(.*)║ *$/\1/' | sed -nE 's/^ *([A-Z0-9]+)(\/[^ ]*)? *-.*/\1/p' |
    sed -e 's/^SPC$/Space/' -e 's/^ESC$/Esc/' -e 's/^TAB$/Tab/' -e 's/^ENTER$/Enter/' -e 's/^INS$/Insert/'
}
check_keys() {
  local panel=$1 keys documented
  keys=$(keys_of_block)
  [[ $(wc -w <<<"$keys") -ge 4 ]] || fail "the $panel help block names too few keys: $keys"
  documented=$(section "$panel")
  [[ -n $documented ]] || fail "the manual page has no subsection '$panel'"
  for key in $keys; do
    grep -qw -- "$key" <<<"$documented" || fail "the $panel help block names $key, the manual page does not"
  done
}

make_mame_directory "$work/games"
start_shell "$work/games"
tmx send-keys "clear; '$binary'" Enter
wait_for "= GAME SELECTION =" 30000 || fail "the game panel did not appear"
check_keys "Game panel"
tmx send-keys Tab
wait_for "=OPTION SELECTION=" || fail "Tab did not reach the option panel"
check_keys "Option panel"
tmx send-keys Escape

if command -v mandoc >/dev/null; then
  lint=$(mandoc -Tlint -W warning "$page" 2>&1) || true
  [[ -z $lint ]] || fail "mandoc -Tlint: $lint"
fi
exit 0
