# Every .cpp and .h file checked against the root's .clang-format.
#
# Every .cpp and .h file of the repository formatted as the root's
# .clang-format says (clang-format --dry-run -Werror), and every leg opening
# with its purpose in one sentence of one line, which .ci/run --list prints.
# packages: clang-format
source .ci/lib.sh

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
echo "$(git ls-files '*.cpp' '*.h' | wc -l) files checked"

status=0
while read -r name purpose; do
  if [[ $purpose != *. || ${#purpose} -gt 78 ]]; then
    echo ".ci/legs/$name.sh: its opening comment's first line is not one sentence of one line:"
    echo "  $purpose"
    status=1
  fi
done < <(bash .ci/run --list)
exit "$status"
