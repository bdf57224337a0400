# Every .cpp and .h file of the repository formatted as the root's
# .clang-format says (clang-format --dry-run -Werror).
# packages: clang-format
source .ci/lib.sh

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
echo "$(git ls-files '*.cpp' '*.h' | wc -l) files formatted"
