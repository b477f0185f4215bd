# What Windows reads from torus.exe itself: the icon Explorer, the taskbar and
# the window show, and the version information of its Properties. Included
# into the directory that defines the torus target, for any Windows toolchain
# (MinGW's windres, MSVC's rc).
enable_language(RC)
get_target_property(TORUS_VERSION glut_viewer VERSION)
string(REPLACE "." "," TORUS_VERSION_COMMAS "${TORUS_VERSION},0")
# The copyright line the Debian packages carry, "Copyright: YEAR HOLDER".
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/copyright copyright_line
     REGEX "^Copyright: [0-9]+ " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright: [0-9]+ " "" TORUS_HOLDER "${copyright_line}")
string(REGEX REPLACE "^Copyright: " "Copyright " TORUS_COPYRIGHT "${copyright_line}")

# The icon, packed at build time from the pictures the hicolor theme gets. The
# packer runs on the build machine: a cross build makes it with that machine's
# own compiler, in a build of its own.
set(torus_ico_pictures)
foreach(size 16 32 48 256)
  list(APPEND torus_ico_pictures ${PROJECT_SOURCE_DIR}/packaging/icons/torus-${size}.png)
endforeach()
set(TORUS_ICO ${CMAKE_CURRENT_BINARY_DIR}/torus.ico)
if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(make_ico_dir ${CMAKE_CURRENT_BINARY_DIR}/make_ico-host)
  set(make_ico ${make_ico_dir}/make_ico)
  if(CMAKE_HOST_WIN32)
    string(APPEND make_ico .exe)
  endif()
  ExternalProject_Add(make_ico_host
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/make_ico
    BINARY_DIR ${make_ico_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${make_ico})
  set(make_ico_target make_ico_host)
else()
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/make_ico ${CMAKE_CURRENT_BINARY_DIR}/make_ico)
  set(make_ico $<TARGET_FILE:make_ico>)
  set(make_ico_target make_ico)
endif()
add_custom_command(OUTPUT ${TORUS_ICO}
  COMMAND ${make_ico} ${TORUS_ICO} ${torus_ico_pictures}
  DEPENDS ${make_ico_target} ${torus_ico_pictures}
  COMMENT "Packing the program's icon torus.ico")

configure_file(${CMAKE_CURRENT_LIST_DIR}/torus.rc.in ${CMAKE_CURRENT_BINARY_DIR}/torus.rc @ONLY)
# The resource compiler does not tell the build which files an ICON statement reads.
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/torus.rc PROPERTIES
  OBJECT_DEPENDS ${TORUS_ICO})
target_sources(torus PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/torus.rc)
