#!/bin/sh
# sh runner_write_errors.sh NODE WEB_DIR MODULE.wasm
# Both runners of a module under node (node run-wasi.mjs, and the run-wasi
# script) report a standard output that cannot be written as the programs do
# natively: exit status 1 and one line, "NAME: write error: REASON", on
# standard error. Output to /dev/null is written, and says nothing.
node=$1 web=$2 module=$3
name=$(basename "$module" .wasm)
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect RUNNER CASE STATUS STDERR: runs the module by RUNNER with standard
# output as CASE says.
expect() {
  runner=$1 case=$2 status=$3 message=$4
  set -- "$node" --no-warnings "$web/run-wasi.mjs"
  [ "$runner" = run-wasi ] && set -- env NODE="$node" "$web/run-wasi"
  case $case in
    closed) "$@" "$module" </dev/null 2>"$scratch/err" >&- ;;
    full) "$@" "$module" </dev/null 2>"$scratch/err" >/dev/full ;;
    null) "$@" "$module" </dev/null 2>"$scratch/err" >/dev/null ;;
    null-read-write) "$@" "$module" </dev/null 2>"$scratch/err" 1<>/dev/null ;;
  esac
  got=$?
  if [ -n "$message" ]; then
    printf '%s\n' "$message" >"$scratch/want"
  else
    : >"$scratch/want"
  fi
  if [ "$got" -ne "$status" ] || ! cmp -s "$scratch/err" "$scratch/want"; then
    echo "FAILED: $runner, output $case: status $got (want $status), standard error:"
    sed 's/^/  /' "$scratch/err"
    failures=$((failures + 1))
  else
    echo "ok: $runner, output $case: status $got${message:+, \"$message\"}"
  fi
}

for runner in run-wasi.mjs run-wasi; do
  expect $runner closed 1 "$name: write error: Bad file descriptor"
  expect $runner full 1 "$name: write error: No space left on device"
  expect $runner null 0 ""
done
# Opened for reading and writing, /dev/null looks to node as the stream that
# it puts in place of a closed one: run-wasi, which looks before node starts,
# writes there as the programs do (run-wasi.mjs alone takes it as closed).
expect run-wasi null-read-write 0 ""
[ "$failures" -eq 0 ]
