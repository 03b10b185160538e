#!/usr/bin/env bash
# A short text printed to PDF by PdfTest (under Wine for the Windows build),
# then read back with poppler: one A4 page whose text is the text printed,
# Cyrillic included, so a reader can search and copy it, and the page number
# QTextDocument puts at its foot.
# Usage: pdf-test.sh PDF_FILE COMMAND...   (COMMAND runs PdfTest, which writes
#                                           PDF_FILE, named to it by PHASORIX_PDF)
set -euo pipefail
pdf=$1
shift
"$@"

info=$(pdfinfo "$pdf")
grep -qx 'Pages: *1' <<<"$info" || { echo "not one page:"; echo "$info"; exit 1; }
grep -q '^Page size: .*(A4)' <<<"$info" || { echo "not A4:"; echo "$info"; exit 1; }
text=$(pdftotext -enc UTF-8 "$pdf" - | tr -d '\f' | sed '/^$/d')
expected=$'Сопротивление Z = 3 + j4 Ом\nМодуль |Z| = 5 Ом\n1'
[ "$text" = "$expected" ] || { echo "the PDF's text:"; echo "$text"; echo "expected:"; echo "$expected"; exit 1; }
echo "one A4 page, its text as printed and its number"
