#!/usr/bin/env bash
# The PNG viewer picks its way of drawing from the terminal database: kitty
# graphics where the terminal announces them, sixels where it announces
# those, symbols elsewhere. It runs on a pseudo-terminal that tells its
# cell size in pixels (which graphics need); what it writes there is read
# back and searched for the start of each kind of picture.
set -u
: "${PICTVIEW:?}" "${QUORVIST_SOURCE_DIR:?}"
python=$(command -v python3) || { echo "SKIP: python3 is not installed" >&2; exit 77; }
tic=$(command -v tic) || { echo "SKIP: tic is not installed" >&2; exit 77; }

# kitty brings its own terminfo entry and names it in TERMINFO: so here.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'xterm-kitty|kitty stand-in,\n\tuse=xterm-256color,\n' >"$work/kitty.ti"
"$tic" -x -o "$work/terminfo" "$work/kitty.ti" || { echo "FAIL: tic could not compile the kitty entry"; exit 1; }

picture=$QUORVIST_SOURCE_DIR/demo/snap/dkong.png
# Prints what the viewer wrote on an 80x25 terminal of 10x20-pixel cells
# in the environment NAME=VALUE..., answering its wait with a key.
viewer_output() {
  "$python" - "$PICTVIEW" "$picture" "$@" <<'PY'
import fcntl, os, pty, select, struct, sys, termios, time
viewer, picture = sys.argv[1:3]
pid, fd = pty.fork()
if pid == 0:
    env = {"LANG": "C.UTF-8"}
    env.update(entry.split("=", 1) for entry in sys.argv[3:])
    os.execve(viewer, [viewer, picture, "640"], env)
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 800, 500))
os.kill(pid, 28)  # SIGWINCH: the size above is the one to draw for
data = b""
deadline = time.time() + 10
keyed = False
while time.time() < deadline:
    ready, _, _ = select.select([fd], [], [], 0.5)
    if not ready:
        if not keyed:
            os.write(fd, b"x")
            keyed = True
        continue
    try:
        chunk = os.read(fd, 65536)
    except OSError:
        break
    if not chunk:
        break
    data += chunk
os.waitpid(pid, 0)
sys.stdout.buffer.write(data)
PY
}

failures=0
check() {
  local name=$1 output=$2 wanted=$3 unwanted=$4
  if ! grep -qaF -- "$wanted" <<<"$output"; then echo "FAIL [$name]: no '$(cat -v <<<"$wanted")' in the output"; failures=$((failures + 1)); fi
  if [[ -n $unwanted ]] && grep -qaF -- "$unwanted" <<<"$output"; then
    echo "FAIL [$name]: '$(cat -v <<<"$unwanted")' in the output"; failures=$((failures + 1))
  fi
}

kitty=$(viewer_output TERM=xterm-kitty "TERMINFO=$work/terminfo")
check kitty "$kitty" $'\e_G' $'\eP'
sixels=$(viewer_output TERM=xterm-256color TERM_PROGRAM=WezTerm)
check sixels "$sixels" $'\eP' $'\e_G'
symbols=$(viewer_output TERM=xterm-256color)
check symbols "$symbols" "▀" $'\e_G'
grep -qaF $'\eP' <<<"$symbols" && { echo "FAIL [symbols]: sixels on a terminal without them"; failures=$((failures + 1)); }

((failures == 0)) || exit 1
echo "PASS: kitty graphics, sixels and symbols each where the terminal has them"
