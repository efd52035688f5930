#!/bin/bash
# Runs one long search and keeps its system in resources/daten/eigene-systeme.tsv when it is smaller
# than the table's (or the table has none):
#   werkzeuge/eigene-systeme.sh V T M SEKUNDEN SAAT [--gluehen] [REIHEN]
#   werkzeuge/eigene-systeme.sh --zyklisch T C N F B SAAT
# The first form runs kelvaro-cli system on the numbers 1..V for T hits if M of the drawn numbers
# are among them (KELVARO_CLI names it, default build/release/bin/kelvaro-cli); it starts from the
# table as the program was built, so rebuild it after a line changed before the next run of the
# same kind. With REIHEN, the rows such a run wrote to standard output elsewhere are kept instead.
# The second form runs kelvaro-zyklisch (werkzeuge/zyklisch.cpp): a cyclic system on C·N + F numbers
# made of B base blocks (KELVARO_ZYKLISCH names it, default build/release/bin/kelvaro-zyklisch).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --zyklisch ]; then
  [ $# -eq 7 ] || { echo "Aufruf: $0 --zyklisch T C N F B SAAT" >&2; exit 1; }
  zyklisch=${KELVARO_ZYKLISCH:-build/release/bin/kelvaro-zyklisch}
  reihen=$(mktemp)
  trap 'rm -f "$reihen"' EXIT
  "$zyklisch" "$3" "$4" "$5" "$6" "$2" "$7" >"$reihen"
  BEFEHL="kelvaro-zyklisch $3 $4 $5 $6 $2 $7" "$0" $(($3 * $4 + $5)) "$2" "$2" 0 0 "$reihen"
  exit
fi
[ $# -ge 5 ] || { echo "Aufruf: $0 V T M SEKUNDEN SAAT [--gluehen] [REIHEN]" >&2; exit 1; }
v=$1 t=$2 m=$3 sekunden=$4 saat=$5
shift 5
gluehen=() vorher=
for a in "$@"; do
  if [ "$a" = --gluehen ]; then gluehen=(--gluehen); else vorher=$a; fi
done
cli=${KELVARO_CLI:-build/release/bin/kelvaro-cli}
tafel=resources/daten/eigene-systeme.tsv
befehl=${BEFEHL:-"kelvaro-cli system --zahlen 1-$v --garantie $t --wenn $m --sekunden $sekunden --saat $saat${gluehen:+ --gluehen}"}
reihen=$(mktemp)
trap 'rm -f "$reihen" "$reihen.neu"' EXIT
if [ -n "$vorher" ]; then
  cp "$vorher" "$reihen"
else
  "$cli" system --zahlen "1-$v" --garantie "$t" --wenn "$m" --sekunden "$sekunden" --saat "$saat" "${gluehen[@]}" >"$reihen"
fi
[ -s "$reihen" ] || { echo "Keine Reihen." >&2; exit 1; }
# A row "1 5 9 12 30" becomes the block "048bt": number n is point n-1, a digit in base 36.
bloecke=$(awk -F'[ ,]+' 'BEGIN { z = "0123456789abcdefghijklmnopqrstuvwxyz" }
  NF == 5 { b = ""; for (i = 1; i <= 5; ++i) b = b substr(z, $i, 1); printf "%s%s", (NR > 1 ? " " : ""), b }' "$reihen")
neu=$(grep -c . "$reihen")
# Runs side by side take turns at the table.
exec 9>"${TMPDIR:-/tmp}/kelvaro-eigene-systeme.lock"
flock 9
alt=$(awk -F'\t' -v v="$v" -v t="$t" -v m="$m" '$1 == v && $2 == t && $3 == m { print $4 }' "$tafel")
if [ -n "$alt" ] && [ "$neu" -ge "$alt" ]; then
  echo "v=$v t=$t m=$m: $neu Reihen, die Tafel hat $alt – bleibt."
  exit 0
fi
{
  awk -F'\t' -v v="$v" -v t="$t" -v m="$m" '!($1 == v && $2 == t && $3 == m)' "$tafel" | grep '^#'
  { awk -F'\t' -v v="$v" -v t="$t" -v m="$m" '!/^#/ && !($1 == v && $2 == t && $3 == m)' "$tafel"
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$v" "$t" "$m" "$neu" "$befehl" "$bloecke"; } | sort -t$'\t' -k3,3n -k2,2n -k1,1n
} >"$reihen.neu"
mv "$reihen.neu" "$tafel"
echo "v=$v t=$t m=$m: $neu Reihen${alt:+ statt $alt} – in die Tafel übernommen."
