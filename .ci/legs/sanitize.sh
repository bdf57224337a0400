# The test suite under AddressSanitizer and UBSan, but label slow.
#
# The test suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (build/sanitize), stopping at the first report, but label slow.
# packages: cmake make g++ libgtest-dev libgmock-dev
source .ci/lib.sh

suite sanitize
