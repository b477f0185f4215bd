# The Python package glut_viewer (python/glut_viewer beside this folder: pure
# Python over the shared libraries through ctypes), installed with the shared
# viewer where Debian's python3 finds it: /usr/lib/python3/dist-packages under
# the prefix /usr, PREFIX/lib/python3.X/dist-packages elsewhere (what it reads
# under /usr/local). The package looks for the libraries in the prefix's lib
# folders first, so a prefix elsewhere works with PYTHONPATH set to that folder.
set(GLUT_VIEWER_PYTHON_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/../python/glut_viewer)
if(glut_viewer_type STREQUAL "SHARED_LIBRARY" AND UNIX AND NOT APPLE
   AND EXISTS ${GLUT_VIEWER_PYTHON_SOURCE}/__init__.py)
  set(python_dir lib/python3/dist-packages)
  if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    # Debian's interpreter, not one a version manager puts first on the PATH.
    find_program(GLUT_VIEWER_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
    find_program(GLUT_VIEWER_PYTHON3 python3)
    if(GLUT_VIEWER_PYTHON3)
      execute_process(COMMAND ${GLUT_VIEWER_PYTHON3} -c "import sys; print('%d.%d' % sys.version_info[:2])"
                      OUTPUT_VARIABLE python_version OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(python_version)
        set(python_dir lib/python${python_version}/dist-packages)
      endif()
    endif()
  endif()
  set(GLUT_VIEWER_PYTHON_DIR ${python_dir} CACHE STRING
      "Where the Python package glut_viewer is installed, relative to the prefix")
  # A virtual environment as the prefix (it holds pyvenv.cfg) takes the
  # package where its own pip puts it, site-packages: one copy there, however
  # it was installed. Decided when installing, where the prefix is known.
  install(CODE "
    set(glut_viewer_python_dir \"${GLUT_VIEWER_PYTHON_DIR}\")
    if(EXISTS \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/pyvenv.cfg\")
      string(REPLACE dist-packages site-packages glut_viewer_python_dir \"\${glut_viewer_python_dir}\")
    endif()
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${glut_viewer_python_dir}\" TYPE DIRECTORY
         FILES \"${GLUT_VIEWER_PYTHON_SOURCE}\"
         FILES_MATCHING PATTERN \"*.py\" PATTERN \"__pycache__\" EXCLUDE)"
    COMPONENT python)
  set_property(GLOBAL PROPERTY GLUT_VIEWER_PYTHON_PACKAGE ON) # packaging/ makes its package
endif()
