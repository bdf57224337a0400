#!/usr/bin/env bash
# The AVX-512 scan run in bochs on emulated AVX-512 CPUs, beside the plain form.
#
# A bare-metal x86-64 image of the scan, its dispatch and the trial divisors'
# tables, compiled as the release build compiles them (tests/bare-metal/),
# boots in bochs on tigerlake and corei7_skylake_x and lists every n of the
# cases file with the AVX-512 scan, against the plain form's list of each,
# which the host works out: every n from -3 to 65535, the block, wheel and
# lane edges, the squares of primes near 46341, 2^31-1 and below, the n with
# the longest lists, random n (the seed printed; BARE_METAL_SEED=S replays
# it) and, by one hash, every n up to 2^20. Each must end on "N passed, 0
# failed" with no fault, write_divisors having chosen avx512. With an XCR0
# that saves no AVX-512 state, and on corei7_haswell_4770, write_divisors
# must choose avx2 and the scan's first AVX-512 instruction must fault: so
# the emulator did run it where it passed.
# packages: cmake make g++ jq bochs bochsbios vgabios bochs-term grub-pc-bin xorriso mtools
source .ci/lib.sh

seed=${BARE_METAL_SEED:-$(date +%s)}
out=$CI_SCRATCH/bare-metal
echo "== the image"
tests/bare-metal/build-image.sh "$out" "$seed"
total=$(sed -n 's/^\([0-9]*\) n in all$/\1/p' "$out/cases.log")

# name, ISO, CPU model, the scan write_divisors must choose, and whether
# the AVX-512 scan runs (all) or must fault (fault).
runs=("tigerlake all tigerlake avx512 all"
  "skylake-x all corei7_skylake_x avx512 all"
  "skylake-x-no-zmm no-zmm corei7_skylake_x avx2 fault"
  "haswell all corei7_haswell_4770 avx2 fault")
pids=()
for run in "${runs[@]}"; do
  read -r name iso model _ _ <<<"$run"
  tests/bare-metal/boot.sh "$out/image-$iso.iso" "$model" "$out/$name.out" >"$out/$name.log" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || true
done

failed=0
for run in "${runs[@]}"; do
  read -r name iso model chosen scan <<<"$run"
  output=$out/$name.out
  echo "== $model, XCR0 $iso"
  cat "$out/$name.log" "$output"
  problem=
  # A fault first: one in the choice's own call leaves no choice printed.
  if [[ $scan == all ]] && grep -q '^fault:' "$output"; then
    problem="the image faulted"
  elif ! grep -qx "write_divisors chose: $chosen" "$output"; then
    problem="write_divisors did not choose $chosen"
  elif [[ $scan == all ]]; then
    if ! grep -qx "$total passed, 0 failed" "$output"; then
      problem="no line '$total passed, 0 failed'"
    fi
    wrong=$(sed -n 's/^first wrong n: //p' "$output")
    if [[ -n $wrong ]]; then
      echo "the plain form's list: $("$out/cases" --list "$wrong")"
    fi
  elif ! grep -q '^fault: vector 6 (invalid opcode).* in the AVX-512 scan.s code$' "$output"; then
    problem="the AVX-512 scan did not fault with an invalid opcode"
  fi
  if [[ -n $problem ]]; then
    echo "FAILED on $model, XCR0 $iso: $problem"
    failed=$((failed + 1))
  else
    echo "passed on $model, XCR0 $iso"
  fi
done
add_tests "${#runs[@]}"
echo "avx512-emulated: $((${#runs[@]} - failed)) passed, $failed failed"
((failed == 0))
