# What the program's window tells the desktop: on X11 its class and icon, the
# icon embedded at build time from the pictures the packages install into the
# hicolor theme; on Windows the executable's own resources, made from the same
# pictures; on a web page nothing of this.
if(WIN32 OR EMSCRIPTEN)
  target_sources(torus PRIVATE ${CMAKE_CURRENT_LIST_DIR}/desktop_none.cpp)
  if(WIN32)
    include(${PROJECT_SOURCE_DIR}/packaging/windows/resources.cmake)
  endif()
else()
  find_package(OpenGL REQUIRED)
  find_package(X11 REQUIRED)
  find_package(PNG REQUIRED)
  add_executable(make_icon_source ${CMAKE_CURRENT_LIST_DIR}/make_icon_source.cpp)
  target_link_libraries(make_icon_source PRIVATE PNG::PNG)
  # The sizes taskbars and window switchers ask for; larger ones come from the theme.
  set(torus_window_icons)
  foreach(size 16 32 48 64)
    list(APPEND torus_window_icons ${PROJECT_SOURCE_DIR}/packaging/icons/torus-${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/torus_icon.cpp
    COMMAND make_icon_source ${CMAKE_CURRENT_BINARY_DIR}/torus_icon.cpp ${torus_window_icons}
    DEPENDS make_icon_source ${torus_window_icons}
    COMMENT "Embedding the window icon")
  target_sources(torus PRIVATE ${CMAKE_CURRENT_LIST_DIR}/desktop_x11.cpp
                               ${CMAKE_CURRENT_BINARY_DIR}/torus_icon.cpp)
  target_include_directories(torus PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(torus PRIVATE X11::X11 OpenGL::GL)
endif()
