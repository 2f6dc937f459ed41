# Where `cmake --install` puts the programs, their libraries and their data. The programs find the
# libraries and the data relative to their own folder (src/base/ProgramFiles.cpp), so every folder
# here is relative to the prefix and the installation can be moved as a whole.
include(GNUInstallDirs)
set(NEMBRISCA_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/nembrisca)
set(NEMBRISCA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/nembrisca)
foreach(dir CMAKE_INSTALL_BINDIR CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix (it is ${${dir}}): the programs find "
                        "their files relative to their own folder")
  endif()
endforeach()

# The build tree is laid out as the programs look for their data: share/nembrisca at its top is a
# link to the source tree's data/, so that a program run from the build tree reads the data as it
# is edited, and no source folder is compiled into a program.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/share)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data ${PROJECT_BINARY_DIR}/share/nembrisca SYMBOLIC)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${NEMBRISCA_INSTALL_DATADIR})
