#!/usr/bin/env bash
# One shard of a tolvane-rules duel (or match) per task of a Slurm job array:
# task K of an array 0..N-1 plays the deals k with k mod N = K and writes its
# summary to $TOLVANE_SUMMARIES/shard-K.json, for tools/slurm/merge.sh to
# merge into what the unsharded run prints. The arguments after the script's
# name are the run's own (every task must get the same):
#
#   sbatch --array=0-3 tools/slurm/duel.sbatch --deals 10000 --seed 1
#   TOLVANE_COMMAND=match sbatch --array=0-15 tools/slurm/duel.sbatch --deals 2000
#
# TOLVANE_RULES names the program (default: tolvane-rules on the PATH),
# TOLVANE_COMMAND the run (duel or match, default duel), TOLVANE_SUMMARIES the
# folder of the summaries (default summaries/ in the submission folder); all
# must be reachable from every node. Each task plays on the CPUs Slurm gave it.
#SBATCH --job-name=tolvane-duel
#SBATCH --array=0-3
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
#SBATCH --output=tolvane-duel-%A_%a.out
set -euo pipefail

: "${SLURM_ARRAY_TASK_ID:?run this as a Slurm job array (sbatch --array=0-N)}"
: "${SLURM_ARRAY_TASK_COUNT:?run this as a Slurm job array (sbatch --array=0-N)}"
# Shards are named by their index among N, so the array must be 0..N-1 with no gaps or steps.
if [[ ${SLURM_ARRAY_TASK_MIN:-0} -ne 0 || ${SLURM_ARRAY_TASK_MAX:-0} -ne $((SLURM_ARRAY_TASK_COUNT - 1)) ]]; then
  echo "duel.sbatch: the array must be 0-$((SLURM_ARRAY_TASK_COUNT - 1)), not ${SLURM_ARRAY_TASK_MIN}-${SLURM_ARRAY_TASK_MAX}" >&2
  exit 2
fi

rules=${TOLVANE_RULES:-tolvane-rules}
summaries=${TOLVANE_SUMMARIES:-${SLURM_SUBMIT_DIR:-$PWD}/summaries}
mkdir -p "$summaries"
exec "$rules" "${TOLVANE_COMMAND:-duel}" "$@" \
  --shard "$SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT" \
  --summary "$summaries/shard-$SLURM_ARRAY_TASK_ID.json" \
  --threads "${SLURM_CPUS_PER_TASK:-1}"
