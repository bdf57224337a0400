# The Debian source, amd64 and arm64 packages, built and checked.
#
# The Debian packages (doc/packages.md): the source and amd64 packages built
# by dpkg-buildpackage from two clean clones, the first running the whole test
# suite (dh_auto_test), the second in another folder, time zone and umask and
# without the tests (nocheck): the same binary package. (A path with a space
# would lose dpkg-buildflags' -ffile-prefix-map, which it leaves out for such
# paths, and with it the same debug symbols and build ID.) Then, in the first
# clone, the arm64 package cross-built through multiarch, as the guide does,
# and a source package built again after it, beside the other folders that
# the guides build in: it holds the same files as the first, the sources
# alone. Each package holds every program and its manual page, has the
# target's architecture and dependencies, passes lintian and hardening-check,
# and its binary-gcd runs; each amd64 program is at most 64 KiB, and the
# copyright file's licence is LICENSE's.
# packages: cmake make g++ libgtest-dev libgmock-dev googletest dpkg-dev debhelper lintian
# packages: g++-aarch64-linux-gnu qemu-user libc6:arm64 libstdc++6:arm64 libgcc-s1:arm64
# Of devscripts only hardening-check is used: what it recommends is left out.
# packages without recommends: devscripts
source .ci/lib.sh

