#!/usr/bin/env bash
# Boots an ISO of build-image.sh in bochs on one CPU model and writes what
# the image printed (port 0xE9) to OUTPUT:
#   tests/bare-metal/boot.sh ISO MODEL OUTPUT
# Debian's bochs starts in its debugger, which the rc file continues; its
# only display without a window, term, needs a terminal whose output is
# read, so bochs runs under script, which reads it. The image ends bochs
# through its shutdown port; a hang is cut after 15 minutes.
set -euo pipefail
iso=$(realpath "$1")
model=$2
output=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/bochsrc" <<CONFIG
megs: 128
cpu: model=$model, count=1, reset_on_triple_fault=0
romimage: file=/usr/share/bochs/BIOS-bochs-latest
vgaromimage: file=/usr/share/bochs/VGABIOS-lgpl-latest
ata0-master: type=cdrom, path="$iso", status=inserted
boot: cdrom
display_library: term
port_e9_hack: enabled=1
log: $work/bochs.log
panic: action=fatal
error: action=report
info: action=ignore
clock: sync=none
CONFIG
printf 'c\nquit\n' >"$work/commands"
status=0
(cd "$work" && timeout 900 script -qec "bochs -q -f bochsrc -rc commands 2>bochs.err" /dev/null \
  </dev/null >terminal) || status=$?
# The image's lines: from its first to its last, less the terminal's
# carriage returns.
tr -d '\r' <"$work/terminal" | sed -n '/^image command line:/,/^end of the image.s run$/p' \
  >"$output"
if [[ ! -s $output ]]; then
  echo "bochs ($model, status $status) printed nothing of the image; its log ends:"
  tail -n 20 "$work/bochs.log" "$work/bochs.err" 2>/dev/null || true
fi
