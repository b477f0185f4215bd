# glut-viewer.pc, glut-viewer-glfw.pc and glut-viewer-sdl.pc, written at install time so that their
# prefix is the one the files really went to (cmake --install --prefix, CPack's
# staging); every other path is relative to it, so pkg-config's --define-prefix
# and sysroot work too.
# The client calls GLUT (or GLFW, or SDL2) and OpenGL itself, so they are Requires, not
# Requires.private. A C client's link line must also bring what a static
# archive needs beyond them (libm, and for GLUT's on X11 libX11; no C++
# runtime); a shared library carries that itself.
function(glut_viewer_pkg_config target pc_name description requires component)
  get_target_property(type ${target} TYPE)
  set(PC_NAME ${pc_name})
  set(PC_DESCRIPTION ${description})
  set(PC_LIBRARY ${target})
  set(PC_REQUIRES ${requires})
  if(type STREQUAL "SHARED_LIBRARY")
    set(PC_LIBS_EXTRA "")
    set(PC_CFLAGS_EXTRA "-DGLUT_VIEWER_SHARED")
  else()
    set(PC_LIBS_EXTRA "-lm")
    set(PC_CFLAGS_EXTRA "")
    if(target STREQUAL "glut_viewer" AND GLUT_VIEWER_USES_X11)
      string(APPEND PC_REQUIRES " x11")
    endif()
  endif()
  set(PC_PREFIX "@PC_PREFIX@") # filled in by the install step below
  set(pc_file ${CMAKE_CURRENT_BINARY_DIR}/${pc_name}.pc)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/glut-viewer.pc.in ${pc_file}.in @ONLY)
  install(CODE "
    set(PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    configure_file(\"${pc_file}.in\" \"${pc_file}\" @ONLY)
  " COMPONENT ${component})
  install(FILES ${pc_file} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT ${component})
endfunction()

glut_viewer_pkg_config(glut_viewer glut-viewer
  "Mouse and keyboard control of the view for GLUT programs" "glut gl" viewer_development)
if(GLUT_VIEWER_GLFW)
  glut_viewer_pkg_config(glut_viewer_glfw glut-viewer-glfw
    "Mouse and keyboard control of the view for GLFW programs" "glfw3 gl"
    viewer_glfw_development)
endif()
if(GLUT_VIEWER_SDL)
  glut_viewer_pkg_config(glut_viewer_sdl glut-viewer-sdl
    "Mouse and keyboard control of the view for SDL2 programs" "sdl2 gl"
    viewer_sdl_development)
endif()