# check_package FOLDER ARCHITECTURE [EMULATOR...]: the package of that
# architecture in FOLDER, built by dpkg-buildpackage, holds every program and
# its manual page, its architecture and dependencies are the target's, lintian
# finds nothing in the upload (.changes), hardening-check finds every program
# hardened, and a program from it runs.
check_package() {
  local folder=$1 architecture=$2
  shift 2
  local package=$folder/number-theory-programs_1.0_${architecture}.deb
  dpkg-deb --info "$package"
  dpkg-deb --contents "$package"
  [[ -f $folder/number-theory-programs-dbgsym_1.0_${architecture}.deb ]] || {
    echo "$package: no package of debug symbols beside it"
    exit 1
  }
  local field page name
  field=$(dpkg-deb --field "$package" Architecture)
  [[ $field == "$architecture" ]] || { echo "$package: Architecture: $field"; exit 1; }
  field=$(dpkg-deb --field "$package" Depends)
  # Worked out from the target's libraries, naming no architecture.
  [[ $field == *libc6* && $field != *:"$architecture"* ]] || {
    echo "$package: Depends: $field"
    exit 1
  }
  local tags
  tags=$(lintian --pedantic -I -E --display-experimental "$folder"/*_"$architecture".changes)
  [[ -z $tags ]] || { echo "lintian on the $architecture upload:"; echo "$tags"; exit 1; }
  local unpacked=$CI_SCRATCH/unpacked-$architecture
  dpkg-deb -x "$package" "$unpacked"
  local doc=$unpacked/usr/share/doc/number-theory-programs
  [[ -f $doc/copyright && -f $doc/changelog.gz ]] || {
    echo "$package: no copyright file or changelog"
    exit 1
  }
  for page in man/*.1; do
    name=$(basename "$page" .1)
    [[ -x $unpacked/usr/bin/$name && -f $unpacked/usr/share/man/man1/$name.1.gz ]] || {
      echo "$package lacks $name or its manual page"
      exit 1
    }
  done
  # Control-flow protection cannot show on Debian 12, whose C start-up files
  # lack the marking; the host's objdump cannot read other architectures,
  # which only leaves stack clash protection unknown.
  hardening-check --nocfprotection "$unpacked"/usr/bin/* \
    2> >(grep -v -e "can't disassemble" -e '^$' >&2)
  local report
  report=$("$@" "$unpacked/usr/bin/binary-gcd" </dev/null)
  [[ $report == "
Le pgcd de 186571 et 101521 est 7" ]] || { echo "binary-gcd from $package printed: $report"; exit 1; }
}

# package_build FOLDER OPTIONS DPKG-BUILDPACKAGE ARGUMENTS...: the clone in
# FOLDER/number-theory-programs, made clean if it is not there, built by
# dpkg-buildpackage with these DEB_BUILD_OPTIONS besides parallel=JOBS; its
# results land in FOLDER.
package_build() {
  local folder=$1 options=$2 start=$SECONDS
  shift 2
  [[ -d $folder/number-theory-programs ]] || git clone -q . "$folder/number-theory-programs"
  (cd "$folder/number-theory-programs" &&
    DEB_BUILD_OPTIONS="parallel=$JOBS $options" dpkg-buildpackage "$@" >"$folder/build.log" 2>&1) || {
    tail -n 100 "$folder/build.log"
    echo "dpkg-buildpackage $* failed"
    exit 1
  }
  echo "dpkg-buildpackage $* (DEB_BUILD_OPTIONS ${options:-with no more}): $((SECONDS - start)) s"
}

first=$CI_SCRATCH/first
second=$CI_SCRATCH/second-folder/umask-077
package_build "$first" "" -us -uc
# The second build's tests would only repeat the first's, with the same flags.
(umask 077 && TZ=Pacific/Kiritimati package_build "$second" nocheck -us -uc)
grep -E ' tests failed out of [0-9]+$' "$first/build.log"
add_tests "$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$first/build.log")"
# The binary package only: the source tarball keeps the clone's file modes,
# which follow the umask.
cmp "$first/number-theory-programs_1.0_amd64.deb" "$second/number-theory-programs_1.0_amd64.deb"
echo "two clean builds, one with the tests and one without, gave the same package"
check_package "$first" amd64
for program in "$CI_SCRATCH/unpacked-amd64"/usr/bin/*; do
  (($(stat -c %s "$program") <= 65536)) || { echo "$program is larger than 64 KiB"; exit 1; }
done
# The licence in the copyright file is LICENSE's, word for word.
diff <(sed -n '5,$p' LICENSE) <(sed -n '/^License: Expat$/,$p' debian/copyright |
  sed -e 1d -e 's/^ //' -e 's/^\.$//')

# The files of a source package, one a line, sorted.
source_files() {
  tar -tf "$1" | sed -n 's|^number-theory-programs/\(.*[^/]\)$|\1|p' | sort
}
source_files "$first/number-theory-programs_1.0.tar.xz" >"$CI_SCRATCH/first-source-files"
# The tracked files, but what dpkg-source leaves out of every source package.
diff <(git ls-files | grep -vx .gitignore | sort) "$CI_SCRATCH/first-source-files" || {
  echo "the source package does not hold the tracked files alone"
  exit 1
}

package_build "$first" "" -a arm64 -Pcross,nocheck -us -uc -b
check_package "$first" arm64 qemu-aarch64 -L /usr/aarch64-linux-gnu

# The clone now holds the arm64 build's obj-aarch64-linux-gnu/, which dh's
# clean leaves; stand-ins for the folders of the presets, of cmake --install
# and of npm ci join it.
tree=$first/number-theory-programs
[[ -d $tree/obj-aarch64-linux-gnu ]] || { echo "the cross build left no obj-aarch64-linux-gnu/"; exit 1; }
mkdir -p "$tree/build/release" "$tree/install/bin" "$tree/tests/web/node_modules/puppeteer-core"
touch "$tree/build/release/CMakeCache.txt" "$tree/install/bin/binary-gcd" \
  "$tree/tests/web/node_modules/puppeteer-core/package.json"
package_build "$first" "" -S -us -uc
diff "$CI_SCRATCH/first-source-files" <(source_files "$first/number-theory-programs_1.0.tar.xz") || {
  echo "a source package built after the others holds more than the sources"
  exit 1
}
tags=$(lintian --pedantic -I -E --display-experimental "$first"/*_source.changes)
[[ -z $tags ]] || { echo "lintian on the source upload:"; echo "$tags"; exit 1; }
echo "a source package built after the cross build holds the sources alone"
