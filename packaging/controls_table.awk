# The first table of one section of the README, row by row, for the places
# that list the controls as the README words them: the Windows zip's
# controls.txt (format=text) and the web page (format=html). The README's
# pointers to its later paragraphs ("(... below)") are left out.
# usage: awk -v section=Controls -v format=text|html -f controls_table.awk README.md

function html(text) {
    gsub(/&/, "\\&amp;", text)
    gsub(/</, "\\&lt;", text)
    gsub(/>/, "\\&gt;", text)
    while (match(text, /`[^`]*`/)) {
        text = substr(text, 1, RSTART - 1) "<code>" substr(text, RSTART + 1, RLENGTH - 2) \
            "</code>" substr(text, RSTART + RLENGTH)
    }
    return text
}

/^## / { inSection = ($0 == "## " section); next }
!inSection || done { next }
/^\|/ { table = 1 }
table && !/^\|/ { done = 1; next }
table {
    if (++row <= 2) next # the header and its rule
    line = $0
    gsub(/ \([^)]*below\)/, "", line)
    sub(/^\|[ ]*/, "", line)
    sub(/[ ]*\|[ ]*$/, "", line)
    split(line, cell, /[ ]*\|[ ]*/)
    if (format == "html") {
        print "<tr><th scope=\"row\">" html(cell[1]) "</th><td>" html(cell[2]) "</td></tr>"
    } else {
        gsub(/`/, "", cell[1])
        gsub(/`/, "", cell[2])
        print "- " cell[1] ": " cell[2]
    }
    ++printed
}
END {
    if (!printed) {
        print "controls_table.awk: no table in the section " section " of " FILENAME > "/dev/stderr"
        exit 1
    }
}
