#!/usr/bin/env bash
# Every link of the README, ARCHITECTURE.md and the pages under docs/ leads
# somewhere: to a file of the repository and, where it names one, to a
# heading of that file (by the anchor the web gives a heading: lower case, punctuation dropped,
# spaces made hyphens, a repeated heading numbered) or to an anchor written
# as <a id="...">. Web addresses are left alone; code blocks are skipped.
# Usage: markdown-links.sh SOURCE_DIR
set -euo pipefail
cd "$1"
export LC_ALL=C.UTF-8

# The anchors a Markdown file offers, one a line.
anchors() {
    sed -n '/^```/,/^```/!p' "$1" | grep -E '^#{1,6} ' |
        sed -E 's/^#+ +//; s/ +$//; s/`//g; s/\*\*//g' |
        sed -E 's/.*/\L&/; s/[^[:alnum:] _-]//g; s/ /-/g' |
        awk '{ n = seen[$0]++; print (n ? $0 "-" n : $0) }'
    grep -oE '<a (id|name)="[^"]+"' "$1" | sed -E 's/.*="(.*)"/\1/' || true
}

failed=0
checked=0
for page in README.md ARCHITECTURE.md docs/*.md; do
    [ -e "$page" ] || { echo "$page: missing"; failed=1; continue; }
    dir=$(dirname "$page")
    # Links outside code blocks and code spans, as [text](target) or ![alt](target).
    while IFS= read -r target; do
        case $target in http://* | https://* | mailto:*) continue ;; esac
        checked=$((checked + 1))
        file=${target%%#*}
        fragment=""
        [[ $target == *"#"* ]] && fragment=${target#*#}
        if [ -z "$file" ]; then
            file=$page
        else
            file=$dir/$file
        fi
        if [ ! -e "$file" ]; then
            echo "$page: $target: no such file"
            failed=1
            continue
        fi
        if [ -n "$fragment" ]; then
            if [[ $file != *.md ]] || ! anchors "$file" | grep -qxF -- "$fragment"; then
                echo "$page: $target: no such heading in $file"
                failed=1
            fi
        fi
    done < <(sed -n '/^```/,/^```/!p' "$page" | sed -E 's/`[^`]*`//g' | grep -oE '\]\([^) ]+\)' | sed -E 's/^\]\((.*)\)$/\1/')
done
echo "$checked links checked"
((checked > 0)) || { echo "no links found"; exit 1; }
exit "$failed"
