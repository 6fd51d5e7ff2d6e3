#!/usr/bin/env bash
# Merges the summaries tools/slurm/duel.sbatch's tasks wrote into what the
# unsharded run prints (tolvane-rules merge), on standard output. Run it when
# the array has finished, by hand or as a job that waits for it:
#
#   tools/slurm/merge.sh summaries
#   sbatch --dependency=afterok:JOB --output=duel.txt tools/slurm/merge.sh summaries
#
# The folder defaults to $TOLVANE_SUMMARIES or summaries/; TOLVANE_RULES names
# the program. merge refuses (exit 2, one line naming the file) summaries of
# different runs, a shard given twice or a missing one.
set -euo pipefail
summaries=${1:-${TOLVANE_SUMMARIES:-summaries}}
shopt -s nullglob
files=("$summaries"/shard-*.json)
if [[ ${#files[@]} -eq 0 ]]; then
  echo "merge.sh: no shard-*.json in $summaries" >&2
  exit 2
fi
exec "${TOLVANE_RULES:-tolvane-rules}" merge "${files[@]}"
