# The page with the program's controls in it: the shell's placeholders
# replaced by the README's Controls and Touch tables (packaging/controls_table.awk,
# which the Windows zip's controls.txt comes from too).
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
string(REPLACE "<section id=\"controls\" hidden>" "<section id=\"controls\">" page "${page}")
file(WRITE ${OUT}.new "${page}")
file(RENAME ${OUT}.new ${OUT})
