#!/usr/bin/env bash
# The user manual built from docs/manual: the PDF's text holds the title of every chapter (every level-1
# heading of the Markdown files), the troubleshooting chapter the program's messages point to among them.
# Usage: test_manual.sh MANUAL.pdf MANUAL_SOURCE_DIR   (exit 77: pdftotext is missing)
set -euo pipefail
pdf=$1
source_dir=$2
command -v pdftotext >/dev/null || { echo "chybí pdftotext"; exit 77; }
text=$(pdftotext -layout "$pdf" -)
titles=$(grep -h '^# ' "$source_dir"/*.md | sed 's/^# //')
[ -n "$titles" ] || { echo "CHYBA: příručka nemá kapitoly" >&2; exit 1; }
grep -qx 'Řešení problémů' <<<"$titles" || { echo "CHYBA: chybí kapitola Řešení problémů" >&2; exit 1; }
status=0
while IFS= read -r title; do
  grep -qF "$title" <<<"$text" || { echo "CHYBA: v PDF chybí kapitola „$title“" >&2; status=1; }
done <<<"$titles"
exit $status
