# The manual pages: groff -man -ww -z finds nothing to warn of in any of them.
# packages: groff-base
source .ci/lib.sh

for page in man/*.1; do
  warnings=$(groff -man -ww -z "$page" 2>&1)
  if [[ -n $warnings ]]; then
    echo "$page: $warnings"
    exit 1
  fi
done
echo "$(ls man/*.1 | wc -l) manual pages without a warning"
