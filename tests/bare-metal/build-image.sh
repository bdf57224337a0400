#!/usr/bin/env bash
# Builds the bare-metal image of the AVX-512 scan, and the ISOs that GRUB
# boots it from, into OUT:
#   tests/bare-metal/build-image.sh OUT [SEED]
# The scans, their dispatch and the trial divisors' tables are compiled as
# the release build compiles them: each file's command read from the
# compile database of a release folder that this configures (OUT/flags),
# so that the image runs the objects that users run. The image's own files
# take that command's definitions, include folders and warnings.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
seed=${2:-1}

cmake -S "$root" --preset release -B "$out/flags" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF >/dev/null
database=$out/flags/compile_commands.json
mkdir -p "$out/objects"
rm -f "$out"/objects/*.o
# Each source under common/divisors/ that the library compiles, by its own
# command with only the object's name changed.
mapfile -t sources < <(jq -r '.[].file | select(test("/common/divisors/[^/]*\\.cpp$"))' "$database")
((${#sources[@]} > 0)) || { echo "no divisor source in $database" >&2; exit 1; }
objects=()
for source in "${sources[@]}"; do
  object=$out/objects/$(basename "$source" .cpp).o
  directory=$(jq -r --arg f "$source" '.[] | select(.file == $f) | .directory' "$database")
  command=$(jq -r --arg f "$source" '.[] | select(.file == $f) | .command' "$database")
  (cd "$directory" && eval "$(sed -E "s| -o [^ ]+ | -o '$object' |" <<<"$command")")
  objects+=("$object")
done
[[ " ${objects[*]} " == *avx512* ]] || { echo "the release build compiles no AVX-512 scan" >&2; exit 1; }

# The dispatch's command: the compiler, its definitions, include folders
# and warnings.
dispatch=$(jq -r '.[] | select(.file | test("/common/divisors/divisor_list\\.cpp$")) | .command' \
  "$database")
read -r -a words <<<"$dispatch"
compiler=${words[0]}
flags=()
for word in "${words[@]}"; do
  [[ $word == -D* || $word == -I* || $word == -W* || $word == -std=* ]] && flags+=("$word")
done
include=$(dirname "$(find "$root/common" -name plain_divisors.h -print -quit)")
# No hosted C library, no red zone under the exception handlers, no stack
# protector in the code that sets its guard up.
bare=(-O2 -ffreestanding -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables
  -fno-stack-protector -fno-pie -mno-red-zone)
for file in machine image; do
  "$compiler" "${flags[@]}" "${bare[@]}" -c "$here/$file.cpp" -o "$out/$file.o"
done
"$compiler" -c "$here/start.S" -o "$out/start.o"
# Linked from OUT, each object by its path from there: the linker script
# picks the AVX-512 scan's object by its name, which no folder above adds to.
(cd "$out" && "$compiler" -nostdlib -static -no-pie -Wl,--build-id=none \
  -Wl,--no-warn-rwx-segments -T "$here/image.ld" -o image.elf start.o machine.o image.o \
  "${objects[@]#"$out/"}" -lgcc)
objcopy -O binary "$out/image.elf" "$out/image.bin"

"$compiler" -std=c++20 -O2 "${flags[@]}" -I"$include" "$here/cases.cpp" -o "$out/cases"
echo "== the cases, from seed $seed"
"$out/cases" "$out/cases.bin" "$seed" | tee "$out/cases.log"

# One ISO a command line: XCR0 as an OS that saves every state the CPU has,
# and as one that saves no AVX-512 state.
for xcr0 in all no-zmm; do
  iso=$out/iso-$xcr0
  rm -rf "$iso"
  mkdir -p "$iso/boot/grub"
  cp "$out/image.bin" "$out/cases.bin" "$iso/boot/"
  cat >"$iso/boot/grub/grub.cfg" <<CONFIG
set timeout=0
menuentry "AVX-512 scan" {
  multiboot /boot/image.bin xcr0=$xcr0
  module /boot/cases.bin
}
CONFIG
  grub-mkrescue -o "$out/image-$xcr0.iso" "$iso" >"$out/grub-mkrescue.log" 2>&1 ||
    { cat "$out/grub-mkrescue.log" >&2; exit 1; }
done
