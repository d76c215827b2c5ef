#!/usr/bin/env bash
# Makes the fuzz targets' seed corpora from a demonstration data directory:
#   make_seeds.sh DEMO_DIR CORPUS_DIR
# CORPUS_DIR/table_file: each table file cut to its first three records, behind the byte that picks its
# table (its place in the table order); CORPUS_DIR/xml_document: the same files as they are, re-encoded
# as windows-1250 and iso-8859-2 (with the declaration naming it), with a UTF-8 BOM and as UTF-16 with a
# BOM, and a settings file.
set -euo pipefail
demo=$1
out=$2
tables=(Article ArticleRecord Cart CartItem Category Department Model Permdef Piece Storage StoragePlace
        StorageMove Toolcrib UOM UserHist UserPerm Voucher VoucherNote VoucherSubtype VouchersBatch
        VouchersRltd Worker)
mkdir -p "$out/table_file" "$out/xml_document"

# The file with at most three records: the lines up to the fourth record, then the root's closing line.
cut_records() {
  local file=$1
  if [ "$(grep -c $'^\t<[^/]' "$file" || true)" -le 3 ]; then
    cat "$file"
  else
    awk '/^\t<[^\/]/ { n++ } n > 3 { exit } { print }' "$file"
    tail -n 1 "$file"
  fi
}

for i in "${!tables[@]}"; do
  name=${tables[$i]}
  file="$demo/$name.xml"
  [ -f "$file" ] || continue
  cut=$(cut_records "$file")
  { printf "\\$(printf '%03o' "$i")"; printf '%s\n' "$cut"; } > "$out/table_file/$name"
  x="$out/xml_document/$name"
  printf '%s\n' "$cut" > "$x.utf8"
  { printf '\xef\xbb\xbf'; printf '%s\n' "$cut"; } > "$x.bom"
  for enc in windows-1250 iso-8859-2; do
    printf '%s\n' "$cut" | sed "1s/encoding=\"UTF-8\"/encoding=\"$enc\"/" | iconv -f UTF-8 -t "$enc" -c > "$x.$enc" || true
  done
  printf '%s\n' "$cut" | sed '1s/encoding="UTF-8"/encoding="UTF-16"/' | iconv -f UTF-8 -t UTF-16 > "$x.utf16"
done
printf '<?xml version="1.0" encoding="windows-1250"?>\n<tulma-settings>\n  <data-dir>data</data-dir>\n  <artno-mask>000\\-000</artno-mask>\n  <log-level>DEBUG</log-level>\n</tulma-settings>\n' |
  iconv -f UTF-8 -t windows-1250 > "$out/xml_document/settings"
