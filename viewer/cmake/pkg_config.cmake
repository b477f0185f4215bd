# glut-viewer.pc, written at install time so that its prefix is the one the
# files really went to (cmake --install --prefix, CPack's staging); every other
# path is relative to it, so pkg-config's --define-prefix and sysroot work too.
# The client calls GLUT and OpenGL itself, so they are Requires, not Requires.private.
# A C client's link line must also bring what the static archive needs beyond
# them (libm, and on X11 libX11; no C++ runtime); a shared library carries that itself.
set(PC_REQUIRES "glut gl")
if(glut_viewer_type STREQUAL "SHARED_LIBRARY")
  set(PC_LIBS_EXTRA "")
  set(PC_CFLAGS_EXTRA "-DGLUT_VIEWER_SHARED")
else()
  set(PC_LIBS_EXTRA "-lm")
  set(PC_CFLAGS_EXTRA "")
  if(GLUT_VIEWER_USES_X11)
    string(APPEND PC_REQUIRES " x11")
  endif()
endif()
set(PC_PREFIX "@PC_PREFIX@") # filled in by the install step below
configure_file(${CMAKE_CURRENT_LIST_DIR}/glut-viewer.pc.in
  ${CMAKE_CURRENT_BINARY_DIR}/glut-viewer.pc.in @ONLY)
install(CODE "
  set(PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${CMAKE_CURRENT_BINARY_DIR}/glut-viewer.pc.in\"
                 \"${CMAKE_CURRENT_BINARY_DIR}/glut-viewer.pc\" @ONLY)
" COMPONENT viewer_development)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/glut-viewer.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT viewer_development)
