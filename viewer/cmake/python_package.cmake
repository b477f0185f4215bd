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
  install(DIRECTORY ${GLUT_VIEWER_PYTHON_SOURCE}
    DESTINATION ${GLUT_VIEWER_PYTHON_DIR}
    COMPONENT python
    FILES_MATCHING PATTERN "*.py"
    PATTERN "__pycache__" EXCLUDE)
  set_property(GLOBAL PROPERTY GLUT_VIEWER_PYTHON_PACKAGE ON) # packaging/ makes its package
endif()
