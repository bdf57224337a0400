# The two Windows ZIPs, reproducible, their members and a program checked.
#
# The two Windows ZIPs (doc/windows.md), each made twice from clean clones in
# different folders, one under umask 077, must give the same bytes; one of
# each is unpacked, its members checked (each program with its HTML and text
# manual page, LICENSE.txt and CHANGELOG.txt), its text files checked for
# CRLF line ends, and binary-gcd.exe run from it under wine, in the prefix of
# the windows-x64 leg's build (made here if that leg has not run).
# after: windows-x64
# packages: cmake make g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64
# packages: wine32:i386 groff zip unzip
source .ci/lib.sh
source .ci/wine.sh

for clone in windows-first/number-theory-programs "windows second folder/under umask 077"; do
  (
    [[ $clone != *077 ]] || umask 077
    git clone -q . "$CI_SCRATCH/$clone"
    cd "$CI_SCRATCH/$clone"
    for preset in windows-x64 windows-x86; do
      cmake --preset "$preset" -DBUILD_TESTING=OFF >/dev/null
      cmake --build --preset "$preset" -j "$JOBS" >/dev/null
      (cd "build/$preset" && cpack -G ZIP >/dev/null)
    done
  )
done
prefix=$PWD/build/windows-x64/wine
for zip in windows-x64/number-theory-programs-1.0-win64.zip \
  windows-x86/number-theory-programs-1.0-win32.zip; do
  first=$CI_SCRATCH/windows-first/number-theory-programs/build/$zip
  cmp "$first" "$CI_SCRATCH/windows second folder/under umask 077/build/$zip"
  echo "two clean builds gave the same $(basename "$zip")"
  unpacked=$CI_SCRATCH/unpacked-$(basename "$zip" .zip)
  unzip -q "$first" -d "$unpacked"
  unzip -l "$first"
  for name in man/*.1; do
    name=$(basename "$name" .1)
    for member in "bin/$name.exe" "man/$name.html" "man/$name.txt"; do
      [[ -f $unpacked/$member ]] || { echo "$zip lacks $member"; exit 1; }
    done
  done
  for member in "$unpacked"/*.txt "$unpacked"/man/*; do
    # Every line ends with CR LF: no bare LF, no CR elsewhere.
    [[ $(tr -d '\r' <"$member" | wc -l) == $(grep -c $'\r$' "$member") &&
      $(tr -cd '\r' <"$member" | wc -c) == $(wc -l <"$member") ]] || {
      echo "$zip: $member has other line ends than CRLF"
      exit 1
    }
  done
  [[ -f $unpacked/LICENSE.txt && -f $unpacked/CHANGELOG.txt ]] || {
    echo "$zip lacks LICENSE.txt or CHANGELOG.txt"
    exit 1
  }
  # A 64-bit program through wine64's own loader, which keeps its exit status
  # (Debian's wine command runs it apart and can give 0 for one killed).
  loader=wine
  [[ $zip != *win64.zip ]] || loader=/usr/lib/wine/wine64
  start_wineserver "$prefix"
  report=$(WINEPREFIX=$prefix "$loader" "$unpacked/bin/binary-gcd.exe" </dev/null | od -An -c)
  stop_wineservers
  [[ $report == "$(printf '\r\nLe pgcd de 186571 et 101521 est 7\r\n\r\n' | od -An -c)" ]] || {
    echo "binary-gcd.exe from $zip printed: $report"
    exit 1
  }
  echo "binary-gcd.exe from $zip printed its report"
done
