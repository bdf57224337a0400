# The whole report of perfect-search, for the legs that run it whole:
# the four perfect numbers below 33550336, a mark for each million up to 49
# million, and 33550336 after the 33rd mark.
perfect_search_report=" 6  28  496  8128 "
for ci_mark in {1..49}; do
  perfect_search_report+=" * "
  [[ $ci_mark != 33 ]] || perfect_search_report+=" 33550336 "
done
unset ci_mark
