# Writes the man page torus.1 from its frame (the first file) and the README
# (the second): the README's first paragraph after the screenshot becomes the
# description, its Controls section (table and notes) the controls, so the page
# and the README say the same.
# usage: awk -v version=V -v out=torus.1 -f man_page.awk torus.1.in README.md

# Markdown inline text to roff: code in bold, the few symbols the README uses
# as groff glyphs, and no line that groff would take as a request.
function roff(text) {
    gsub(/\\/, "\\e", text)
    while (match(text, /`[^`]*`/)) {
        text = substr(text, 1, RSTART - 1) "\\fB" substr(text, RSTART + 1, RLENGTH - 2) "\\fR" \
            substr(text, RSTART + RLENGTH)
    }
    gsub(/←/, "\\(<-", text)
    gsub(/→/, "\\(->", text)
    gsub(/↑/, "\\(ua", text)
    gsub(/↓/, "\\(da", text)
    gsub(/°/, "\\(de", text)
    gsub(/×/, "\\(mu", text)
    sub(/^[.']/, "\\\\\\&&", text)
    return text
}

function trim(text) {
    gsub(/^[ \t]+|[ \t]+$/, "", text)
    return text
}

FNR == NR { frame[++frameLines] = $0; next }

# Description: the paragraph that follows the screenshot.
/^!\[/ { wantDescription = 1; next }
wantDescription && /^$/ && description != "" { wantDescription = 0 }
wantDescription && !/^$/ { description = description roff($0) "\n" }

/^## / { inControls = ($0 == "## Controls"); next }
inControls && /^\|/ {
    if (++tableRow <= 2) next # the header and its rule
    line = $0
    sub(/^\|/, "", line)
    sub(/\|[ \t]*$/, "", line)
    split(line, cell, "|")
    controls = controls ".TP\n" roff(trim(cell[1])) "\n" roff(trim(cell[2])) "\n"
    next
}
inControls && /^$/ { if (controls != "" && !paragraph) { controls = controls ".PP\n"; paragraph = 1 }; next }
inControls { controls = controls roff($0) "\n"; paragraph = 0 }

END {
    if (description == "" || tableRow < 3) {
        print "man_page.awk: no description or no controls table found in " FILENAME > "/dev/stderr"
        exit 1
    }
    sub(/\n$/, "", description)
    sub(/(\.PP\n)?$/, "", controls)
    sub(/\n$/, "", controls)
    for (i = 1; i <= frameLines; ++i) {
        line = frame[i]
        if (line == "@DESCRIPTION@") line = description
        else if (line == "@CONTROLS@") line = controls
        gsub(/@VERSION@/, version, line)
        print line > out
    }
}
