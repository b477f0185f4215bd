# The page with the program's controls in it: the shell's placeholders
# replaced by the README's Controls and Touch tables (packaging/controls_table.awk,
# which the Windows zip's controls.txt comes from too), and its title and
# heading by the README's own.
# usage: cmake -DIN=shell.html -DOUT=... -DREADME=README.md -DAWK_SCRIPT=... -DAWK=awk -P make_shell.cmake
file(READ ${IN} page)
foreach(pair "Controls;<!-- controls -->" "Touch;<!-- touch controls -->")
  list(GET pair 0 section)
  list(GET pair 1 placeholder)
  execute_process(COMMAND ${AWK} -v section=${section} -v format=html -f ${AWK_SCRIPT} ${README}
    OUTPUT_VARIABLE rows RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "no ${section} table in ${README}")
  endif()
  string(REPLACE "${placeholder}" "${rows}" page "${page}")
endforeach()
file(STRINGS ${README} heading REGEX "^# " LIMIT_COUNT 1)
if(heading)
  string(REGEX REPLACE "^# +" "" title "${heading}")
  string(REPLACE "&" "&amp;" title "${title}")
  string(REPLACE "<" "&lt;" title "${title}")
  string(REPLACE "<title>Programme OpenGL</title>" "<title>${title}</title>" page "${page}")
  string(REPLACE "<h1 id=\"glut-title\">Programme OpenGL</h1>" "<h1 id=\"glut-title\">${title}</h1>"
         page "${page}")
endif()
string(REPLACE "<section id=\"controls\" aria-labelledby=\"controls-title\" hidden>"
       "<section id=\"controls\" aria-labelledby=\"controls-title\">" page "${page}")
file(WRITE ${OUT}.new "${page}")
file(RENAME ${OUT}.new ${OUT})
