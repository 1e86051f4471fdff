# The Windows package: `cpack` in the build folder makes quorvex-<version>-win64.zip with the
# programs, the data set and a short read-me, all in one folder, since the game finds its data
# beside its executable and keeps its settings there.
install(TARGETS ${QUORVEX_INSTALLED_PROGRAMS} RUNTIME DESTINATION .)
install(DIRECTORY ${QUORVEX_DATA_DIR}/ DESTINATION data
  PATTERN "*.stt" EXCLUDE
  PATTERN "*.stt.*" EXCLUDE
  PATTERN ".quorvex-write-*" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/resources/ DESTINATION resources)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in ${CMAKE_BINARY_DIR}/packaging/README.txt
  @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/packaging/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VENDOR "The Quorvex team")
set(CPACK_PACKAGE_FILE_NAME quorvex-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
