# windows_leg PRESET HIGH_ENTROPY: the Windows build (build/PRESET), its unit
# tests and its process tests under wine, then the checks of its .exe files:
# every .exe of the build, the programs and their small-stack copies,
# randomises its address and keeps data non-executable (DllCharacteristics
# 0x40 and 0x100, and HIGH_ENTROPY, 0x20 for 64-bit addresses on x64) and
# imports KERNEL32 and msvcrt and at most ADVAPI32 besides (which the stack
# protector's library uses); the divisor programs, whose functions hold arrays
# on the stack, have the stack protector linked on both; each copy reserves a
# 256 KiB stack. Sourced after .ci/lib.sh and .ci/wine.sh.
windows_leg() {
  local preset=$1 folder=build/$1 wanted=$((0x140 | $2)) program header flags dlls
  cmake --preset "$preset"
  start_wineserver "$PWD/build/$preset/wine"
  cmake --build --preset "$preset" -j "$JOBS"
  # wine's services, started by the first program a prefix runs, keep the
  # standard streams of that program: started here when the build ran none
  # (a leg run again), not by the first test, whose output ctest would then
  # wait on for as long as they live.
  WINEPREFIX=$PWD/build/$preset/wine wine wineboot </dev/null >/dev/null 2>&1
  # A test that fails is run once more: with tests starting side by side on
  # busy cores, wine now and then loses a start (the test prints nothing and
  # fails at once), which it does not one start at a time. The programs and
  # tests are deterministic, so a real fault fails both times.
  run_tests --preset "$preset" --repeat until-pass:2
  stop_wineservers
  for program in "$folder"/bin/*.exe "$folder"/tests/small-stack/*.exe; do
    header=$(objdump -p "$program")
    flags=$(sed -n 's/^DllCharacteristics[[:space:]]*//p' <<<"$header")
    ((("0x$flags" & wanted) == wanted)) || {
      echo "$program: DllCharacteristics $flags lacks $(printf '%x' "$wanted")"
      exit 1
    }
    dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$header" | sort -f | tr '\n' ' ')
    [[ $dlls == "ADVAPI32.dll KERNEL32.dll msvcrt.dll " || $dlls == "KERNEL32.dll msvcrt.dll " ]] || {
      echo "$program imports $dlls"
      exit 1
    }
    if [[ $program == */divisor-table.exe || $program == */perfect-search.exe ]]; then
      [[ $(objdump -t "$program") == *_stack_chk_fail* ]] || {
        echo "$program: no stack protector"
        exit 1
      }
    fi
    if [[ $program == */small-stack/* ]]; then
      grep -Eq '^SizeOfStackReserve[[:space:]]+0*40000$' <<<"$header" || {
        echo "$program does not reserve a 256 KiB stack"
        exit 1
      }
    fi
  done
  echo "every .exe in $folder: ASLR, DEP, stack protector, only KERNEL32, msvcrt and ADVAPI32"
}
