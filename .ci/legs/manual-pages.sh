# The manual pages checked by groff for warnings.
#
# The manual pages: groff -man -ww -z finds nothing to warn of in any of them.
# packages: groff-base
source .ci/lib.sh

pages=(man/*.1)
for page in "${pages[@]}"; do
  warnings=$(groff -man -ww -z "$page" 2>&1)
  if [[ -n $warnings ]]; then
    echo "$page: $warnings"
    exit 1
  fi
done
echo "${#pages[@]} manual pages without a warning"
